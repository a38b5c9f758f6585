#!/usr/bin/env bash
# The whole suite on a real terminal, inside tmux, as an operator meets it:
# SELARCHI (F1, pick 2025, confirm) -> menuosv (1) -> PRNQUOTE (view a report, print one)
# -> Esc -> menuosv (0) -> out. Every program finds the next one beside its own executable.
#
# usage: whole_suite_test.sh SELARCHI PRNQUOTE MENUOSV OSVDATA   (paths of the built programs)
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 SELARCHI PRNQUOTE MENUOSV OSVDATA" >&2
  exit 2
fi
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
selarchi=$(absolute "$1") prnquote=$(absolute "$2") menuosv=$(absolute "$3") osvdata=$(absolute "$4")
bin=$(dirname "$selarchi")
for program in "$prnquote" "$menuosv"; do
  if [ "$(dirname "$program")" != "$bin" ]; then
    echo "FAIL: $program is not beside $selarchi, so the programs cannot start each other" >&2
    exit 1
  fi
done

. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup
home=$work/home
printer=$work/printer.out

screen() { tm capture-pane -p -t suite; }
diagnostics() {
  echo "--- screen ---"
  screen || true
}
shows() { [[ "$(screen)" == *"$1"* ]]; }
hidden() { ! shows "$1"; }
wait_for() { wait_until shows "$1" || fail "the screen never showed \"$1\" ($2)"; }
wait_gone() { wait_until hidden "$1" || fail "the screen still shows \"$1\" ($2)"; }
row() { screen | sed -n "$1p"; }
keys() { tm send-keys -t suite "$@"; }
pane() { tm display-message -p -t suite "$1"; }

# The pane stays after its program ends, so its end and exit status can be checked.
# Started the way `make run` starts it: the run script writes the demo suite home (here in
# the temporary directory) and starts SELARCHI there.
run_suite=$(cd "$(dirname "$0")/../../scripts" && pwd)/run-suite.sh
tm new-session -d -s suite -x 80 -y 25 -c "$work" \
  "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 OSV_PRINTER='$printer' OSV_DEMO_HOME='$home' '$run_suite' '$bin'; echo \$? > '$work/status'" \; \
  set-option -t suite remain-on-exit on

