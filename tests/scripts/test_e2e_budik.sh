#!/usr/bin/env bash
# Twenty alerts in a row, each heard, and a program as idle after them as before the first.
# The real program plays into a PulseAudio null sink whose monitor is recorded; the script
# moves the program's clock (libfaketime, a clock file): a second before each alert moment,
# then, once the alarm has sounded, a second before that train leaves, so that the next train
# becomes the target. Twenty trains two minutes apart, lead time 1, balloon rather than the
# full-screen window. The program's CPU time (/proc/PID/stat) is taken over a few idle seconds
# before the first alert and again after the last.
# Usage: test_e2e_budik.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "${1:?usage: test_e2e_budik.sh BUILD_DIR SOURCE_DIR}" && pwd)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"

need_tools 77 Xvfb xdpyinfo pulseaudio pactl parec
# shellcheck disable=SC2034 # read by wait_for
poll_interval=0.3
[ -f "$build/ui/Budík.wav" ] || { echo "SKIP: no Budík.wav was made (sox is not installed)"; exit 77; }

alerts=20
day=2027-03-26
# Train i (from 0) leaves at 07:02 + 2i minutes; its alert is a minute earlier.
departure() { date -d "$day 07:02 $((2 * $1)) minutes" +%s; }

make_tmp
program_folder "$tmp/program" "$build"
trains=()
for ((i = 0; i < alerts; i++)); do
    trains+=("$(date -d "@$(departure "$i")" +%H:%M) $(date -d "@$(($(departure "$i") + 1800))" +%H:%M)")
done
timetable "$tmp/program" "Praha - Beroun" Praha Beroun "${trains[@]}"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=0\npředem=1\n' \
    >"$tmp/program/Pendlovka.ini"

start_hearing

clock="$tmp/clock"
set_clock "$clock" "$day 06:58:00"
fake_clock_env "$clock"
(cd "$tmp/program" && PENDLOVKA_TRACE=1 exec "${fake_time[@]}" ./pendlovka) >"$tmp/pendlovka.log" 2>&1 &
app=$!
pids+=("$app")

# cpu_ticks: the program's user and system time so far, in clock ticks.
cpu_ticks() {
    local stat fields
    stat=$(cat "/proc/$app/stat") || fail "the program ended"
    # The fields after the command name (which may hold spaces): utime and stime are 12 and 13.
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}
# idle_ticks SECONDS: the program's CPU ticks over that many seconds of doing nothing.
idle_ticks() {
    local from
    from=$(cpu_ticks)
    sleep "$1"
    echo $(($(cpu_ticks) - from))
}
heard() { /usr/bin/python3 "$here/bursts.py" "$tmp/heard.raw"; }
heard_at_least() { [ "$(heard | wc -l)" -ge "$1" ]; }
module_loaded() { grep -q "pendlovka-zvuk.so loaded" "$tmp/pendlovka.log"; }

wait_for 30 module_loaded || fail "the sound module was not loaded"
sleep 1
before=$(idle_ticks 5)
echo "before the first alert: $before ticks in 5 s"

started=$(date +%s)
for ((i = 0; i < alerts; i++)); do
    set_clock "$clock" "@$(($(departure "$i") - 61))"
    wait_for 8 heard_at_least $((i + 1)) ||
        fail "alert $((i + 1)) was not heard ($(heard | wc -l) bursts heard)"
    set_clock "$clock" "@$(($(departure "$i") - 1))"
    sleep 1.5
done
echo "$alerts alerts in $(($(date +%s) - started)) s"

sleep 1
after=$(idle_ticks 5)
echo "after the last alert: $after ticks in 5 s"

heard >"$tmp/bursts.txt"
[ "$(wc -l <"$tmp/bursts.txt")" -eq "$alerts" ] || fail "$(wc -l <"$tmp/bursts.txt") bursts heard, not $alerts: $(cat "$tmp/bursts.txt")"
# Each burst is the one-second alarm once, not twice over nor cut short.
while read -r at length; do
    awk -v l="$length" 'BEGIN { exit !(l >= 0.7 && l <= 1.3) }' ||
        fail "the burst at $at s lasted $length s, not the alarm's one second"
done <"$tmp/bursts.txt"
# A program that spins after its alerts burns most of a core; an idle one a tick or two.
[ "$after" -le $((2 * before + 10)) ] || fail "the program is busy after the alerts: $after ticks in 5 s, $before before"
echo "ok: $alerts alerts, each heard once; CPU $before ticks in 5 s before, $after after"
