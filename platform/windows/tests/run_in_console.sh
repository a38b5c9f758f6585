#!/usr/bin/env bash
# Runs a Windows test program under Wine on a console of its own. Wine gives a program a
# console when it runs on a terminal, so the program runs in a tmux session on a server of its
# own (the terminal tests' library); its output comes back through a file. Exit status 77
# (skipped) when no terminal can be had. The program is told it runs on a console
# (OSV_CONSOLE_REQUIRED): finding none there is a failure, not a reason to skip.
set -u
wine=${1:-}
program=${2:?usage: run_in_console.sh WINE PROGRAM}
if [ -z "$wine" ] || [ ! -x "$wine" ]; then
  echo "console tests skipped: no Wine to run them"
  exit 77
fi
# Wine gives a console only on a terminal: without tmux the tests are skipped.
. "$(dirname "$0")/../../../tests/tmux_lib.sh"
tmux_setup
tm new-session -d -x 100 -y 40 \
  "OSV_CONSOLE_REQUIRED=1 TERM=tmux-256color '$wine' '$program' >'$work/log' 2>&1; echo \$? >'$work/rc.new'; mv '$work/rc.new' '$work/rc'"
for ((i = 0; i < 2400; i++)); do
  [ -f "$work/rc" ] && break
  sleep 0.1
done
cat "$work/log" 2>/dev/null
if [ ! -f "$work/rc" ]; then
  echo "the console tests did not finish in time"
  exit 1
fi
exit "$(cat "$work/rc")"
