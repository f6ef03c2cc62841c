# Shared pieces of the scripts that run the real program on a virtual X display: the check for
# the tools a script needs, polling, a temporary folder whose background processes end with the
# script, and an Xvfb server on a display number of its own. Sourced, never run:
#   . "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
# shellcheck shell=bash disable=SC2034 # tmp, pids and xvfb_display are for the sourcing script

# need_tools STATUS TOOL...: exits with STATUS when a tool is missing; 77 is a test's "skipped".
need_tools() {
    local status=$1 t
    shift
    for t in "$@"; do
        command -v "$t" >/dev/null && continue
        if [ "$status" -eq 77 ]; then
            echo "SKIP: $t is not installed (scripts/install-deps installs it)"
        else
            echo "$(basename "$0"): $t is not installed" >&2
        fi
        exit "$status"
    done
}

# wait_for SECONDS COMMAND...: polls the command every $poll_interval seconds (0.1 unless set)
# until it succeeds; fails when SECONDS of wall-clock time have passed.
wait_for() {
    local end=$(($(date +%s%3N) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(date +%s%3N)" -lt "$end" ] || return 1
        sleep "${poll_interval:-0.1}"
    done
}

# make_tmp: makes the folder $tmp and the array $pids; at exit every process in $pids is ended,
# the last started first, and $tmp is removed (kept when KEEP_TMP is set).
make_tmp() {
    tmp=$(mktemp -d)
    pids=()
    trap end_tmp EXIT
}
end_tmp() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ -n "${KEEP_TMP:-}" ]; then echo "kept $tmp"; else rm -rf "$tmp"; fi
}

# fail MESSAGE: ends the script as failed, with the last lines of every log in $tmp.
fail() {
    echo "FAIL: $*"
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
    done
    exit 1
}

# start_xvfb SCREEN LOG: starts Xvfb with a screen of SCREEN (e.g. 1024x768x24), its output
# appended to LOG, adds it to $pids and sets $xvfb_display (":N"); fails after five tries.
# Two servers that look for a free display number at the same moment (-displayfd) can end up
# sharing one. So the number is ours to choose: a random one far above those that other
# scripts take first, claimed through the server's own lock file, checked to hold our pid.
start_xvfb() {
    local screen=$1 log=$2 pid n _
    for _ in 1 2 3 4 5; do
        n=$((200 + RANDOM % 700))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >>"$log" 2>&1 &
        pid=$!
        # shellcheck disable=SC2317 # called through wait_for
        ours() { [ "$({ tr -d ' ' <"/tmp/.X$n-lock"; } 2>/dev/null)" = "$pid" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; }
        if wait_for 10 ours; then
            pids+=("$pid")
            xvfb_display=":$n"
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    return 1
}

# use_display DISPLAY RUN_DIR: points this shell's X clients at DISPLAY, with Qt on xcb and a
# runtime folder of its own; without a session bus the tray icon goes to the X tray.
use_display() {
    export DISPLAY=$1
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$2
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DBUS_SESSION_BUS_ADDRESS
}

# main_window: prints the id of the program's main window (visible, titled "Pendlovka", of its
# fixed size 270x505); fails while there is none. found_main: the same, silent, for wait_for.
main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Pendlovka$' 2>/dev/null); do
        if [[ "$(xdotool getwindowgeometry "$w" 2>/dev/null)" == *'Geometry: 270x505'* ]]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
found_main() { main_window >/dev/null; }
