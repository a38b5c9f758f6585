#!/usr/bin/env bash
# Packs the Windows programs, the start script, LEGGIMI and the guide into one zip, for those
# who do not install (stage.sh gathers them as the installer has them).
set -euo pipefail
bin=${1:?usage: pack.sh BIN_DIR ZIP}
zip=${2:?usage: pack.sh BIN_DIR ZIP}
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
"$here/stage.sh" "$bin" "$stage/osv"
rm -f "$zip"
zip_path=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
(cd "$stage" && cmake -E tar cf "$zip_path" --format=zip osv)
echo "Windows programs packed into $zip"
