#!/usr/bin/env bash
# The alert on a desktop without a notification area (as GNOME without extensions), the
# full-screen option off, on the real program: Xvfb with openbox and no tray.
#   - a notification service on the session bus (plocha-dbus.py): the window says under its
#     table that a desktop notification stands in for the balloon; at the alert moment the
#     notification arrives with the program's name, its icon, the text and the action
#     "Otevřít"; the window minimised again, "Otevřít" clicked on the notification brings it back;
#   - no service: the window says so, and the alert comes as the full-screen message, which
#     covers the screen's available area.
# Usage: test_e2e_oznameni.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_bus_desktop "${1:?usage: test_e2e_oznameni.sh BUILD_DIR SOURCE_DIR}"

# The alert comes at 07:50:00 for the 08:00 train, a quarter of a minute after the start.
export FAKE_TIME="2027-03-24 07:49:45"
pripravit() {
    program_folder "$1" "$build"
    timetable "$1" "Praha - Beroun" Praha Beroun "08:00 08:40" "09:00 09:40"
    printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=0\ncelá obrazovka=0\npředem=10\n' \
        >"$1/Pendlovka.ini"
}
mapped() { [[ "$(xwininfo -id "$win" 2>/dev/null)" == *"Map State: IsViewable"* ]]; }
unmapped() { ! mapped; }

# --- With a notification service -------------------------------------------------------
start_service oznameni "$tmp/notify.txt" org.freedesktop.Notifications

pripravit "$tmp/s-oznamenim"
start_pendlovka "$tmp/s-oznamenim" || fail "the main window did not come up"
expect "Bublina u ikony zde není: upozorní oznámení plochy." \
    a11y text "Bublina u ikony zde není: upozorní oznámení plochy."
xdotool windowminimize "$win"
wait_for 5 unmapped || fail "the window did not minimise"

# The alert brings the window back and sends the notification.
expect_seconds=40 expect "Pendlovka	Vlak jede za 10 minut		default|Otevřít|otevrit|Otevřít	image" cat "$tmp/notify.txt"
wait_for 5 mapped || fail "the alert did not bring the window back"
if xdotool search --onlyvisible --name '^Upozornění$' >/dev/null 2>&1; then
    fail "the full-screen message came up as well"
fi

# "Otevřít" on the notification brings the minimised window forward.
xdotool windowminimize "$win"
wait_for 5 unmapped || fail "the window did not minimise again"
kill -USR1 "$service"
wait_for 5 mapped || fail "\"Otevřít\" on the notification did not bring the window back"
kill "$app"
wait "$app" 2>/dev/null || true
kill "$service"
wait "$service" 2>/dev/null || true
bus_name_owned org.freedesktop.Notifications && fail "the notification service is still there"

# --- Neither a tray nor a notification service -----------------------------------------
pripravit "$tmp/bez-oznameni"
start_pendlovka "$tmp/bez-oznameni" || fail "the main window did not come up the second time"
expect "Bublina ani oznámení zde nejsou: upozorní celá obrazovka." \
    a11y text "Bublina ani oznámení zde nejsou: upozorní celá obrazovka."
alert_window() { xdotool search --onlyvisible --name '^Upozornění$' 2>/dev/null | head -n 1; }
found_alert() { [ -n "$(alert_window)" ]; }
wait_for 40 found_alert || fail "the full-screen message did not come up"
geometry=$(xdotool getwindowgeometry "$(alert_window)")
[[ "$geometry" == *"Position: 0,0"* && "$geometry" == *"Geometry: 1024x768"* ]] ||
    fail "the full-screen message does not cover the screen: $geometry"
echo "PASS"
