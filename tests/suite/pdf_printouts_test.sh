#!/usr/bin/env bash
# PRNQUOTE on a real terminal, inside tmux, printing the letter with the printer setting's two
# PDF forms: OSV_PRINTER=pdf:DIR (80-column layout) and OSV_PRINTER='pdf|command' (wide layout).
#
# usage: pdf_printouts_test.sh PRNQUOTE OSVDATA   (paths of the built programs)
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PRNQUOTE OSVDATA" >&2
  exit 2
fi
prnquote=$1 osvdata=$2

. "$(dirname "$0")/../tmux_lib.sh"
tmux_setup pdftotext pdfinfo
home=$work/home

screen() { tm capture-pane -p -t prn; }
diagnostics() {
  echo "--- screen ---"
  screen || true
}
shows() { [[ "$(screen)" == *"$1"* ]]; }
wait_for() { wait_until shows "$1" || fail "the screen never showed \"$1\" ($2)"; }
keys() { tm send-keys -t prn "$@"; }

"$osvdata" demo "$home" >/dev/null
printf '2025.osv' > "$home/selarchi.dat"

# Prints the report of all payments in one layout with the given printer setting; the run
# script keeps the setting out of tmux's own quoting.
print_letter() {
  local setting=$1 layout=$2
  printf '#!/bin/sh\ncd "%s" && OSV_PRINTER=%q TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 exec "%s"\n' \
    "$home" "$setting" "$prnquote" > "$work/run.sh"
  chmod +x "$work/run.sh"
  new_server
  tm new-session -d -s prn -x 80 -y 25 "$work/run.sh" \; set-option -t prn remain-on-exit on
  wait_for "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO" "the criteria of PRNQUOTE"
  keys Enter
  sleep 0.2
  keys Enter
  wait_for "Video o Stampa" "the output choice"
  keys S
  wait_for "Mod.80 c.<S/N>" "the layout question"
  keys "$layout"
}

# Waits (at most about 20 s) until a file matching the pattern holds a whole PDF, then ends
# the program.
wait_pdf() {
  local pattern=$1 i file
  shopt -s nullglob
  for i in $(seq 1 200); do
    for file in $pattern; do
      if [ "$(tail -c 6 "$file" | tr -d '\n')" = "%%EOF" ]; then
        new_server
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no whole PDF at $pattern"
}

# A letter as a reader finds it: heading, subject, greeting, on A4 in the given orientation.
check_letter() {
  local pdf=$1 orientation=$2 text size
  text=$(pdftotext -raw "$pdf" -) || fail "$pdf is not a PDF that can be read"
  [[ "$text" == *"SEZIONE DI MONTEVERDE - CODICE VE0123"* ]] || fail "$pdf: no heading"
  [[ "$text" == *"OGGETTO: Versamento quote sociali anno 2025 "* ]] || fail "$pdf: no subject"
  [[ "$text" == *"Distinti saluti."* ]] || fail "$pdf: no greeting"
  size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
  case "$orientation:$size" in
    portrait:595.276\ 841.89 | landscape:841.89\ 595.276) ;;
    *) fail "$pdf: page size $size is not A4 $orientation" ;;
  esac
}

echo "OSV_PRINTER=pdf:stampe, 80-column layout"
print_letter "pdf:stampe" S
wait_pdf "$home/stampe/*.pdf"
files=("$home"/stampe/stampa-*.pdf)
[ ${#files[@]} -eq 1 ] || fail "expected one new PDF in stampe/, found ${#files[@]}"
check_letter "${files[0]}" portrait
[ ! -e "$home/lpt1.prn" ] || fail "the letter also went to lpt1.prn"

echo "OSV_PRINTER='pdf|cat > FILE', wide layout"
print_letter "pdf|cat > '$work/spooled.pdf'" N
wait_pdf "$work/spooled.pdf"
check_letter "$work/spooled.pdf" landscape

echo "PASS"
