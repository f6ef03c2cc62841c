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
# fixed size 270x505; of the process $app when that is set, since the tray icon bears the same
# title); fails while there is none. found_main: the same, silent, for wait_for.
main_window() {
    local w od=()
    [ -n "${app:-}" ] && od=(--pid "$app")
    for w in $(xdotool search --onlyvisible "${od[@]}" --name '^Pendlovka$' 2>/dev/null); do
        if [[ "$(xdotool getwindowgeometry "$w" 2>/dev/null)" == *'Geometry: 270x505'* ]]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
found_main() { main_window >/dev/null; }

# ---------------------------------------------------------------------------------------------
# The real program on a desktop of its own, driven as a person drives it and read back through
# the accessibility tree. A script typically does:
#
#   . "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
#   start_e2e "$1"                               # $build, $tmp and the desktop
#   program_folder "$tmp/prog" "$build"          # the binary, and the timetables you add
#   start_pendlovka "$tmp/prog"                  # or with FAKE_TIME="2027-03-26 05:50:00"
#   click_on "Nový"; type_text Praha; key Return
#   expect "Praha" a11y text "Odkud:"
#
# The sourcing script sets $build (the build folder). $app is the program's process id, $win
# its main window. fail() prints the logs in $tmp.

# start_e2e BUILD_DIR: the start of every end-to-end script: $build, the check that the
# program is built, $tmp, and a 1024x768 desktop (start_desktop).
start_e2e() {
    build=$(cd "$1" && pwd)
    [ -x "$build/ui/pendlovka" ] || { echo "FAIL: $build/ui/pendlovka is not built"; exit 1; }
    make_tmp
    start_desktop 1024x768x24 || fail "the desktop did not start"
}

# start_desktop SCREEN: Xvfb, a D-Bus session with the accessibility bus, openbox and trayer,
# their logs in $tmp. The program started afterwards exposes its widgets over AT-SPI.
start_desktop() {
    need_tools 77 dbus-launch
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
    start_bare_desktop "$1" start_a11y_bus "$tmp"
}

# start_bare_desktop SCREEN [COMMAND...]: Xvfb, openbox and trayer, their logs in $tmp; the
# command (if any) runs once the display is this shell's, before the window manager comes.
start_bare_desktop() {
    local screen=$1
    shift
    need_tools 77 Xvfb xdotool xdpyinfo xprop xwininfo openbox trayer
    start_xvfb "$screen" "$tmp/xvfb.log" || { echo "Xvfb did not start" >&2; return 1; }
    use_display "$xvfb_display" "$tmp/run"
    if [ $# -gt 0 ]; then "$@" || return 1; fi
    start_openbox "$tmp/openbox.log" || { echo "openbox did not take the screen" >&2; return 1; }
    start_trayer "$tmp/trayer.log" --edge top --align right --widthtype pixel --width 100 --height 24 \
        --transparent false --expand false || { echo "trayer did not come up" >&2; return 1; }
}

# start_a11y_bus LOG_DIR: a D-Bus session for this shell and the accessibility bus on it (its
# output in LOG_DIR/at-spi.log), both in $pids. A Qt program started afterwards exposes its
# widgets over AT-SPI.
start_a11y_bus() {
    start_session_bus || return 1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/at-spi.log" 2>&1 &
    pids+=($!)
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
}

# start_bus_desktop BUILD_DIR: the start of a script about the desktop's D-Bus services:
# $build, $tmp, Xvfb with openbox and no X tray, the session bus with the accessibility bus.
start_bus_desktop() {
    build=$(cd "$1" && pwd)
    [ -x "$build/ui/pendlovka" ] || { echo "FAIL: $build/ui/pendlovka is not built"; exit 1; }
    need_tools 77 Xvfb xdotool xdpyinfo xprop xwininfo openbox dbus-launch dbus-send
    need_bus_python
    make_tmp
    start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
    use_display "$xvfb_display" "$tmp/run"
    start_a11y_bus "$tmp" || fail "no session bus"
    start_openbox "$tmp/openbox.log" || fail "openbox did not take the screen"
}

# need_bus_python: skips the script (77) without what the accessibility helper and the
# stand-in services (plocha-dbus.py) need.
need_bus_python() {
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
    /usr/bin/python3 -c 'import pyatspi, dbus, gi' 2>/dev/null ||
        { echo "SKIP: python3-pyatspi or python3-dbus is not installed"; exit 77; }
}

# bus_name_owned NAME: whether a program owns NAME on the session bus.
bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# start_service KIND LOG NAME: a stand-in desktop service (plocha-dbus.py KIND LOG) on the
# session bus, in $pids and as $service; waits until it owns NAME.
start_service() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/plocha-dbus.py" "$1" "$2" >>"$tmp/plocha-dbus.log" 2>&1 &
    service=$!
    pids+=("$service")
    wait_for 10 bus_name_owned "$3" || fail "the stand-in $1 service did not come up"
}

# start_session_bus: a D-Bus session bus for this shell's programs, as every desktop session
# has one (without it libdbus would autolaunch a bus of its own at a program's first D-Bus call).
start_session_bus() {
    local line
    while IFS= read -r line; do
        case $line in
        DBUS_SESSION_BUS_ADDRESS=*) export DBUS_SESSION_BUS_ADDRESS=${line#*=} ;;
        DBUS_SESSION_BUS_PID=*) pids+=("${line#*=}") ;;
        esac
    done < <(dbus-launch --sh-syntax | sed -n "s/^\([A-Z_]*\)='\{0,1\}\([^';]*\)'\{0,1\};\$/\1=\2/p")
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "dbus-launch gave no session bus" >&2; return 1; }
}

