#!/usr/bin/env bash
# SELARCHI on real terminals that are not the well-behaved default, inside tmux: keys reach the
# program only as the PC keyboard would have given them, and only while its screen can be seen;
# a terminal that cannot draw the screens is refused before the suite home is touched; the
# screens draw whatever the locale, and inside tmux with an xterm terminal type every cell
# keeps its background. Also the programs' command line: --help and --version answer without
# starting anything, any other argument is refused.
#
# usage: terminal_keys_test.sh SELARCHI PRNQUOTE MENUOSV OSVDATA PANE_CELLS
set -u

if [ $# -ne 5 ]; then
  echo "usage: $0 SELARCHI PRNQUOTE MENUOSV OSVDATA PANE_CELLS" >&2
  exit 2
fi
selarchi=$1 prnquote=$2 menuosv=$3 osvdata=$4 cells=$5

. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup
home=$work/home
# A failure shows the pane as last captured.
diagnostics() { cat "$work/text" 2>/dev/null; }

# The pane with its colours (for pane_cells) and as plain text.
capture() { tm capture-pane -p -e -N > "$work/pane" && tm capture-pane -p > "$work/text"; }
shows() { capture && grep -q -- "$1" "$work/text"; }
# Waits until the text shows and the pane has stopped changing (the screen is drawn whole).
settled() { cp "$work/pane" "$work/before" && sleep 0.2 && capture && cmp -s "$work/before" "$work/pane"; }
drawn() { wait_until shows "$1" && wait_until settled; }
ended() { [ -s "$work/status" ]; }
running() { ! ended; }
# What the suite home holds, names and contents, to tell that nothing changed.
home_state() { (cd "$home" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s -- && cat ./*.dat 2>/dev/null | od -c); }

# Starts SELARCHI in the suite home in a fresh tmux session: TERM, LANG and LC_ALL as given,
# then any further VAR=value for its environment; its exit status, standard error and process
# number ($work/pid) are kept.
start_selarchi() {  # TERM LANG LC_ALL [VAR=value...]
  new_server
  rm -f "$work/status" "$work/stderr" "$work/pid"
  cat > "$work/selarchi.sh" <<SCRIPT
#!/bin/sh
echo \$\$ > "$work/pid"
exec env TERM='$1' LANG='$2' LC_ALL='$3' ${4:-} "$selarchi"
SCRIPT
  cat > "$work/run.sh" <<SCRIPT
#!/bin/sh
cd "$home" || exit 1
"$work/selarchi.sh" 2> "$work/stderr"
echo \$? > "$work/status.part"
mv "$work/status.part" "$work/status"
exec sleep 600
SCRIPT
  chmod +x "$work/run.sh" "$work/selarchi.sh"
  tm new-session -d -x 80 -y 25 "$work/run.sh" || { echo "cannot start tmux"; exit 1; }
}

"$osvdata" demo "$home" >/dev/null || { echo "cannot write the demo home"; exit 1; }
printf '2025.osv' > "$home/selarchi.dat"

# --- the command line: answered without a terminal, nothing touched -------------------------
echo "command line"
before=$(home_state)
for program in "$selarchi" "$prnquote" "$menuosv"; do
  name=$(basename "$program")
  out=$(cd "$home" && "$program" --help < /dev/null 2> "$work/err"); status=$?
  [ "$status" = 0 ] || fail "$name --help: status $status"
  [[ "$out" == "Uso: $name [--help | --version]"* ]] || fail "$name --help: $out"
  [[ "$out" == *"OSV_PRINTER"*"GUIDA.md"*"man $name"* ]] || fail "$name --help does not name OSV_PRINTER, the guide and the manual"
  [[ "$out" != *"README"* ]] || fail "$name --help sends the treasurer to the English README"
  [ "$(cd "$home" && "$program" '/?' < /dev/null)" = "$out" ] || fail "$name /? does not answer as --help"
  [ ! -s "$work/err" ] || fail "$name --help wrote to standard error: $(cat "$work/err")"
  out=$(cd "$home" && "$program" --version < /dev/null); status=$?
  [ "$status" = 0 ] && [[ "$out" == "$name "* ]] || fail "$name --version: status $status, '$out'"
  for wrong in --hepl 2025 ""; do
    out=$(cd "$home" && "$program" "$wrong" < /dev/null 2> "$work/err"); status=$?
    [ "$status" = 2 ] || fail "$name '$wrong': status $status, expected 2"
    [ -z "$out" ] && [ "$(wc -l < "$work/err")" = 1 ] || fail "$name '$wrong': not one line on standard error: $(cat "$work/err")"
  done
done
[ "$(home_state)" = "$before" ] || fail "the command line changed the suite home"

# --- terminals that cannot draw the screens ----------------------------------------------------
echo "terminals that cannot draw"
for type in dumb no-such-terminal-type; do
  before=$(home_state)
  start_selarchi "$type" C.UTF-8 C.UTF-8
  wait_until ended || { fail "TERM=$type: SELARCHI did not end"; continue; }
  [ "$(cat "$work/status")" != 0 ] || fail "TERM=$type: exit status 0"
  [ "$(wc -l < "$work/stderr")" = 1 ] || fail "TERM=$type: not one line: $(cat "$work/stderr")"
  grep -q -- "$type" "$work/stderr" || fail "TERM=$type: the line does not name the terminal: $(cat "$work/stderr")"
  [ "$(home_state)" = "$before" ] || fail "TERM=$type: the suite home changed"
done

# --- the C locale, an xterm type inside tmux: every cell drawn, every background set ---------
echo "LC_ALL=C, TERM=xterm-256color inside tmux"
start_selarchi xterm-256color C C
if drawn "ESC=DOS"; then
  row2=$("$cells" "$work/pane" 2 1 80 | cut -f1)
  [ "$row2" = "$(printf '═%.0s' $(seq 80))" ] || fail "row 2 is not a double rule under LC_ALL=C: '$row2'"
  [ "$("$cells" "$work/pane" 3 2 3 | cut -f1)" = "░░░" ] || fail "no light shade on row 3 under LC_ALL=C"
  default=0
  for row in $(seq 1 25); do
    colours=$("$cells" "$work/pane" "$row" 1 80 | cut -f2)
    for cell in $colours; do
      case $cell in */d | */d/*) default=$((default + 1)) ;; esac
    done
  done
  [ "$default" = 0 ] || fail "$default cells in the terminal's default background"
else
  fail "no title screen under LC_ALL=C and TERM=xterm-256color"
fi

# --- keys: Alt and Ctrl are the PC's keys ---------------------------------------------------------
echo "Alt+X and Ctrl+J in the year field, Alt+S at the confirmation"
year=$("$cells" "$work/pane" 5 23 4 | cut -f1)
tm send-keys M-x
sleep 0.5
running || fail "Alt+X ended SELARCHI"
[ "$(cat "$home/selarchi.dat" 2>/dev/null)" = "2025.osv" ] || fail "Alt+X touched selarchi.dat"
tm send-keys C-j
sleep 0.5
shows "<Confermi S/N>" && fail "Ctrl+J was taken as Enter"
tm send-keys Enter
drawn "<Confermi S/N>" || fail "no confirmation after Enter"
tm send-keys M-s
sleep 0.5
running || fail "Alt+S ended SELARCHI"
[ -e "$home/$year.osv" ] && fail "Alt+S confirmed: $year.osv was created"
shows "<Confermi S/N>" || fail "the confirmation went away after Alt+S"
tm send-keys N
drawn "ESC=DOS" || fail "N did not go back to the year field"

# --- too small a window: keys typed blind are refused ----------------------------------------
echo "a small window, then enlarged"
tm resize-window -x 60 -y 20
drawn "Servono almeno 80 colonne per 25 righe" || fail "no notice in a 60 x 20 window"
tm send-keys 1 9 Escape
sleep 0.5
running || fail "a key typed on the notice ended SELARCHI"
[ "$(cat "$home/selarchi.dat" 2>/dev/null)" = "2025.osv" ] || fail "Esc typed on the notice deleted selarchi.dat"
tm resize-window -x 80 -y 25
if drawn "ESC=DOS"; then
  [ "$("$cells" "$work/pane" 5 23 4 | cut -f1)" = "$year" ] || fail "keys typed on the notice reached the year field: $(sed -n 5p "$work/text")"
  grep -q "Servono almeno" "$work/text" && fail "the notice stayed after the window grew"
else
  fail "no title screen after the window grew"
fi
tm send-keys Escape
wait_until ended || fail "Esc did not end SELARCHI"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "SELARCHI ended with status $(cat "$work/status" 2>/dev/null)"
[ ! -e "$home/selarchi.dat" ] || fail "Esc on the year field kept selarchi.dat"

# --- a monochrome terminal still draws, without colours ---------------------------------------
echo "TERM=vt100"
start_selarchi vt100 C.UTF-8 C.UTF-8
if drawn "ESC=DOS"; then
  [ "$("$cells" "$work/pane" 2 1 3 | cut -f1)" = "═══" ] || fail "no double rule on a vt100"
  tm send-keys Escape
  wait_until ended && [ "$(cat "$work/status")" = 0 ] || fail "SELARCHI on a vt100 did not end on Esc"
else
  fail "no title screen on a vt100"
fi

# --- LINES and COLUMNS left in the environment: the window's own size wins ---------------------
for size in "LINES=10 COLUMNS=40" "LINES=99999999 COLUMNS=99999999"; do
  echo "$size in an 80 x 25 window"
  start_selarchi tmux-256color C.UTF-8 C.UTF-8 "$size"
  drawn "ESC=DOS" || fail "$size: no title screen ($(cat "$work/stderr" 2>/dev/null))"
  grep -q "Servono almeno" "$work/text" && fail "$size: the small-window notice shows"
  tm send-keys Escape
  wait_until ended && [ "$(cat "$work/status")" = 0 ] || fail "$size: Esc did not end SELARCHI"
done

# --- stopped and continued: the modes and the whole screen taken again ------------------------
echo "stopped, the terminal used meanwhile, continued"
start_selarchi tmux-256color C.UTF-8 C.UTF-8
drawn "ESC=DOS" || fail "no title screen"
year=$("$cells" "$work/pane" 5 23 4 | cut -f1)
pane_tty=$(tm display-message -p '#{pane_tty}')
kill -STOP "$(cat "$work/pid")"
# What a shell does with the terminal while a program is stopped: line mode with echo, and
# its own lines on the screen.
stty sane < "$pane_tty"
printf '\r\n[1]+  Stopped   selarchi\r\n$ ' > "$pane_tty"
kill -CONT "$(cat "$work/pid")"
wait_until settled
grep -q "Stopped" "$work/text" && fail "the screen was not drawn again after the stop"
drawn "ESC=DOS" || fail "no title screen after the stop"
modes=$(stty -a < "$pane_tty")
[[ " $modes " == *" -icanon "* && " $modes " == *" -echo "* ]] || fail "line mode or echo after the stop: $modes"
tm send-keys 1 9 9 9
drawn "<Confermi S/N>" || fail "the year typed after the stop was not taken"
tm send-keys N
drawn "ESC=DOS" || fail "N did not go back to the year field"

# --- keys that wait unread while the notice shows are dropped when the screen shows again -------
echo "keys typed while stopped under the notice"
year=$("$cells" "$work/pane" 5 23 4 | cut -f1)
tm resize-window -x 60 -y 20
drawn "Servono almeno 80 colonne per 25 righe" || fail "no notice in a 60 x 20 window"
kill -STOP "$(cat "$work/pid")"
tm send-keys 2 0 0 0
tm resize-window -x 80 -y 25
kill -CONT "$(cat "$work/pid")"
if drawn "ESC=DOS"; then
  [ "$("$cells" "$work/pane" 5 23 4 | cut -f1)" = "$year" ] || fail "keys typed blind reached the year field: $(sed -n 5p "$work/text")"
  grep -q "Confermi" "$work/text" && fail "keys typed blind asked for the confirmation"
else
  fail "no title screen after the window grew"
fi
tm send-keys Escape
wait_until ended && [ "$(cat "$work/status")" = 0 ] || fail "Esc did not end SELARCHI after the stop"

echo "PASS"
