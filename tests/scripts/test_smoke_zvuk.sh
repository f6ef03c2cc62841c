#!/usr/bin/env bash
# The alert's sound from the real program, heard: a PulseAudio server with a null sink
# records what the program plays (parec on the sink's monitor). The clock is set two seconds
# before the alert (libfaketime) once the window is painted, with "zvukem" on: the sound
# player, which the program loads from its module after the window is shown, must play the
# alarm at the alert: with no Budík.wav in the folder, the one the program carries inside.
# Usage: test_smoke_zvuk.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "${1:?usage: test_smoke_zvuk.sh BUILD_DIR SOURCE_DIR}" && pwd)
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

need_tools 77 Xvfb xdpyinfo pulseaudio pactl parec
[ -f "$build/ui/Budík.wav" ] || { echo "SKIP: no Budík.wav was made (sox is not installed)"; exit 77; }

make_tmp
program_folder "$tmp/program" "$build"
rm "$tmp/program/Budík.wav"
timetable "$tmp/program" "Praha - Beroun" Praha Beroun "07:31 08:00"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=0\npředem=1\n' \
    >"$tmp/program/Pendlovka.ini"

start_hearing

# The clock waits short of the alert until the window is painted, however long a busy machine
# takes to start the program; then it is set two seconds before the alert.
clock="$tmp/clock"
set_clock "$clock" "2027-03-26 07:29:30"
fake_clock_env "$clock"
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
painted() { grep -q "window painted" "$tmp/pendlovka.log"; }
wait_for 30 painted || fail "the window was not painted"
set_clock "$clock" "2027-03-26 07:29:58"
# The alert is two seconds after the window is painted; the module comes before it.
wait_for 8 heard || fail "the alert played nothing (loudest sample $(loudest)); the program's trace: $(cat "$tmp/pendlovka.log")"
kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$tmp/pendlovka.log")"
grep -q "pendlovka-zvuk.so loaded" "$tmp/pendlovka.log" || fail "the sound came without the sound module: $(cat "$tmp/pendlovka.log")"
echo "ok: the alert played the built-in alarm through the sound module (loudest sample $(loudest))"
