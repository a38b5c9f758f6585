#!/usr/bin/env bash
# Checks that each of the suite's own names (its data files, programs and work-archive suffix,
# the quoted texts of suite_data/suite_names.h) is written in that one source file: programs,
# tools and fuzz targets take them from there. Tests may spell them out. Prints each other
# source file that quotes one; status 1 if any.
#   check-suite-names.sh [SOURCE_DIR]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
home=suite_data/suite_names.h
[ -f "$home" ] || { echo "$home is missing"; exit 2; }

sources=$(find . \( -path './build*' -o -path './.*' -o -name tests -o -name testing \) -prune -o \
               \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | grep -vx "$home")
names=$(grep -oE '"[^"]+"' "$home" | sort -u)
[ -n "$names" ] || { echo "no names found in $home"; exit 2; }

broken=0
while IFS= read -r name; do
    # shellcheck disable=SC2086
    for file in $(grep -lF -- "$name" $sources); do
        echo "$file writes $name again: take it from $home"
        broken=1
    done
done <<< "$names"
[ "$broken" = 0 ] && echo "the suite's names: each written once, in $home"
exit "$broken"