echo "SELARCHI: title screen, F1 list, pick 2025, confirm"
wait_for "INDIVIDUAZIONE ARCHIVIO DI LAVORO" "SELARCHI title"
[ -f "$home/sezione.dat" ] || fail "the run script wrote no demo suite home"
# The payment the report lists first: the one named by index place 1 of 2025.
first=$("$osvdata" show "$home/2025.osv/verscodi.ind" | awk '$1 == "1" && !done { print $2; done = 1 }')
first_name=$("$osvdata" show "$home/2025.osv/versamen.arc" |
  awk -v n="$first" '$1 == "record" { found = ($2 == n); next }
                     found && $1 == "Nominativo" { sub(/^ *Nominativo +"/, ""); sub(/"$/, ""); print }')
[ -n "$first_name" ] || { echo "FAIL: no first payment in the demo archive"; exit 1; }

wait_for "ANNO DI RIFERIMENTO:" "SELARCHI name field"
keys F1
wait_for "ESC=ESCE - FRECCE=SELEZIONE - RETURN=ACQUISISCE LA SCELTA" "the archive list"
shows "2025" || fail "2025 not in the archive list"
shows "2026" || fail "2026 not in the archive list"
keys Down
sleep 0.2
keys Enter
wait_for "<Confermi S/N>" "the confirmation after choosing from the list"
[[ "$(row 5)" == *"ANNO DI RIFERIMENTO:2025"* ]] || fail "2025 not in the name field"
keys S

echo "menuosv: the chosen archive, then 1"
wait_for "MENU PRINCIPALE" "the menu after SELARCHI"
wait_for "< ARCHIVIO DI LAVORO: 2025 >" "the menu showing the chosen archive"
[ "$(head -c 8 "$home/selarchi.dat")" = "2025.osv" ] || fail "selarchi.dat does not name 2025.osv"
keys 1

echo "PRNQUOTE: both criteria empty, view the report"
wait_for "STAMPE  DEI  VERSAMENTI" "PRNQUOTE title"
wait_for "< ARCHIVIO DI LAVORO: 2025 >" "PRNQUOTE's work archive"
wait_for "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO" "the criteria status line"
keys Enter
sleep 0.2
keys Enter
wait_for "Video o Stampa" "the output choice"
keys V
wait_for "ESC=ESCE - FRECCE=SCORRE LE QUOTE" "the report view"
[[ "$(row 9)" == *"Matri.la Codice   Cognome e Nome"* ]] || fail "the column header is not above the report"
[[ "$(row 11)" == *"   1 "*"$first_name"* ]] || fail "the first report line is not $first_name"
keys Down
sleep 0.2
keys Right
wait_gone "Matri.la" "the header moving right"
[[ "$(row 9)" == *"Indirizzo"*"Comune"* ]] || fail "the header did not move by 34 columns"
keys Escape
wait_for "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO" "the criteria after the view"

echo "a second PRNQUOTE in the same folder: one plain message, no screen, keys typed ahead kept"
tm new-window -d -t suite -n second -c "$home" "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 bash --norc -i"
second() { tm capture-pane -p -J -t suite:second; }
second_shows() { second | grep -qxF "$1"; }
sleep 0.5
tm send-keys -t suite:second "'$prnquote'; echo status=\$?" Enter "echo typed-ahead" Enter
wait_until second_shows "typed-ahead" || fail "the keys typed after the second PRNQUOTE never reached the shell: $(second)"
second_shows "PRNQUOTE è già in uso in questa cartella (un altro terminale?): attendere che termini e riprovare." ||
  fail "the second PRNQUOTE did not say it in one line: $(second)"
second_shows "status=1" || fail "the second PRNQUOTE did not end with status 1: $(second)"
! second | grep -q "Premere un tasto" || fail "the second PRNQUOTE drew its screen: $(second)"
tm kill-window -t suite:second
shows "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO" || fail "the first PRNQUOTE left its criteria"

echo "PRNQUOTE: the same report printed, wide layout"
keys Enter
sleep 0.2
keys Enter
wait_for "Video o Stampa" "the output choice again"
keys S
wait_for "Mod.80 c.<S/N>" "the layout question"
keys N
for i in $(seq 1 200); do
  [ -s "$printer" ] && [ "$(tail -c 1 "$printer" | od -An -tx1 | tr -d ' ')" = "0c" ] && break
  sleep 0.1
done
[ -s "$printer" ] || fail "nothing reached the printer file"
[ "$(head -c 2 "$printer" | od -An -tx1 | tr -d ' ')" = "1b40" ] || fail "the print-out does not start with ESC @"
[ "$(tail -c 1 "$printer" | od -An -tx1 | tr -d ' ')" = "0c" ] || fail "the print-out does not end with a form feed"
grep -aq "SEZIONE DI MONTEVERDE - CODICE VE0123" "$printer" || fail "the letter heading is missing"
grep -aq "Versamento quote sociali anno 2025 " "$printer" || fail "the subject does not name 2025"

echo "PRNQUOTE: Esc back to the menu, then 0"
wait_for "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO" "the criteria after printing"
keys Escape
wait_for "MENU PRINCIPALE" "the menu after PRNQUOTE"
[ ! -e "$home/video2.pro" ] || fail "video2.pro was left behind"
keys 0
# The shell around the suite writes the last program's exit status when it ends.
for i in $(seq 1 200); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
[ -s "$work/status" ] || fail "menuosv did not end on 0"
status=$(cat "$work/status")
[ "$status" = "0" ] || fail "the suite ended with status $status"
echo "PASS"