# start_openbox LOG: openbox on $DISPLAY, its output appended to LOG, in $pids and in
# $openbox_pid (a script may stop it to play a busy window manager); waits until it has taken
# the screen, and fails when it has not after two tries.
start_openbox() {
    local _try
    # shellcheck disable=SC2317 # called through wait_for
    wm_ready() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)" == *"window id"* ]]; }
    # A second try covers a server that was still settling when the first one connected.
    for _try in 1 2; do
        openbox >>"$1" 2>&1 &
        openbox_pid=$!
        pids+=($!)
        wait_for 20 wm_ready && return 0
    done
    return 1
}

# start_trayer LOG OPTION...: trayer on $DISPLAY with those options, its output in LOG, in
# $pids; waits up to 30 s for its panel.
start_trayer() {
    local log=$1
    shift
    trayer "$@" >"$log" 2>&1 &
    pids+=($!)
    # shellcheck disable=SC2317 # called through wait_for
    tray_ready() { [[ "$(xwininfo -root -tree 2>/dev/null || true)" == *'("panel" "trayer")'* ]]; }
    wait_for 30 tray_ready
}

# fake_time_env: sets the array $fake_time to the env command that starts a program with its
# clock at $FAKE_TIME ("2027-03-26 05:50:00"), running on from there (libfaketime; the
# monotonic clock behind the timers stays real); empty without FAKE_TIME. With FAKE_CLOCK (a
# file) in its place, the program reads its clock's offset from that file at every reading, so
# set_clock moves the clock under the running program.
fake_time_env() {
    fake_time=()
    [ -n "${FAKE_TIME:-}${FAKE_CLOCK:-}" ] || return 0
    local lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
    [ -f "$lib" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }
    if [ -n "${FAKE_CLOCK:-}" ]; then
        [ -f "$FAKE_CLOCK" ] || set_clock "$FAKE_CLOCK" now
        fake_time=(env "LD_PRELOAD=$lib" "FAKETIME_TIMESTAMP_FILE=$FAKE_CLOCK" FAKETIME_NO_CACHE=1
            FAKETIME_DONT_FAKE_MONOTONIC=1)
    else
        fake_time=(env "LD_PRELOAD=$lib" "FAKETIME=@$FAKE_TIME" FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_DONT_RESET=1)
    fi
}

