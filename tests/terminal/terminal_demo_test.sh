#!/usr/bin/env bash
# Runs terminal_demo on a real terminal (a private tmux server, 80 x 25, tmux-256color, UTF-8)
# and checks what arrives: the glyphs and colours of the panel, the box and its shadow, the
# blinking line; the notice of a too small window and the redraw after it; the keys as the
# program receives them; and that the terminal is given back when the program ends by Enter
# by a TERM signal and by a crash signal.
# Colours are read in the terminal's numbering, where red/blue and brown/cyan are the other
# way round from the old palette: old blue 1 is 4 here, old red 4 is 1, old brown 6 is 3.
# With a terminal type of 8 colours the bright ones must come out as bold, which reads the same.
#   terminal_demo_test.sh DEMO PANE_CELLS [TERM [SANITIZED(0|1)]]
set -u
demo=$1
cells=$2
term=${3:-tmux-256color}
sanitized=${4:-0}
. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup
# A failure shows the pane as last captured.
diagnostics() { cat "$work/pane" 2>/dev/null; }

capture() { tm capture-pane -p -e > "$work/pane"; }
# Text and colours of a run: ROW COLUMN WIDTH.
run_at() { "$cells" "$work/pane" "$1" "$2" "$3"; }
expect_run() {  # ROW COLUMN TEXT COLOURS
    local width=${#3}
    local got
    got=$(run_at "$1" "$2" "$width")
    [ "$got" = "$3"$'\t'"$4" ] || fail "row $1 column $2: expected '$3' in $4, got '${got/$'\t'/' in '}'"
}
shows() { capture && grep -q -- "$1" "$work/pane"; }
pane_var() { tm display-message -p "#{$1}"; }

# Starts the demo in a fresh session; it records its pid, and when it ends its status, its
# standard error and the terminal modes it left.
start_demo() {
    new_server
    rm -f "$work/pid" "$work/status" "$work/stderr" "$work/stty"
    cat > "$work/run.sh" <<SCRIPT
#!/bin/sh
export TERM=$term LANG=C.UTF-8
sh -c 'echo \$\$ > "$work/pid"; exec "$demo"' 2> "$work/stderr"
echo \$? > "$work/status.part"
stty -a > "$work/stty" 2>&1
mv "$work/status.part" "$work/status"
exec sleep 600
SCRIPT
    chmod +x "$work/run.sh"
    tm new-session -d -x 80 -y 25 "$work/run.sh" || { echo "cannot start tmux"; exit 1; }
    wait_until shows "<Confermi S/N>" || fail "the demo did not draw"
}

ended() { [ -s "$work/status" ]; }

check_given_back() {  # EXPECTED_STATUS
    wait_until ended || { fail "the demo did not end"; return; }
    [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
    [ "$(pane_var alternate_on)" = 0 ] || fail "still on the alternate screen"
    [ "$(pane_var cursor_flag)" = 1 ] || fail "cursor left hidden"
    # A mode counts only as a word of its own: "-icanon" is icanon switched off.
    grep -Eq '(^|[[:space:];])icanon([[:space:];]|$)' "$work/stty" && grep -Eq '(^|[[:space:];])echo([[:space:];]|$)' "$work/stty" ||
        fail "terminal modes not restored: $(cat "$work/stty")"
}

# --- the drawing ------------------------------------------------------------------------
start_demo
capture
expect_run 1 1 "                           " "15/4"
expect_run 1 28 "TERMINAL DEMO àé" "15/1"
expect_run 3 2 "$(printf '░%.0s' $(seq 76))" "7/3"
expect_run 4 2 "$(printf '▒%.0s' $(seq 76))" "7/3"
expect_run 5 2 "  " "15/4"
expect_run 5 4 "$(printf '▒%.0s' $(seq 76))" "7/3"
expect_run 20 2 "$(printf '▓%.0s' $(seq 76))" "7/3"
expect_run 15 32 "┌──────────────┐" "15/2"
expect_run 15 48 "▒" "7/3"
expect_run 16 32 "│PREMI UN TASTO│" "15/2"
expect_run 16 48 "▒" "8/0"
expect_run 17 32 "└──────────────┘" "15/2"
expect_run 17 48 "▒" "8/0"
expect_run 18 33 "$(printf '▒%.0s' $(seq 16))" "8/0"
expect_run 18 49 "▒" "7/3"
expect_run 22 1 "<Confermi S/N>" "15/1/blink"
[ "$(pane_var alternate_on)" = 1 ] || fail "not drawing on the alternate screen"
[ "$(pane_var cursor_flag)" = 1 ] || fail "cursor hidden, expected shown"
[ "$(pane_var cursor_x),$(pane_var cursor_y)" = "46,15" ] || fail "cursor at $(pane_var cursor_x),$(pane_var cursor_y), expected 46,15"

# --- too small a window, then large enough again ----------------------------------------
tm resize-window -x 60 -y 25
wait_until shows "Servono almeno 80 colonne per 25 righe" || fail "no notice in a 60-column window"
tm resize-window -x 80 -y 25
if wait_until shows "<Confermi S/N>"; then
    expect_run 16 32 "│PREMI UN TASTO│" "15/2"
    expect_run 16 48 "▒" "8/0"
    grep -q "Servono almeno 80 colonne per 25 righe" "$work/pane" && fail "the notice stayed after the redraw"
else
    fail "no redraw after the window grew"
fi

# --- keys, then Enter ends it -----------------------------------------------------------
tm send-keys Up Down Left Right Home End PPage NPage IC DC F1 F2 F10 BSpace Tab
tm send-keys -l "à"
tm send-keys Escape
sleep 0.2  # an Esc stands alone once the escape delay has passed
tm send-keys Enter
check_given_back 0
expected="keys: 00-48 00-50 00-4b 00-4d 00-47 00-4f 00-49 00-51 00-52 00-53 00-3b 00-3c 00-44 08 09 85 1b"
grep -qx -- "$expected" "$work/stderr" || fail "keys: expected '$expected', got '$(cat "$work/stderr")'"

# --- a TERM signal ends it too, with the terminal given back -------------------------------
start_demo
kill -TERM "$(cat "$work/pid")"
check_given_back 143

# --- and so does a crash -------------------------------------------------------------------
start_demo
kill -SEGV "$(cat "$work/pid")"
# A sanitizer build hands the crash on to the sanitizer, which reports it and exits with 1.
if [ "$sanitized" = 1 ]; then check_given_back 1; else check_given_back 139; fi

echo "all terminal checks passed"
