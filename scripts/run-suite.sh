#!/usr/bin/env bash
# Starts the suite with SELARCHI, its start program: in HOME_DIR when given (nothing there is
# prepared or changed), else in a demo suite home inside the build tree (or at OSV_DEMO_HOME),
# written when absent.
# usage: run-suite.sh BIN_DIR [HOME_DIR]
set -euo pipefail
bin=$(cd "$1" 2>/dev/null && pwd) || { echo "run-suite: $1 non è una cartella" >&2; exit 1; }
home=${2:-}
for program in selarchi menuosv prnquote; do
  if [ ! -x "$bin/$program" ]; then
    echo "run-suite: manca $bin/$program; prima si compilano i programmi (make build)" >&2
    exit 1
  fi
done
if [ -z "$home" ]; then
  home=${OSV_DEMO_HOME:-$(dirname "$bin")/demo-home}
  if [ ! -d "$home" ]; then
    echo "Preparazione di una cartella dei dati di prova in $home ..."
    "$bin/osvdata" demo "$home" >/dev/null
  fi
elif [ ! -d "$home" ]; then
  echo "run-suite: $home non è una cartella" >&2
  exit 1
fi
# Every line here is for the user, in Italian, as the programs' own are.
# The screens draw box and shade characters: the terminal must take UTF-8.
if [ "$(locale charmap 2>/dev/null || true)" != "UTF-8" ]; then
  export LC_ALL=C.UTF-8
fi
cd "$home" 2>/dev/null || { echo "run-suite: impossibile entrare nella cartella $home" >&2; exit 1; }
# The programs start each other in this directory; each is found beside the running one.
exec "$bin/selarchi"
