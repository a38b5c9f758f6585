#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over its corpus, which it only reads: new inputs go
# to a temporary directory, and an input that fails is kept in FINDINGS and shown.
#   run_fuzzer.sh FUZZER CORPUS SECONDS FINDINGS
set -u
fuzzer=$1
corpus=$2
seconds=$3
findings=$4
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
name=$(basename "$fuzzer")
# The target's own files go under the scratch directory too.
TMPDIR=$scratch "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$scratch" "$corpus" > "$scratch/log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 "$scratch/log"
    echo "FAIL: $name exited $status; the failing input is in $findings"
    exit 1
fi
grep -E "^(stat::number_of_executed_units|stat::new_units_added)" "$scratch/log"
echo "$name: no failure in $seconds s"