# fake_clock_env FILE: fake_time_env for a program on a clock the script moves while it runs
# (set_clock FILE ...).
fake_clock_env() {
    FAKE_CLOCK=$1 FAKE_TIME='' fake_time_env
}

# set_clock FILE "YYYY-MM-DD hh:mm:ss" (or anything `date -d` reads): the clock of a program
# started on FILE shows that moment now and runs on from it in real time. It is kept as an
# offset from the real clock, written whole by a rename so that the program never reads half
# a line. A moment in the past is a negative offset, which libfaketime takes with its sign alone.
set_clock() {
    local offset=$(($(date -d "$2" +%s) - $(date +%s)))
    if [ "$offset" -ge 0 ]; then offset="+$offset"; fi
    echo "${offset}s" >"$1.new"
    mv -f "$1.new" "$1"
}

# start_pulse SINK LOG: a PulseAudio server for this shell's programs (in $XDG_RUNTIME_DIR,
# see use_display) whose default output is a null sink named SINK, its output in LOG, in $pids.
# What is played there can be recorded from SINK.monitor (record).
start_pulse() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
        -L "module-native-protocol-unix" -L "module-null-sink sink_name=$1" >"$2" 2>&1 &
    pids+=($!)
    wait_for 10 pactl info >/dev/null 2>&1 || return 1
    pactl set-default-sink "$1"
}

# start_hearing: an X server and a PulseAudio server for the program, what it plays recorded
# into $tmp/heard.raw (bursts.py reads it).
start_hearing() {
    start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
    use_display "$xvfb_display" "$tmp/run"
    start_pulse budik "$tmp/pulseaudio.log" || fail "the PulseAudio server did not come up"
    record budik "$tmp/heard.raw"
}

# record SINK FILE: records what SINK plays into FILE, 16-bit mono at 8 kHz, in $pids.
record() {
    parec -d "$1.monitor" --raw --format=s16le --channels=1 --rate=8000 --latency-msec=50 >"$2" &
    pids+=($!)
}

# program_folder DIR BUILD_DIR: a program folder with the built binary, its modules (and
# the alert sound when built); put timetables and a Pendlovka.ini into it before start_pendlovka.
program_folder() {
    mkdir -p "$1"
    cp "$2/ui/pendlovka" "$2/ui/pendlovka-zvuk.so" "$2/ui/pendlovka-spojeni.so" "$1/"
    if [ -f "$2/ui/Budík.wav" ]; then cp "$2/ui/Budík.wav" "$1/"; fi
}

# timetable DIR NAME ODKUD KAM "HH:MM HH:MM" ...: writes DIR/NAME.xls with the build's tool
# ($build/tools/pendlovka-xls); each further argument is one connection, departure and arrival.
timetable() {
    local dir=$1 name=$2 rows spoj
    rows="[\"$3\",\"$4\"]"
    shift 4
    for spoj in "$@"; do rows+=",[\"${spoj% *}\",\"${spoj#* }\"]"; done
    # shellcheck disable=SC2154 # $build is the sourcing script's build folder
    printf '{"rows": [%s], "notes": []}' "$rows" | "$build/tools/pendlovka-xls" write "$dir/$name.xls"
}

# A clock that no test's train is due soon after: a program started within the lead time
# before a train announces it at once, and the full-screen alert would stand in the test's way.
kQuietTime="2027-03-24 12:00:00"

# start_pendlovka DIR: starts DIR/pendlovka, its output in $tmp/pendlovka.log, and waits for
# its main window and its accessibility tree, with the clock of FAKE_TIME (or FAKE_CLOCK) when
# that is set, else at $kQuietTime (fake_time_env). Sets $app and $win.
start_pendlovka() {
    local dir=$1
    [ -n "${FAKE_CLOCK:-}" ] || local FAKE_TIME=${FAKE_TIME:-$kQuietTime}
    fake_time_env
    (cd "$dir" && exec "${fake_time[@]}" ./pendlovka) >>"$tmp/pendlovka.log" 2>&1 &
    app=$!
    pids+=("$app")
    win=""
    # shellcheck disable=SC2317 # called through wait_for
    main_up() { win=$(main_window); [ -n "$win" ]; }
    wait_for 20 main_up || return 1
    wait_for 20 a11y windows >/dev/null 2>&1
}

