#!/usr/bin/env bash
# What the guide, the README and the manual pages tell the treasurer agrees with the programs
# built beside them: the package file name carries the programs' own version, a screen text they
# quote is the one on the screen, and the Italian texts (guide, manual pages, every --help and
# the programs' own messages) call the data folder and the product by one name each.
#
# usage: documents_match_programs_test.sh SOURCE_DIR SELARCHI PRNQUOTE MENUOSV OSVDATA
set -u

if [ $# -ne 5 ]; then
  echo "usage: $0 SOURCE_DIR SELARCHI PRNQUOTE MENUOSV OSVDATA" >&2
  exit 2
fi
src=$1
programs=("$2" "$3" "$4" "$5")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

documents=("$src/GUIDA.md" "$src/README.md" "$src"/docs/man/*.1)
italian=("$src/GUIDA.md" "$src"/docs/man/*.1)

# The version the programs answer, e.g. "selarchi (Gestione O.S.V.) 1.4".
version_line=$("${programs[0]}" --version) || fail "selarchi --version: status $?"
version=${version_line##* }
[[ $version =~ ^[0-9][0-9.]*$ ]] || fail "no version in '$version_line'"
[[ $version_line == "selarchi (Gestione O.S.V.) $version" ]] || fail "selarchi --version: '$version_line'"

# A package file named with a version names this one (or stands for any: * or <version>).
while IFS= read -r found; do
  named=${found#*osv-suite_}
  named=${named%%_*}
  [ "$named" = "$version" ] || [ "$named" = '*' ] || [ "$named" = '<version>' ] ||
    fail "a package of version $named named where $version is built: $found"
done < <(grep -Ho 'osv-suite_[^_ `]*_' "${documents[@]}")

# The layout question, as PRNQUOTE draws it: no blank between "c." and "<S/N>".
while IFS= read -r found; do
  [[ ${found#*:} == 'Mod.80 c.<S/N>' ]] || fail "the layout question quoted as '${found#*:}' in ${found%%:*}"
done < <(grep -Ho 'Mod\.80 c\.[^":`]*<S/N>' "${documents[@]}")
grep -q 'Mod\.80 c\.<S/N>' "$src/GUIDA.md" || fail "the guide does not quote the layout question"

# Names that gave way to "cartella dei dati", "Gestione O.S.V.", "compresso" and "prospetto"
# (the report is the "prospetto" throughout the guide and the manual pages).
retired='cartella della procedura|della suite|cartella dati|procedura O\.S\.V\.|carattere stretto|resoconto'
help_texts=$(mktemp)
trap 'rm -f "$help_texts"' EXIT
for program in "${programs[@]}"; do
  name=$(basename "$program")
  "$program" --help > "$help_texts.one" || fail "$name --help: status $?"
  echo "== $name --help" >> "$help_texts"
  cat "$help_texts.one" >> "$help_texts"
  case $name in
    osvdata) ;;
    *) grep -q 'cartella dei dati' "$help_texts.one" || fail "$name --help does not name the cartella dei dati" ;;
  esac
done
rm -f "$help_texts.one"
if grep -HnEi "$retired" "${italian[@]}" "$help_texts"; then
  fail "an old name for the data folder or the product (above)"
fi
# The programs' own messages: any string in the sources outside the tests.
if grep -rnEi --include='*.h' --include='*.cpp' --exclude-dir=tests --exclude-dir='build*' "\"[^\"]*($retired)" "$src"/*/; then
  fail "an old name for the data folder or the product in a message (above)"
fi

# osvdata answers as the other programs do, and its usage fits an 80-column window.
osvdata=${programs[3]}
[[ $("$osvdata" --version) == "osvdata (Gestione O.S.V.) $version" ]] || fail "osvdata --version: '$("$osvdata" --version)'"
osvdata_help=$("$osvdata" --help) || fail "osvdata --help: status $?"
[[ $osvdata_help == "Uso: osvdata "* ]] || fail "osvdata --help does not start with 'Uso:'"
while IFS= read -r line; do
  width=$(printf '%s' "$line" | LC_ALL=C.UTF-8 wc -m)
  [ "$width" -le 80 ] || fail "osvdata --help: a line of $width characters: $line"
done <<<"$osvdata_help"
# One term for the exit status: "stato di uscita", in the help and the Italian documents.
if grep -HnEi '\besito\b' "${italian[@]}" "$src/scripts/windows/LEGGIMI.txt" <(echo "$osvdata_help"); then
  fail "\"esito\" where the programs say \"stato di uscita\" (above)"
fi
# The README's osvdata section lists every command osvdata's help offers.
readme_osvdata=$(sed -n '/^## osvdata/,/^## /p' "$src/README.md")
for command in $(grep -oE 'osvdata (show|csv|xlsx|pdf|demo) ' <<<"$osvdata_help" | awk '{ print $2 }'); do
  grep -q "osvdata $command " <<<"$readme_osvdata" || fail "the README's osvdata section does not list osvdata $command"
done

# The PDF's name as PRNQUOTE makes it (year, then identifier, then date and time) wherever a
# document gives one, and never the older name of date and time alone.
pdf_named='stampa-(YEAR|[0-9]{4})-id[0-9N]{2}-'
for document in "$src/docs/man/prnquote.1" "$src/README.md" "$src/GUIDA.md" "$src/scripts/windows/LEGGIMI.txt"; do
  sed 's/\\-/-/g' "$document" | grep -qE "$pdf_named" || fail "$(basename "$document") does not give the PDF's name"
  if sed 's/\\-/-/g' "$document" | grep -nE 'stampa-(YYYY|[0-9]{4})-[0-9M]{2}-[0-9D]{2}-'; then
    fail "$(basename "$document") gives the PDF an older name (above)"
  fi
done

# What a PDF's title is for, said without sending the treasurer to a mail program.
if grep -HnEi 'posta (elettronica )?mostr|thunderbird|outlook|client di posta' "$src/GUIDA.md"; then
  fail "the guide names a mail program for the PDF's title (above)"
fi

# video2.pro is not promised to be deleted always: where a document says it is deleted, it
# says too that it stays after an error. A paragraph is a manual page's entry, a paragraph of
# text or a table's row, each on one line.
paragraphs() {
  awk '/^\.(TP|PP|SH|IP)/ || /^$/ || /^\|/ { if (p != "") print p; p = ""; if (/^\|/) print; next }
       { p = p " " $0 } END { if (p != "") print p }' "$1"
}
for document in "$src/GUIDA.md" "$src/README.md" "$src/docs/man/prnquote.1"; do
  while IFS= read -r line; do
    grep -qEi 'error' <<<"$line" || fail "$(basename "$document") promises video2.pro is always deleted: $line"
  done < <(paragraphs "$document" | grep -Ei 'video2\.pro|prospetto preparato' | grep -Ei 'cancellat|deleted')
done

# The message of a second PRNQUOTE, as each system words it: the guide quotes the terminal's,
# LEGGIMI the Windows window's.
already_running() {
  local word
  word=$(sed -n 's/^const std::string_view anotherWindow = "\(.*\)";$/\1/p' "$src/platform/$1/command_line_texts.cpp")
  [ -n "$word" ] || fail "no word for another window in platform/$1"
  echo "PRNQUOTE è già in uso in questa cartella ($word?): attendere che termini e riprovare."
}
grep -qF "$(already_running posix)" "$src/GUIDA.md" || fail "the guide does not quote: $(already_running posix)"
grep -qF "$(already_running windows)" "$src/scripts/windows/LEGGIMI.txt" ||
  fail "LEGGIMI does not quote: $(already_running windows)"

# LEGGIMI: what the Windows osvdata offers, the spooler's time limit, and the folder the zip
# unpacks into as the path its next step starts the programs from.
leggimi=$src/scripts/windows/LEGGIMI.txt
grep -q 'osvdata csv' "$leggimi" || fail "LEGGIMI does not name osvdata csv"
grep -q 'OSV_PRINTER_TIMEOUT' "$leggimi" || fail "LEGGIMI does not say the printer's time limit"
zip_folder=$(sed -n 's|^"\$here/stage.sh" "\$bin" "\$stage/\([^"]*\)"$|\1|p' "$src/scripts/windows/pack.sh")
[ -n "$zip_folder" ] || fail "no folder found in pack.sh"
started_from=$(grep -oE '[A-Z]:\\[^ ]*\\selarchi\.exe' "$leggimi" | head -n 1)
unpacked_into=$(grep -oE 'zip[^.]*in [A-Z]:\\[^ :]*' "$leggimi" | head -n 1 | sed 's/.* in //')
[ -n "$started_from" ] && [ -n "$unpacked_into" ] || fail "LEGGIMI says neither where to unpack nor what to start"
[ "$started_from" = "$unpacked_into\\$zip_folder\\selarchi.exe" ] ||
  fail "LEGGIMI unpacks into $unpacked_into (the zip's folder $zip_folder) but starts $started_from"

[ "$failures" -eq 0 ] || exit 1
echo "documents match the programs (version $version)"
