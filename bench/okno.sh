#!/usr/bin/env bash
# The real program as a user starts it, under Xvfb: time from the start of the process to
# its first shown window with 30 timetables in its folder, side by side with an empty Qt
# Widgets window of the same toolchain (interleaved starts, median of 9 each, and their
# ratio), and with the same window holding one line of text, which shows what any window with
# text pays beyond the empty one; resident memory after start, and CPU use over a minute of
# idle ticking; then bench_okno, if built, for the large load.
# Builds nothing; build first:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDLOVKA_BENCH=ON
#   cmake --build build-bench --target pendlovka pendlovka-xls prazdne_okno bench_okno
# Usage: bench/okno.sh [BUILD_DIR] [IDLE_SECONDS]   (defaults build-bench, 60)
# Targets: start-up at most 1.3x the empty window, idle CPU under 0.5 % of one core, RSS
# under 80 MB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-bench}
idle=${2:-60}
program="$build/ui/pendlovka"
prazdne="$(cd "$build" && pwd)/bench/prazdne_okno"
tool="$build/tools/pendlovka-xls"
python=/usr/bin/python3
for f in "$program" "$tool" "$prazdne"; do
    [ -x "$f" ] || { echo "okno: $f is missing; see the build commands at the top of $0" >&2; exit 2; }
done
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/../tests/scripts/xvfb-lib.sh"
need_tools 2 Xvfb xev xdpyinfo xdotool dbus-launch

make_tmp

# The program's folder is its executable's folder: give it a copy, with its modules, and
# 30 timetables.
folder="$tmp/program"
mkdir "$folder"
cp "$program" "$folder/pendlovka"
cp "$build/ui/pendlovka-zvuk.so" "$build/ui/pendlovka-spojeni.so" "$folder/"
for i in $(seq -w 1 30); do
    "$python" "$here/peers.py" json 40 3 | "$tool" write "$folder/Trasa $i.xls"
done

start_xvfb 1280x1024x24 /dev/null || { echo "okno: Xvfb did not start" >&2; exit 1; }
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb
# A desktop session always has a session bus. Without one, the first D-Bus call (the tray
# icon asks for a status-notifier host) makes libdbus autolaunch a bus of its own, which a user
# never meets and which would cost the program about 100 ms here.
start_session_bus || { echo "okno: no session bus" >&2; exit 1; }

# The moment of showing is the first MapNotify on the root window, as xev reports it:
# event-driven, unlike polling with xdotool (about 100 ms a query here).
# startup FOLDER COMMAND: sets ms to the time from exec to the window mapped, leaves the
# program running as $program_pid.
startup() {
    local folder=$1 start now line xev_pid
    shift
    rm -f "$tmp/xev"
    mkfifo "$tmp/xev"
    xev -root -event substructure >"$tmp/xev" 2>/dev/null &
    xev_pid=$!
    exec 3<"$tmp/xev"
    sleep 0.5 # xev selects its events before the clock starts
    start=$(date +%s%N)
    (cd "$folder" && exec "$@") >/dev/null 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    while :; do
        IFS= read -r -t 10 line <&3 || { echo "okno: no window after 10 s" >&2; exit 1; }
        [[ $line == MapNotify* ]] && break
    done
    now=$(date +%s%N)
    kill "$xev_pid" 2>/dev/null || true
    exec 3<&-
    ms=$(((now - start) / 1000000))
}
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

# Start-up, interleaved with the empty window so that both meet the same machine; the first
# pair only warms the page cache. The program's last run stays up for the idle figures.
runs=9
program_ms=() prazdne_ms=() popisek_ms=()
for ((run = 0; run <= runs; run++)); do
    startup "$tmp" "$prazdne"
    stop
    [ "$run" -gt 0 ] && prazdne_ms+=("$ms")
    startup "$tmp" "$prazdne" "Příští vlak jede za 0h 10m 0s"
    stop
    [ "$run" -gt 0 ] && popisek_ms+=("$ms")
    # Each start as after a clean end: no settings written by the run before, and no lock
    # file, which the SIGTERM of stop() leaves behind where closing the program removes it.
    rm -f "$folder/Pendlovka.ini" "$folder/Pendlovka.lock"
    startup "$folder" ./pendlovka
    [ "$run" -gt 0 ] && program_ms+=("$ms")
    [ "$run" -lt "$runs" ] && stop
    [ "$run" -gt 0 ] && echo "start-up run $run: program $ms ms, empty window ${prazdne_ms[-1]} ms, with one line of text ${popisek_ms[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
best=$(median "${program_ms[@]}")
floor=$(median "${prazdne_ms[@]}")
text=$(median "${popisek_ms[@]}")

sleep 2
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status")
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
c0=$(cpu)
t0=$(date +%s%N)
sleep "$idle"
c1=$(cpu)
t1=$(date +%s%N)

"$python" - "$best" "$rss_kb" "$c0" "$c1" "$ticks" "$t0" "$t1" "$floor" "$text" <<'EOF'
import sys
best, rss, c0, c1, hz, t0, t1, floor, text = map(int, sys.argv[1:10])
ok = lambda cond: "ok" if cond else "MISSED"
seconds = (t1 - t0) / 1e9
cpu = (c1 - c0) / hz / seconds * 100
print()
print("== the program under Xvfb, 30 timetables in its folder")
ratio = best / floor
print("start-up to the first shown window: %d ms, an empty Qt Widgets window %d ms (medians of 9)" % (best, floor))
print("start-up ratio: %.2fx the empty window  (target <= 1.3x: %s)" % (ratio, ok(ratio <= 1.3)))
print("the empty window with one line of text: %d ms, %.2fx the empty window; the program %.2fx it (for reference)"
      % (text, text / floor, best / text))
print("resident memory 2 s after start: %.1f MB  (target < 80 MB: %s)" % (rss / 1024, ok(rss < 80 * 1024)))
print("idle CPU over %.0f s of ticking: %.3f %% of one core (%d ticks of 1/%d s)  (target < 0.5 %%: %s)"
      % (seconds, cpu, c1 - c0, hz, ok(cpu < 0.5)))
EOF

if [ -x "$build/bench/bench_okno" ]; then
    echo
    echo "== in-process, offscreen (bench_okno): BM_start = the three windows created and the main one shown,"
    echo "   BM_nacistVelky = a 65,535-connection timetable loaded from the list and drawn (target < 100 ms)"
    "$build/bench/bench_okno" 2>/dev/null
fi
