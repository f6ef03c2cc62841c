#!/usr/bin/env bash
# The real program under a clock that the test moves while it runs (libfaketime reading its
# offset from a file), as a laptop's clock moves when its lid is closed and opened. Trains at
# 07:20, 09:14 and 09:50 every day, lead time 10, the full-screen alert on, no sound, the
# program in the tray before each move of the clock:
#   - 07:05: it counts to the 07:20 train, no alert;
#   - two hours later (09:05), the 07:20 train is gone: it counts to the 09:14 train at once,
#     whose alert moment has passed, and announces it at once;
#   - woken at 09:47:30, 2.5 minutes before the 09:50 train: announced at once.
#
#   test_e2e_skok_hodin.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
timetable "$tmp/prog" "Praha - Beroun" Praha Beroun "07:20 07:58" "09:14 09:52" "09:50 10:28"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=0\ncelá obrazovka=1\npředem=10\n' \
    >"$tmp/prog/Pendlovka.ini"

export FAKE_CLOCK="$tmp/hodiny"
set_clock "$FAKE_CLOCK" "2027-05-10 07:05:00"
start_pendlovka "$tmp/prog" || fail "the main window did not come up"

# The program waits in the tray before each move of the clock: an alert brings its main window
# back and shows the full-screen window "Upozornění" for five seconds.
# shellcheck disable=SC2317 # called through wait_for
alert_on() { xdotool search --all --onlyvisible --pid "$app" --name '^Upozornění$' >/dev/null 2>&1; }
# shellcheck disable=SC2317 # called through wait_for
alert_off() { ! alert_on; }
# shellcheck disable=SC2317 # called through wait_for
in_tray() { ! found_main; }
into_tray() {
    xdotool windowminimize "$win"
    wait_for 10 in_tray || fail "the main window did not go into the tray"
}

expect_like "Příští vlak jede za 0h 1[45]m *s" a11y text "stavový řádek"
expect "07:20	07:58" selected_rows spoje
into_tray
sleep 2
if alert_on || ! in_tray; then fail "an alert came 15 minutes before the train"; fi

set_clock "$FAKE_CLOCK" "2027-05-10 09:05:00"
wait_for 10 alert_on || fail "the 09:14 train was not announced after the jump"
found_main || fail "the alert did not bring the main window back"
expect_like "Příští vlak jede za 0h 8m *s" a11y text "stavový řádek"
expect "09:14	09:52" selected_rows spoje
echo "ok: two hours on, it counts to the next train at once and announces it"
# One alert, not one a tick: back in the tray, nothing brings the window out again.
wait_for 10 alert_off || fail "the alert window did not go"
into_tray
sleep 2
if alert_on || ! in_tray; then fail "the 09:14 train was announced again"; fi

set_clock "$FAKE_CLOCK" "2027-05-10 09:47:30"
wait_for 10 alert_on || fail "the 09:50 train was not announced on waking"
found_main || fail "the alert did not bring the main window back"
expect_like "Příští vlak jede za 0h 2m *s" a11y text "stavový řádek"
expect "09:50	10:28" selected_rows spoje
echo "ok: woken 2.5 minutes before a train, it announces it at once"