# a11y COMMAND ARGS...: the accessibility helper (a11y.py) on the running program.
a11y() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y.py" --pid "$app" "$@"
}

# selected_rows NAME: the selected rows of a table or list, without the " *" mark.
selected_rows() { a11y rows "$1" | sed -n 's/ \*$//p'; }

# expect WANTED COMMAND...: waits up to ${expect_seconds:-10} s until the command prints
# exactly WANTED; fails the script, showing what it printed last, when it does not.
expect() {
    local wanted=$1 got=""
    shift
    # shellcheck disable=SC2317 # called through wait_for
    matches() { got=$("$@" 2>&1) || true; [ "$got" = "$wanted" ]; }
    wait_for "${expect_seconds:-10}" matches "$@" && return 0
    fail "$* printed
$got
and not
$wanted"
}

# expect_like PATTERN COMMAND...: the same, for output that matches the shell PATTERN.
expect_like() {
    local pattern=$1 got=""
    shift
    # shellcheck disable=SC2317 # called through wait_for
    # shellcheck disable=SC2053 # the pattern is meant as a pattern
    like() { got=$("$@" 2>&1) || true; [[ "$got" == $pattern ]]; }
    wait_for "${expect_seconds:-10}" like "$@" && return 0
    fail "$* printed
$got
which does not match
$pattern"
}

# key KEY...: key presses as xdotool names them (Return, Tab, alt+p, ctrl+a) to the window
# that has the focus; type_text TEXT: types the text there, a character at a time.
key() { xdotool key --delay 60 "$@"; sleep 0.2; }
type_text() { xdotool type --delay 60 -- "$1"; sleep 0.2; }

# type_connection "H M H M": a connection typed into the main window's time fields from the
# departure hours on, where the program leaves the focus, each field entered with Enter (what
# is typed replaces what the field showed), and added with Alt+P.
type_connection() {
    local dh dm ah am
    read -r dh dm ah am <<<"$1"
    type_text "$dh"
    key Return
    type_text "$dm"
    key Return
    type_text "$ah"
    key Return
    type_text "$am"
    key alt+p
}

# click_at X Y [BUTTON [REPEAT]]: a click (1 left, 2 middle, 3 right) at screen coordinates.
click_at() {
    xdotool mousemove --sync "$1" "$2" click --repeat "${4:-1}" --delay 100 "${3:-1}"
    sleep 0.3
}

# click_on NAME [ROW [COL]] [--button B]: a click in the middle of the control named NAME (as
# a11y.py names it), or of one of its table cells or list items.
click_on() {
    local where button=1 args=()
    while [ $# -gt 0 ]; do
        if [ "$1" = --button ]; then button=$2; shift 2; else args+=("$1"); shift; fi
    done
    where=$(a11y where "${args[@]}") || fail "nothing to click: ${args[*]}"
    # shellcheck disable=SC2086 # "X Y"
    click_at $where "$button"
}

# drag_on NAME ROW1 ROW2: presses the left button on a row of a table and releases it on another.
drag_on() {
    local from to
    from=$(a11y where "$1" "$2") || fail "no row $2 in $1"
    to=$(a11y where "$1" "$3") || fail "no row $3 in $1"
    # shellcheck disable=SC2086 # "X Y"
    xdotool mousemove --sync $from mousedown 1 sleep 0.2 mousemove --sync $to sleep 0.2 mouseup 1
    sleep 0.3
}

# xls_rows FILE: the connections stored in a timetable workbook, one "HH:MM HH:MM" a line.
xls_rows() {
    "$build/tools/pendlovka-xls" read "$1" | /usr/bin/python3 -c '
import json, sys
for row in json.load(sys.stdin)["rows"][1:]:
    print(" ".join(row[:2]))'
}
