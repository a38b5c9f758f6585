#!/usr/bin/env bash
# menuosv's printer settings screen on a real terminal, inside tmux, as a user meets it: choice 3
# opens it, Esc leaves it with nothing written; a file chosen with the field editor and confirmed
# is saved in the user's settings file, and the test page goes there. The print system answers
# nothing here (its server is a socket that does not exist), and the screen says so.
#
# usage: printer_settings_test.sh MENUOSV
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 MENUOSV" >&2
  exit 2
fi
menuosv=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup
home=$work/home
config=$work/config
settings=$config/osv/osv.ini
mkdir -p "$home"
printf '2025.osv' > "$home/selarchi.dat"

screen() { tm capture-pane -p -t menu; }
diagnostics() {
  echo "--- screen ---"
  screen || true
}
shows() { [[ "$(screen)" == *"$1"* ]]; }
wait_for() { wait_until shows "$1" || fail "the screen never showed \"$1\" ($2)"; }
keys() { tm send-keys -t menu "$@"; }

tm new-session -d -s menu -x 80 -y 25 -c "$home" \
  "env -u OSV_PRINTER -u OSV_PRINTER_TIMEOUT TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_CONFIG_HOME='$config' CUPS_SERVER='$work/no-print-system.sock' '$menuosv'; echo \$? > '$work/status'" \; \
  set-option -t menu remain-on-exit on

echo "menu: choice 3 opens the screen; Esc leaves it with nothing written"
wait_for "3 - Dove va la lettera (scelta stampante)" "the menu's printer choice"
keys 3
wait_for "DOVE VA LA LETTERA" "the settings screen's title"
wait_for "Le lettere vanno nel file di stampa lpt1.prn della cartella dei dati." "where letters go now"
wait_for "(nessuna stampante: il sistema di stampa non risponde)" "the print system that does not answer"
wait_for "ESC=ESCE - FRECCE=SELEZIONE - RETURN=ACQUISISCE LA SCELTA" "the list's status line"
keys Escape
wait_for "MENU PRINCIPALE" "the menu after Esc"
[ ! -e "$config" ] || fail "Esc wrote into the settings folder"

echo "settings: a file typed and confirmed, then the test page"
keys 3
wait_for "DOVE VA LA LETTERA" "the settings screen again"
keys Down Down Down Enter
wait_for "In quale file scrivere le lettere" "the file question"
wait_for "ESC=ANNULLA  -  RETURN=ACQUISISCE IL PERCORSO" "the field's status line"
keys -l "Prova Stampa.prn"
keys Enter
wait_for "<Confermi S/N>" "the confirmation"
wait_for "Le lettere andranno nel file Prova Stampa.prn della cartella dei dati." "where letters will go"
keys S
wait_for "Scelta salvata." "the choice saved"
grep -qx "destinazione = Prova Stampa.prn" "$settings" || fail "osv.ini does not hold the choice: $(cat "$settings")"
keys Down Down Down Down Enter
wait_for "Pagina di prova stampata." "the test page printed"
grep -aq "PAGINA DI PROVA DELLA STAMPA" "$home/Prova Stampa.prn" || fail "the test page is not in the file"

keys Escape
wait_for "MENU PRINCIPALE" "the menu after the settings"
keys 0
wait_until test -s "$work/status" || fail "menuosv did not end on 0"
[ "$(cat "$work/status")" = "0" ] || fail "menuosv ended with status $(cat "$work/status")"
echo "PASS"
