#!/usr/bin/env bash
# The alert's sound from the real program, heard: a PulseAudio server with a null sink
# records what the program plays (parec on the sink's monitor). The clock starts two seconds
# before the alert (libfaketime), with "zvukem" on: the sound player, which the program
# loads from its module after the window is shown, must play Budík.wav at the alert.
# Usage: test_smoke_zvuk.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "${1:?usage: test_smoke_zvuk.sh BUILD_DIR SOURCE_DIR}" && pwd)
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

need_tools 77 Xvfb xdpyinfo pulseaudio pactl parec
[ -f "$build/ui/Budík.wav" ] || { echo "SKIP: no Budík.wav was made (sox is not installed)"; exit 77; }

make_tmp
program_folder "$tmp/program" "$build"
timetable "$tmp/program" "Praha - Beroun" Praha Beroun "07:31 08:00"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=0\npředem=1\n' \
    >"$tmp/program/Pendlovka.ini"

start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
use_display "$xvfb_display" "$tmp/run"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
    -L "module-native-protocol-unix" -L "module-null-sink sink_name=budik" >"$tmp/pulseaudio.log" 2>&1 &
pids+=($!)
wait_for 10 pactl info >/dev/null 2>&1 || fail "the PulseAudio server did not come up"
pactl set-default-sink budik
parec -d budik.monitor --raw --format=s16le --channels=1 --rate=8000 >"$tmp/heard.raw" &
pids+=($!)

FAKE_TIME="2027-03-26 07:29:58"
fake_time_env
(cd "$tmp/program" && PENDLOVKA_TRACE=1 exec "${fake_time[@]}" ./pendlovka) >"$tmp/pendlovka.log" 2>&1 &
app=$!
pids+=("$app")

# The loudest sample heard so far, of 16-bit mono.
loudest() {
    /usr/bin/python3 - "$tmp/heard.raw" <<'PY'
import sys, array
data = open(sys.argv[1], "rb").read()
samples = array.array("h", data[: len(data) // 2 * 2])
print(max((abs(x) for x in samples), default=0))
PY
}
heard() { [ "$(loudest)" -gt 1000 ]; }
# The alert is two seconds after the start; the window and the module come before it.
wait_for 8 heard || fail "the alert played nothing (loudest sample $(loudest)); the program's trace: $(cat "$tmp/pendlovka.log")"
kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$tmp/pendlovka.log")"
grep -q "pendlovka-zvuk.so loaded" "$tmp/pendlovka.log" || fail "the sound came without the sound module: $(cat "$tmp/pendlovka.log")"
echo "ok: the alert played Budík.wav through the sound module (loudest sample $(loudest))"
