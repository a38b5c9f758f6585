#!/usr/bin/env bash
# Runs a Windows test program under Wine with a limit on the size of the files it writes, so
# that a write stops part way through, as on a full disk. The Wine server is started first,
# outside the limit (it saves the Wine installation's own files). The program is told the
# limit in bytes (OSV_TEST_FILE_SIZE_LIMIT). Exit status 77 (skipped) without Wine.
set -u
wine=${1:-}
program=${2:?usage: run_with_file_size_limit.sh WINE PROGRAM [ARGUMENTS...]}
shift 2
if [ -z "$wine" ] || [ ! -x "$wine" ]; then
  echo "skipped: no Wine to run the program"
  exit 77
fi
server="$(dirname "$wine")/wineserver"
# Its output goes nowhere: it outlives the program by a few seconds and must not hold the
# caller's output open.
[ -x "$server" ] && "$server" </dev/null >/dev/null 2>&1
limit_kib=256
ulimit -f "$limit_kib"
# Past the limit a write fails (EFBIG) instead of the signal ending the program.
trap '' XFSZ
OSV_TEST_FILE_SIZE_LIMIT=$((limit_kib * 1024)) exec "$wine" "$program" "$@"
