#!/usr/bin/env bash
# The full-screen alert under a busy window manager: openbox is stopped (SIGSTOP) just before
# the alert moment and let go 12 s later, so the alert window cannot be mapped meanwhile. Once
# it is, it stays on screen its five seconds, and it says the whole minutes left then ("za 1
# minutu", 1 min 50 s before the train), not the lead time of 2.
# Usage: test_e2e_upozorneni_pozde.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"
# shellcheck disable=SC2034 # read by wait_for
poll_interval=0.1

start_e2e "${1:?usage: test_e2e_upozorneni_pozde.sh BUILD_DIR SOURCE_DIR}"
# A stopped window manager would not end on the exit's TERM.
trap 'kill -CONT "$openbox_pid" 2>/dev/null || true; end_tmp' EXIT

day=2027-03-26
program_folder "$tmp/program" "$build"
timetable "$tmp/program" "Praha - Beroun" Praha Beroun "08:00 08:40"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=0\ncelá obrazovka=1\npředem=2\n' \
    >"$tmp/program/Pendlovka.ini"

clock="$tmp/clock"
set_clock "$clock" "$day 07:57:00"
FAKE_CLOCK=$clock start_pendlovka "$tmp/program" || fail "the program did not start"

# The alert window: the program's own top-level window of that title. Without --all, xdotool
# would take any window that meets either condition.
alert_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Upozornění$' 2>/dev/null | head -n1; }
alert_shown() { [ -n "$(alert_window)" ]; }
alert_gone() { ! alert_shown; }
now_ms() { date +%s%3N; }

# Two seconds before the alert moment at 07:58:00, the window manager stops answering.
set_clock "$clock" "$day 07:57:58"
kill -STOP "$openbox_pid"
stopped=$(now_ms)
echo "window manager stopped at 07:57:58 on the program's clock"
while [ $(($(now_ms) - stopped)) -lt 12000 ]; do
    alert_gone || fail "the alert window was mapped while the window manager was stopped"
    sleep 0.5
done
kill -CONT "$openbox_pid"
resumed=$(now_ms)
echo "window manager let go after $((resumed - stopped)) ms"

wait_for 5 alert_shown || fail "the alert window did not come once the window manager was back"
at=$(now_ms)
echo "alert window on screen $((at - resumed)) ms after the window manager came back"
import -window root "$tmp/upozorneni.png" 2>/dev/null || true
dump=$(a11y --window 'Upozornění' dump 2>&1 || true)
[[ "$dump" == *'za 1 minutu'* ]] || fail "the alert does not say the minutes left (za 1 minutu):
$dump"

wait_for 15 alert_gone || fail "the alert window was still shown 15 s after it came"
shown=$(($(now_ms) - at))
echo "alert window seen for $shown ms"
{ [ "$shown" -ge 4500 ] && [ "$shown" -le 6500 ]; } || fail "the alert window was seen for $shown ms, not five seconds"
kill -0 "$app" 2>/dev/null || fail "the program is no longer running"
echo "ok: the alert came after the window manager's 12 s and was seen for $shown ms"
