#!/usr/bin/env bash
# Checks the include graph against the layers, bottom up: code_page, printout, platform (with
# its posix/ and windows/ sides), suite_data, screen_toolkit, the programs, tools and the launcher, suite. A file may
# include headers of its own layer and of the layers below it, never above; outside the tests,
# a platform side never includes the other side, and the neutral platform includes neither.
# A layer's tests and test helpers count as the layer; testing/ (helpers every layer's tests
# share) lies below them all. Prints each arrow that breaks the rule; status 1 if any.
#   check-layers.sh [SOURCE_DIR]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2

# The layer of a path, as a rank: code_page 0, printout 1, platform 2, suite_data 3,
# screen_toolkit 4, programs, tools and the launcher 5, suite, the whole-suite tests and the
# benchmarks 6; empty for what is not in a layer.
rank() {
    case $1 in
        testing/*) echo -1 ;;
        code_page/*) echo 0 ;;
        printout/*) echo 1 ;;
        platform/*) echo 2 ;;
        suite_data/*) echo 3 ;;
        screen_toolkit/*) echo 4 ;;
        archive_selector/* | suite_menu/* | report_program/* | tools/* | desktop_launcher/*) echo 5 ;;
        suite/* | tests/* | fuzz/* | bench/*) echo 6 ;;
        *) echo "" ;;
    esac
}
# The platform side a path belongs to (its folder: posix, windows), or neutral for the files of
# platform/ itself;
# nothing for tests, which may look at one side.
side() {
    local rest
    case $1 in
        */tests/* | */testing/*) echo "" ;;
        platform/*/*)
            rest=${1#platform/}
            echo "${rest%%/*}"
            ;;
        platform/*) echo neutral ;;
        *) echo "" ;;
    esac
}

broken=0
while IFS=: read -r file included; do
    from=$(rank "$file") to=$(rank "$included")
    [ -n "$from" ] && [ -n "$to" ] || continue
    if [ "$to" -gt "$from" ]; then
        echo "$file includes $included, a layer above it"
        broken=1
        continue
    fi
    from_side=$(side "$file") to_side=$(side "$included")
    if [ -n "$from_side" ] && [ -n "$to_side" ] && [ "$to_side" != neutral ] && [ "$from_side" != "$to_side" ]; then
        echo "$file includes $included, of the $to_side side"
        broken=1
    fi
done < <(find . \( -path './build*' -o -path './.*' \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print |
         sed 's|^\./||' |
         xargs grep -HoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' |
         sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"$/:\1/')
[ "$broken" = 0 ] && echo "include graph: no arrow from a lower layer to a higher one"
exit "$broken"
