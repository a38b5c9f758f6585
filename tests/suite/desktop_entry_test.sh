#!/usr/bin/env bash
# The applications menu's entry: valid for the desktop's tools, and started through its Exec
# line as the desktop starts it (no terminal), in a stand-in terminal that the launcher is
# pointed to by OSV_TERMINALE: a tmux window of the size the launcher asked for. The first
# start asks for the data folder and takes the demo; the next goes straight to SELARCHI in
# it; a folder gone is said in Italian.
#   desktop_entry_test.sh DESKTOP_FILE AVVIAOSV_DIR
set -u
. "$(dirname "$0")/../tmux_lib.sh"
desktop_file=$1
bin=$(cd "$2" && pwd)
tmux_setup desktop-file-validate

diagnostics() {
    echo "--- screen:"; tm capture-pane -p 2>/dev/null
    echo "--- terminal's arguments:"; cat "$work/terminal-arguments" 2>/dev/null
    echo "--- launcher's standard error:"; cat "$work/launcher-errors" 2>/dev/null
}

out=$(desktop-file-validate "$desktop_file" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"

# The Exec line of the main group, as the desktop reads it (no field codes are used).
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$desktop_file")
[ "$exec_line" = avviaosv ] || fail "Exec line \"$exec_line\""
grep -qx 'Icon=gestione-osv' "$desktop_file" || fail "no suite icon"
grep -qx 'Terminal=false' "$desktop_file" || fail "the launcher opens its own terminal"

# The stand-in terminal: takes the xterm arguments for the title, the size and the command,
# and runs the command in a detached tmux window of that size.
mkdir -p "$work/terminal" "$work/home"
cat >"$work/terminal/xterm" <<'SCRIPT'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$WORK/terminal-arguments"
[ "$1" = -T ] && [ "$2" = "Gestione O.S.V." ] && [ "$3" = -geometry ] && [ "$4" = 80x25 ] && [ "$5" = -e ] || exit 9
shift 5
exec tmux -u -S "$SOCKET" -f /dev/null new-session -d -x 80 -y 25 "$(printf '%q ' "$@")"
SCRIPT
chmod +x "$work/terminal/xterm"
export HOME=$work/home XDG_CONFIG_HOME=$work/config OSV_TERMINALE=$work/terminal/xterm WORK=$work
export PATH="$bin:$PATH"
unset XDG_CURRENT_DESKTOP
settings=$XDG_CONFIG_HOME/osv/osv.ini
demo=$HOME/OSV-prova

# Runs the Exec line as the desktop does: no terminal on its standard input or output.
start_from_menu() {
    new_server
    export SOCKET=$work/tmux-$run
    (eval "$exec_line") </dev/null >"$work/launcher-output" 2>"$work/launcher-errors"
}
shows() { tm capture-pane -p 2>/dev/null | grep -qF -- "$1"; }
# The folder SELARCHI runs in: the launcher's child, in the tmux window.
selector_folder() {
    local launcher child
    launcher=$(tm display -p '#{pane_pid}') || return 1
    child=$(ps --ppid "$launcher" -o pid= | tr -d ' ')
    [ -n "$child" ] && readlink "/proc/$child/cwd"
}
gone() { ! tm has-session 2>/dev/null; }

start_from_menu || fail "the launcher did not start the terminal (status $?)"
wait_until shows "Manca ancora la cartella dei dati" || fail "no question at the first start"
shows "$demo" || fail "demo folder not offered"
tm send-keys 2 Enter
wait_until shows "ANNO DI RIFERIMENTO" || fail "SELARCHI not started after the demo was chosen"
[ "$(selector_folder)" = "$demo" ] || fail "SELARCHI runs in $(selector_folder), not in $demo"
[ -f "$demo/sezione.dat" ] || fail "no demo data in $demo"
grep -qxF "dati = $demo" "$settings" || fail "folder not remembered: $(cat "$settings")"
tm send-keys Escape
wait_until gone || fail "the window stays after SELARCHI ends"

# The next start asks nothing.
start_from_menu || fail "second start"
wait_until shows "ANNO DI RIFERIMENTO" || fail "SELARCHI not started at the second start"
shows "Scelta" && fail "asked again"
tm send-keys Escape
wait_until gone || fail "the window stays at the second start"

# The folder gone: said, with the way to choose another; leaving starts nothing.
rm -rf "$demo"
start_from_menu || fail "third start"
wait_until shows "non c'è più" || fail "a folder gone is not said"
shows "$demo" || fail "the folder gone is not named"
shows "1  indicare la cartella dei dati" || fail "no way to choose another"
tm send-keys 0 Enter
wait_until gone || fail "leaving does not close the window"
[ ! -e "$demo" ] || fail "something written into the folder gone"

# A terminal named that is not there: said, and nothing starts.
new_server
OSV_TERMINALE=$work/nessuno avviaosv </dev/null >/dev/null 2>"$work/launcher-errors"
status=$?
[ "$status" = 2 ] || fail "status $status with no terminal"
grep -qF "OSV_TERMINALE non si trova" "$work/launcher-errors" || fail "no terminal is not said"
echo "desktop entry: valid, started through its Exec line, first start, next start, folder gone"
