#!/usr/bin/env bash
# Runs terminal_demo on a real terminal (a private tmux server, 80 x 25, tmux-256color) and
# checks what only the raw output and the terminal modes show:
# - the cursor shapes as the program writes them (underline for overtype, block for insert);
# - every signal that ends a program gives the terminal back: the ending ones (QUIT, USR1,
#   USR2, ALRM, VTALRM, PROF, a real-time one) end it with status 128 + the signal; XCPU and
#   a real fault (a store through a bad pointer) end it as a crash, and in a sanitizer build
#   the fault still gets the sanitizer's report.
#   terminal_endings_test.sh DEMO SANITIZED(0|1)
set -u
demo=$1
sanitized=$2
. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup
# A failure shows the pane as last captured.
diagnostics() { cat "$work/pane" 2>/dev/null; }

shows() { tm capture-pane -p > "$work/pane" && grep -q -- "$1" "$work/pane"; }
pane_var() { tm display-message -p "#{$1}"; }
ended() { [ -s "$work/status" ]; }

# Starts the demo (with ARGS) once the pane's raw output is being recorded into raw; it
# records its pid, and when it ends its status, its standard error and the terminal modes.
start_demo() {
    new_server
    rm -f "$work/pid" "$work/status" "$work/stderr" "$work/stty" "$work/go" "$work/raw"
    cat > "$work/run.sh" <<SCRIPT
#!/bin/sh
export TERM=tmux-256color LANG=C.UTF-8
ulimit -c 0  # the crashes leave no core files behind
while [ ! -e "$work/go" ]; do sleep 0.05; done
sh -c 'echo \$\$ > "$work/pid"; exec "$demo" $*' 2> "$work/stderr"
echo \$? > "$work/status.part"
stty -a > "$work/stty" 2>&1
mv "$work/status.part" "$work/status"
exec sleep 600
SCRIPT
    chmod +x "$work/run.sh"
    tm new-session -d -x 80 -y 25 "$work/run.sh" || { echo "cannot start tmux"; exit 1; }
    tm pipe-pane -O "cat >> '$work/raw'"
    touch "$work/go"
    wait_until shows "<Confermi S/N>" || fail "the demo did not draw"
}

# A mode counts as set only as a word of its own: "-icanon" is icanon switched off.
mode_on() { grep -Eq "(^|[[:space:];])$1([[:space:];]|\$)" "$work/stty"; }

check_given_back() {  # EXPECTED_STATUS WHAT
    wait_until ended || { fail "$2: the demo did not end"; return; }
    [ "$(cat "$work/status")" = "$1" ] || fail "$2: exit status $(cat "$work/status"), expected $1"
    [ "$(pane_var alternate_on)" = 0 ] || fail "$2: still on the alternate screen"
    [ "$(pane_var cursor_flag)" = 1 ] || fail "$2: cursor left hidden"
    mode_on icanon && mode_on echo && mode_on icrnl && mode_on isig ||
        fail "$2: terminal modes not restored: $(tr '\n' ' ' < "$work/stty")"
}

# The cursor-shape sequences written so far, as their numbers: "4 2" for underline then block.
shapes() { grep -ao $'\e\[[0-9]* q' "$work/raw" 2>/dev/null | tr -dc '0-9\n' | tr '\n' ' ' | sed 's/ $//'; }
shapes_are() { [ "$(shapes)" = "$1" ]; }

# --- cursor shapes: underline in overtype, block in insert, the terminal's own at the end ---
start_demo
wait_until shapes_are "4" || fail "overtype: cursor shapes written '$(shapes)', expected '4' (steady underline)"
tm send-keys IC
wait_until shapes_are "4 2" || fail "insert: cursor shapes written '$(shapes)', expected '4 2' (then steady block)"
tm send-keys DC
wait_until shapes_are "4 2 4" || fail "overtype again: cursor shapes written '$(shapes)', expected '4 2 4'"
tm send-keys Enter
check_given_back 0 "Enter"
# Se of tmux-256color is ESC [ 2 SP q: the shape put back on the way out.
shapes_are "4 2 4 2" || fail "on the way out: cursor shapes written '$(shapes)', expected '4 2 4 2'"

# --- signals that end the run ---------------------------------------------------------------
for s in QUIT USR1 USR2 ALRM VTALRM PROF RTMIN+3; do
    start_demo
    kill -s "$s" "$(cat "$work/pid")"
    check_given_back $((128 + $(kill -l "$s"))) "SIG$s"
done

# --- crashes ------------------------------------------------------------------------------
start_demo
kill -s XCPU "$(cat "$work/pid")"
check_given_back $((128 + $(kill -l XCPU))) "SIGXCPU"

start_demo crash
tm send-keys x
if [ "$sanitized" = 1 ]; then
    # The sanitizer's own handler still runs after the terminal is given back: its report
    # is there and its exit status.
    check_given_back 1 "a fault"
    grep -q "AddressSanitizer: SEGV" "$work/stderr" || fail "a fault: no sanitizer report: $(head -c 400 "$work/stderr")"
else
    check_given_back $((128 + $(kill -l SEGV))) "a fault"
fi

echo "all terminal ending checks passed"
