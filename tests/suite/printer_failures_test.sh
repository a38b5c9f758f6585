#!/usr/bin/env bash
# PRNQUOTE on a real terminal, inside tmux, with printers that fail or keep it waiting: the
# fatal-error screen waits for a key pressed after it appears, the cause follows on standard
# error once the terminal is given back, TERM ends a wait for a spooler (and the spooler).
#
# usage: printer_failures_test.sh PRNQUOTE OSVDATA   (paths of the built programs)
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PRNQUOTE OSVDATA" >&2
  exit 2
fi
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
prnquote=$(absolute "$1") osvdata=$(absolute "$2")

. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup
home=$work/home
cleanup_more() {
  if [ -s "$work/spooler.pid" ]; then kill "$(cat "$work/spooler.pid")" 2>/dev/null || true; fi
}

screen() { tm capture-pane -p -t printer; }
diagnostics() {
  echo "--- screen ---"
  screen || true
  echo "--- standard error ---"
  cat "$work/err" 2>/dev/null || true
}
shows() { [[ "$(screen)" == *"$1"* ]]; }
wait_for() { wait_until shows "$1" || fail "the screen never showed \"$1\" ($2)"; }
keys() { tm send-keys -t printer "$@"; }
# Waits (about 20 s at most) for the run to end; its status is then in $work/status.
ended() { [ -s "$work/status" ]; }
wait_end() { wait_until ended || fail "PRNQUOTE did not end ($1)"; }

"$osvdata" demo "$home" >/dev/null
printf '2025.osv' >"$home/selarchi.dat"

# Starts PRNQUOTE in the suite home with the given environment settings, standard error to a file.
start() {
  rm -f "$work/status" "$work/err"
  new_server
  tm new-session -d -s printer -x 80 -y 25 -c "$home" \
    "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $* '$prnquote' 2>'$work/err'; echo \$? > '$work/status'" \; \
    set-option -t printer remain-on-exit on
  wait_for "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO" "the criteria"
}
# Both criteria empty, print, 80-column layout.
print_letter() {
  keys Enter
  sleep 0.2
  keys Enter
  wait_for "Video o Stampa" "the output choice"
  keys S
  wait_for "Mod.80 c.<S/N>" "the layout question"
  keys S
}

echo "A spooler that never reads: not ready after the time limit; an Esc typed meanwhile is dropped"
start "OSV_PRINTER='|sleep 100'" "OSV_PRINTER_TIMEOUT=2"
print_letter
sleep 0.5
keys Escape
wait_for "Timeout della periferica nel modulo PRNQUOTE" "the fatal-error screen"
sleep 0.5
shows "Premere un tasto per tornare al sistema" || fail "the Esc typed during the wait dismissed the screen"
[ ! -s "$work/status" ] || fail "PRNQUOTE ended before a key was pressed on its fatal-error screen"
keys x
wait_end "a key on the fatal-error screen"
[ "$(cat "$work/status")" = "1" ] || fail "status $(cat "$work/status"), not 1"
grep -q '^Stampa non riuscita: "sleep 100" non ha preso la stampa in 2 secondi ed è stato fermato$' "$work/err" ||
  fail "standard error does not say why"

echo "A spooler that fails: its own words and status on standard error"
start "OSV_PRINTER='|cat >/dev/null; echo \"lp: Error - no default destination available.\" >&2; exit 1'"
print_letter
wait_for "Errore di I/O sulla periferica nel modulo PRNQUOTE" "the fatal-error screen"
keys x
wait_end "a key on the fatal-error screen"
grep -q 'ha risposto: lp: Error - no default destination available. (stato 1)$' "$work/err" ||
  fail "standard error does not give the spooler's message"

echo "A FIFO nobody reads as lpt1.prn: not ready after the time limit"
mkfifo "$home/lpt1.prn"
start "OSV_PRINTER_TIMEOUT=2"
print_letter
wait_for "Timeout della periferica nel modulo PRNQUOTE" "the fatal-error screen"
keys x
wait_end "a key on the fatal-error screen"
grep -q "la stampante \"$home/lpt1.prn\" non è pronta" "$work/err" || fail "standard error does not say the printer is not ready"
rm -f "$home/lpt1.prn"

echo "TERM while a spooler holds the print-out: the run ends, and the spooler with it"
start "OSV_PRINTER='|echo \$\$ > $work/spooler.pid; exec sleep 100'"
print_letter
for i in $(seq 1 100); do
  [ -s "$work/spooler.pid" ] && break
  sleep 0.1
done
[ -s "$work/spooler.pid" ] || fail "the spooler never started"
program=$(pgrep -P "$(tm display-message -p -t printer '#{pane_pid}')" | head -1)
[ -n "$program" ] || fail "no PRNQUOTE process"
kill -TERM "$program"
wait_end "TERM"
[ "$(cat "$work/status")" = "143" ] || fail "status $(cat "$work/status") after TERM, not 143"
sleep 0.2
if kill -0 "$(cat "$work/spooler.pid")" 2>/dev/null; then fail "the spooler still runs"; fi

echo "A section copied from DOS in upper case, and OSV_PRINTER naming it in lower case: refused, nothing written"
mv "$home/sezione.dat" "$home/SEZIONE.DAT"
section_before=$(cksum <"$home/SEZIONE.DAT")
start "OSV_PRINTER=sezione.dat"
print_letter
wait_for "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE" "the fatal-error screen"
keys x
wait_end "a key on the fatal-error screen"
[ ! -e "$home/sezione.dat" ] || fail "a lower-case sezione.dat was written beside SEZIONE.DAT"
[ "$(cksum <"$home/SEZIONE.DAT")" = "$section_before" ] || fail "SEZIONE.DAT changed"
grep -q 'OSV_PRINTER indica sezione.dat, un file dei dati della Gestione O.S.V.' "$work/err" || fail "standard error does not say why"
mv "$home/SEZIONE.DAT" "$home/sezione.dat"

echo "PASS"
