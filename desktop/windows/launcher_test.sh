#!/usr/bin/env bash
# The Windows launcher as its shortcut starts it: a console of its own (Wine's console on a
# tmux terminal of 80 x 25), the first start asking for the data folder and taking the demo,
# the choice remembered in the settings, SELARCHI started in that folder on the same console;
# the next start asks nothing. The zip's start script, with a data folder written in it, starts
# SELARCHI there. The run's Wine installation is the test build's own.
#   launcher_test.sh WINE AVVIAOSV.exe AVVIA.cmd
set -u
. "$(dirname "$0")/../../tests/tmux_lib.sh"
wine=${1:-}
launcher=${2:-}
start_script=${3:-}
[ -n "$wine" ] && [ -x "$wine" ] || { echo "Wine is not installed: skipped"; exit 77; }
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX/drive_c" ] || { echo "no Wine installation (WINEPREFIX): skipped"; exit 77; }
tmux_setup

user_folder=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)
user_folder=${user_folder%/AppData/Roaming}
[ -n "$user_folder" ] || fail "no user folder in the Wine installation"
settings=$user_folder/AppData/Roaming/OSV/osv.ini
demo=$user_folder/OSV-prova
[ ! -e "$demo" ] || fail "$demo is there before the test"
unzipped=$WINEPREFIX/drive_c/osv-avvia-$$
cleanup_more() {
    rm -rf "$demo" "$unzipped"
    if [ -f "$work/settings" ]; then cp "$work/settings" "$settings"; else rm -f "$settings"; fi
}
if [ -f "$settings" ]; then cp "$settings" "$work/settings"; fi
rm -f "$settings"
diagnostics() { echo "--- screen:"; tm capture-pane -p 2>/dev/null; echo "--- settings:"; cat "$settings" 2>/dev/null; }

# Runs a Windows program on a console of its own in a fresh tmux window.
start_on_console() {
    new_server
    tm new-session -d -x 80 -y 25 "WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' '$wine' $*; echo STATUS \$?; sleep 600"
}
start_from_shortcut() { start_on_console "'$launcher'"; }
shows() { tm capture-pane -p 2>/dev/null | grep -qF -- "$1"; }

start_from_shortcut
wait_until shows "Manca ancora la cartella dei dati" || fail "no question at the first start"
shows 'OSV-prova' || fail "the demo folder is not offered"
tm send-keys 2 Enter
wait_until shows "ANNO DI RIFERIMENTO" || fail "SELARCHI not started after the demo was chosen"
[ -f "$demo/sezione.dat" ] || fail "no demo data in $demo"
tr -d '\r' <"$settings" | grep -qE '^dati = C:\\users\\[^\\]+\\OSV-prova$' || fail "the folder is not remembered"
# The year offered, confirmed: SELARCHI writes its pointer in the folder it runs in.
tm send-keys Enter
wait_until shows "Confermi" || fail "no confirmation asked"
tm send-keys S
wait_until shows "MENU PRINCIPALE" || fail "the menu did not follow"
ls "$demo" | grep -qix selarchi.dat || fail "SELARCHI did not run in the demo folder"
tm send-keys Escape
wait_until shows "STATUS 0" || fail "the suite did not end well"

start_from_shortcut
wait_until shows "ANNO DI RIFERIMENTO" || fail "SELARCHI not started at the next start"
shows "Scelta" && fail "asked again at the next start"
tm send-keys Escape
wait_until shows "STATUS 0" || fail "the suite did not end well the second time"
# The zip unpacked, its start script given a data folder of its own.
mkdir -p "$unzipped/Dati"
cp "$(dirname "$launcher")"/{selarchi,menuosv,prnquote,avviaosv}.exe "$unzipped/"
sed 's/^set DATI=$/set DATI=C:\\osv-avvia-'$$'\\Dati/; s/$/\r/' "$start_script" >"$unzipped/avvia.cmd"
grep -q "^set DATI=C:.*Dati" "$unzipped/avvia.cmd" || fail "the start script has no line for the data folder"
start_on_console "cmd /c 'C:\\osv-avvia-$$\\avvia.cmd'"
wait_until shows "ANNO DI RIFERIMENTO" || fail "the start script did not start SELARCHI"
tm send-keys Enter
wait_until shows "Confermi" || fail "no confirmation asked after the start script"
tm send-keys S
wait_until shows "MENU PRINCIPALE" || fail "the menu did not follow after the start script"
ls "$unzipped/Dati" | grep -qix selarchi.dat || fail "the start script did not start SELARCHI in its data folder"
tm send-keys Escape
wait_until shows "STATUS 0" || fail "the suite started by the script did not end well"
echo "Windows launcher: first start with the demo, next start straight into SELARCHI; the start script"
