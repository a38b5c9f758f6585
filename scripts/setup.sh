#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test, when any is missing.
set -euo pipefail
# clang and its run-time libraries (libFuzzer, sanitizers) build the fuzz targets; dpkg-dev
# and file let `make package` work out the Debian package's library dependencies.
packages=(g++ make cmake pkg-config libncurses-dev ncurses-base libgtest-dev tmux
          libcairo2-dev fonts-dejavu-core poppler-utils libbenchmark-dev clang libclang-rt-dev
          dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]} ..."
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  # The package manager's lines go to a log, shown whole only when it fails.
  log=$(mktemp)
  if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"; } >"$log" 2>&1; then
    echo "Installing failed; the package manager said:" >&2
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi
