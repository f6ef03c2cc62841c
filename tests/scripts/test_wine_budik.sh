#!/usr/bin/env bash
# The departure alert of the real Windows program from the portable zip under Wine: started
# one minute before the alert moment of a train (its clock faked with libfaketime, in the
# local time of the Wine prefix whatever zone that has), the program raises the full-screen
# alert at that moment, the alert goes by itself after five seconds, and the alarm it plays
# (Budík.wav from the zip, unpacked as Explorer names files into a folder whose name has a
# letter outside the ANSI code page, played from memory) is heard in a PulseAudio null sink.
#
#   test_wine_budik.sh WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"
# shellcheck source=tests/scripts/wine-lib.sh
. "$here/wine-lib.sh"
start_wine "${1:?usage: test_wine_budik.sh WIN_BUILD_DIR LINUX_BUILD_DIR}" "${2:?}"
need_tools 77 pulseaudio pactl parec
started=$SECONDS

# Unpacked as Explorer does on a Czech system: a name without the zip's UTF-8 flag is read in
# code page 852, which turns "í" into "├ş".
prog="$tmp/Plocha Ω"
unpack_zip_as_explorer "$prog"
[ -f "$prog/Budík.wav" ] || fail "the zip brings no Budík.wav: $(ls "$prog")"
[ -f "$prog/ČTIMNE.txt" ] || fail "the zip brings no ČTIMNE.txt: $(ls "$prog")"
timetable "$prog" "Praha - Beroun" Praha Beroun "12:00 12:30"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=1\n' \
    >"$prog/Pendlovka.ini"
start_pulse budik "$tmp/pulseaudio.log" || fail "the PulseAudio server did not come up"
record budik "$tmp/heard.raw"

# The 12:00 train's alert moment, a minute ahead, is 11:59:00.
alert=$(unix_at_local "2027-03-24 11:59:00")
clock=$tmp/clock
set_clock "$clock" "@$((alert - 60))"
FAKE_CLOCK=$clock start_wine_pendlovka "$prog" || fail "the main window did not come up"
alert_window() { xdotool search --onlyvisible --name '^Upozornění$' 2>/dev/null | head -n 1; }
alert_shown() { [ -n "$(alert_window)" ]; }
alert_gone() { ! alert_shown; }
heard() { /usr/bin/python3 "$here/bursts.py" "$tmp/heard.raw"; }
heard_one() { [ "$(heard | wc -l)" -ge 1 ]; }
! alert_shown || fail "the alert came a minute early"

# The rest of the minute is not waited out: the clock goes on from three seconds before. The
# faked clock keeps the real one's second boundaries, so the moment comes at real second
# $moment; the window is looked for at a pace a busy machine allows, so its time on screen
# is counted from that moment rather than from when it was seen.
moment=$(($(date +%s) + 3))
set_clock "$clock" "@$((alert - 3))"
poll_interval=0.1 wait_for 10 alert_shown || fail "no alert within ten seconds of its moment"
early=$((moment * 1000 - $(date +%s%3N)))
[ "$early" -le 1000 ] || fail "the alert came $early ms before its moment"
geometry=$(xwininfo -id "$(alert_window)" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$geometry" = 1024x768 ] || fail "the alert covers $geometry of the 1024x768 screen"
sleep 0.5
shot wine-alert
poll_interval=0.1 wait_for 10 alert_gone || fail "the alert stayed more than ten seconds"
stayed=$(($(date +%s%3N) - moment * 1000))
((stayed >= 4500 && stayed <= 7000)) || fail "the alert went $stayed ms after its moment, not five seconds"
echo "ok: the full-screen alert came at its moment and went $stayed ms after it"

# The alarm is a second long; heard once, and whole.
wait_for 5 heard_one || fail "no alarm was heard (loudest part of $(stat -c %s "$tmp/heard.raw") bytes recorded)"
sleep 1
[ "$(heard | wc -l)" -eq 1 ] || fail "the alarm was heard $(heard | wc -l) times: $(heard)"
read -r _ length <<<"$(heard)"
awk -v l="$length" 'BEGIN { exit !(l >= 0.7 && l <= 1.3) }' || fail "the alarm lasted $length s, not its one second"
echo "ok: the alarm was heard once, for $length s ($((SECONDS - started)) s)"
