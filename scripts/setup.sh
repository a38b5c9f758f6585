#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test, when any is missing.
# With "windows": also what cross-builds the Windows programs and runs their tests under
# Wine (MinGW-w64, Wine, the GoogleTest sources), without the packages they only recommend.
set -euo pipefail
# clang and its run-time libraries (libFuzzer, sanitizers) build the fuzz targets; dpkg-dev
# and file let `make package` work out the Debian package's library dependencies;
# libxlsxwriter writes `osvdata xlsx` workbooks (zlib names the suite as their application),
# python3-openpyxl reads them back in the tests; libcups lists the system's printers for the
# menu's printer choice; desktop-file-utils checks the applications menu's entry.
packages=(g++ make cmake pkg-config libncurses-dev ncurses-base libgtest-dev tmux
          libcairo2-dev fonts-dejavu-core poppler-utils libbenchmark-dev clang libclang-rt-dev
          dpkg-dev file libxlsxwriter-dev zlib1g-dev python3-openpyxl libcups2-dev desktop-file-utils)
# NSIS builds the installer; librsvg2-bin and icoutils turn the suite's SVG icon into the
# programs' Windows icon.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 googletest nsis librsvg2-bin icoutils)

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || printf '%s\n' "$p"
  done
}

# The package manager's lines go to a log, shown whole only when it fails.
install() {
  [ $# -gt 0 ] || return 0
  local names=() p
  for p in "$@"; do [[ $p == -* ]] || names+=("$p"); done
  echo "Installazione dei pacchetti che mancano: ${names[*]} ..."
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  local log
  log=$(mktemp)
  if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$@"; } >"$log" 2>&1; then
    echo "Installazione non riuscita; ecco che cosa ha risposto il gestore dei pacchetti:" >&2
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}

mapfile -t missing < <(missing_of "${packages[@]}")
install "${missing[@]}"
if [ "${1:-}" = windows ]; then
  mapfile -t missing < <(missing_of "${windows_packages[@]}")
  [ ${#missing[@]} -eq 0 ] || install --no-install-recommends "${missing[@]}"
fi
