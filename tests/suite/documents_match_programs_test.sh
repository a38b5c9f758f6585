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

[ "$failures" -eq 0 ] || exit 1
echo "documents match the programs (version $version)"
