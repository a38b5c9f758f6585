#!/usr/bin/env bash
# Packs the Windows programs and the Italian LEGGIMI.txt into one zip. The text gets Windows
# line ends and a UTF-8 mark, so any Notepad shows its accents.
set -euo pipefail
bin=${1:?usage: pack.sh BIN_DIR ZIP}
zip=${2:?usage: pack.sh BIN_DIR ZIP}
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder="$stage/osv"
mkdir -p "$folder"
for program in selarchi prnquote menuosv osvdata; do
  cp "$bin/$program.exe" "$folder/"
done
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$here/LEGGIMI.txt"; } >"$folder/LEGGIMI.txt"
rm -f "$zip"
zip_path=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
(cd "$stage" && cmake -E tar cf "$zip_path" --format=zip osv)
echo "Windows programs packed into $zip"
