# Sourced by the scripts that run programs on a real terminal inside tmux (bash):
#   . "$(dirname "$0")/../tmux_lib.sh"
#   tmux_setup [TOOL...]
# One socket scheme: each start gets a tmux server of its own (new_server), its socket in the
# script's temporary directory $work, so that no start meets the previous server shutting
# down and nothing is left behind. One failure policy: the first check that fails ends the
# script with status 1, after its message and whatever the script's `diagnostics` function
# shows (the screen, standard error); a missing tool skips the script (status 77).

# Checks that tmux and the given tools are there (else skips), makes $work and arranges for
# the servers and $work to go when the script ends (and the script's `cleanup_more` to run).
tmux_setup() {
    local tool
    for tool in tmux "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool is not installed: skipped"
            exit 77
        fi
    done
    work=$(mktemp -d)
    run=0
    export LANG=C.UTF-8
    unset LC_ALL TMUX STY
    trap tmux_cleanup EXIT
}

tmux_cleanup() {
    tm kill-server >/dev/null 2>&1 || true
    if declare -F cleanup_more >/dev/null; then cleanup_more; fi
    rm -rf "$work"
}

# tmux on this start's server.
tm() { tmux -u -S "$work/tmux-$run" -f /dev/null "$@"; }

# Ends the server of the previous start and moves on to a fresh one.
new_server() {
    tm kill-server >/dev/null 2>&1 || true
    run=$((run + 1))
}

fail() {
    echo "FAIL: $*"
    if declare -F diagnostics >/dev/null; then diagnostics; fi
    exit 1
}

# Retries a check (a command) until it holds, at most about 20 s, 0.1 s apart.
wait_until() {
    local i
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
