#!/usr/bin/env bash
# Starts the suite: in HOME_DIR when given, else in a demo suite home inside the build tree.
set -euo pipefail
bin=$(cd "$1" && pwd)
home=${2:-}
if [ -z "$home" ]; then
  home=$(dirname "$bin")/demo-home
  [ -d "$home" ] || "$bin/osvdata" demo "$home"
fi
cd "$home"
exec "$bin/selarchi"
