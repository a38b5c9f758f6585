#!/usr/bin/env bash
# Configures (the first time) and builds the suite for `make run` without pages of compiler
# lines: nothing at all when everything is up to date, else one short line per step. The
# whole output goes to BUILD_DIR/configure.log and build.log, and is shown whole when a step
# fails.
# usage: quiet-build.sh BUILD_DIR JOBS [cmake configure options...]
set -uo pipefail
build=$1
jobs=$2
shift 2
mkdir -p "$build"

show_failure() {
  echo "$1 non è riuscita; segue tutto quello che ha scritto (è anche in $log):" >&2
  cat "$log" >&2
  exit 1
}

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "Preparazione della compilazione in $build ..."
  log="$build/configure.log"
  cmake -S . -B "$build" "$@" >"$log" 2>&1 || show_failure "La preparazione"
fi

# Build output is read line by line: the first compiled file announces the compilation, each
# finished program is named; nothing is printed when nothing was built.
log="$build/build.log"
compiling=
cmake --build "$build" -j "$jobs" 2>&1 | tee "$log" | while IFS= read -r line; do
  case $line in
    *"Building CXX object"*)
      if [ -z "$compiling" ]; then
        echo "Compilazione dei programmi (la prima volta qualche minuto) ..."
        compiling=yes
      fi ;;
    *"Linking CXX executable"*) echo "  pronto: ${line##*/}" ;;
  esac
done
[ "${PIPESTATUS[0]}" -eq 0 ] || show_failure "La compilazione"
