#!/usr/bin/env bash
# The programs started in their own folder (a double click on the program file), where none of
# the suite's data is: each says where the data folder is expected and how the launcher sets
# it, creates nothing and ends with a failure, before it takes the terminal. In a folder that
# holds data, programs beside or not, it starts as ever (here without a terminal, so it says so
# and ends).
#
# usage: programs_folder_test.sh SELARCHI MENUOSV PRNQUOTE   (paths of the built programs)
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 SELARCHI MENUOSV PRNQUOTE" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for built in "$@"; do
  name=$(basename "$built")
  folder=$work/$name-programmi
  mkdir "$folder"
  cp "$built" "$folder/"
  status=0
  (cd "$folder" && exec "./$name") </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -ne 0 ] || fail "$name in its own folder ended with status 0"
  grep -q "^$name: questa è la cartella dei programmi ($folder)" "$work/err" ||
    fail "$name did not say it is in the programs' folder: $(cat "$work/err")"
  grep -q "~/.config/osv/osv.ini," "$work/err" && grep -q "sezione \[cartella\], voce dati" "$work/err" ||
    fail "$name did not say where the data folder is set: $(cat "$work/err")"
  grep -q "terminale di testo" "$work/err" && fail "$name went on to the terminal"
  [ "$(ls -A "$folder")" = "$name" ] || fail "$name created something among the programs: $(ls -A "$folder")"

  # Data beside the programs, in upper case as copied from DOS: past the check, to the terminal.
  for data in SEZIONE.DAT 2025.OSV/; do
    rm -rf "${folder:?}/${data%/}"
    case $data in */) mkdir "$folder/$data" ;; *) printf 'x' >"$folder/$data" ;; esac
    (cd "$folder" && exec "./$name") </dev/null >"$work/out" 2>"$work/err" || true
    grep -q "terminale di testo" "$work/err" ||
      fail "$name with $data beside it did not start as ever: $(cat "$work/err")"
    rm -rf "${folder:?}/${data%/}"
  done
done

# Another folder, with no data yet (a new data folder): no refusal either.
mkdir "$work/nuova"
(cd "$work/nuova" && exec "$1") </dev/null >"$work/out" 2>"$work/err" || true
grep -q "terminale di testo" "$work/err" || fail "selarchi in a new data folder did not start as ever: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "the programs' own folder: refused, nothing created; data folders: as ever"
exit $((failures > 0))
