#!/usr/bin/env bash
# Gathers what goes to a Windows PC, as the zip and the installer hold it: the programs, the
# launcher, the start script, LEGGIMI and the guide. The texts get Windows line ends and a
# UTF-8 mark, so any Notepad shows their accents.
#   stage.sh BIN_DIR FOLDER
set -euo pipefail
bin=${1:?usage: stage.sh BIN_DIR FOLDER}
folder=${2:?usage: stage.sh BIN_DIR FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$folder"
mkdir -p "$folder"
for program in selarchi prnquote menuosv osvdata avviaosv; do
  cp "$bin/$program.exe" "$folder/"
done
windows_text() { { printf '\xef\xbb\xbf'; sed 's/\r*$/\r/' "$1"; } >"$2"; }
# The command interpreter reads a script in the console's code page and takes no mark: plain
# ASCII with Windows line ends.
sed 's/\r*$/\r/' "$here/avvia.cmd" >"$folder/avvia.cmd"
windows_text "$here/LEGGIMI.txt" "$folder/LEGGIMI.txt"
windows_text "$here/../../GUIDA.md" "$folder/GUIDA.txt"
