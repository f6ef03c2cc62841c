#!/usr/bin/env bash
# The tray icon on a tray host that speaks D-Bus (StatusNotifierItem, as KDE Plasma and the
# AppIndicator extension of Ubuntu's GNOME have), on the real program: Xvfb, openbox, a session
# bus with a stand-in host (plocha-dbus.py) and no X tray. The icon registers with the host;
# its hint carries the countdown on two lines, without a bare carriage return; minimised, the
# window goes into the tray, and the host's activation (a left click there) brings it back.
# Usage: test_e2e_tray_dbus.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_bus_desktop "${1:?usage: test_e2e_tray_dbus.sh BUILD_DIR SOURCE_DIR}"
start_service tray "$tmp/items.txt" org.kde.StatusNotifierWatcher

program_folder "$tmp/prog" "$build"
timetable "$tmp/prog" "Praha - Beroun" Praha Beroun "12:30 13:10"
start_pendlovka "$tmp/prog" || fail "the main window did not come up"
# shellcheck disable=SC2317 # called through wait_for
registered() { [ -s "$tmp/items.txt" ]; }
wait_for 20 registered || fail "the tray icon did not register with the host"
item=$(head -n 1 "$tmp/items.txt")

tooltip() {
    dbus-send --session --print-reply --dest="$item" /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierItem string:ToolTip
}
# shellcheck disable=SC2317 # called through wait_for
counts_down() { [[ "$(tooltip)" == *'"Vlak jede za'$'\n''0h 29m '* ]]; }
wait_for 10 counts_down || fail "the hint does not count down on two lines: $(tooltip | cat -A)"
[[ "$(tooltip)" != *$'\r'* ]] || fail "the hint carries a carriage return: $(tooltip | cat -A)"

mapped() { [[ "$(xwininfo -id "$win" 2>/dev/null)" == *"Map State: IsViewable"* ]]; }
unmapped() { ! mapped; }
xdotool windowminimize "$win"
wait_for 5 unmapped || fail "the window did not go into the tray"
dbus-send --session --print-reply --dest="$item" /StatusNotifierItem org.kde.StatusNotifierItem.Activate \
    int32:500 int32:10 >/dev/null || fail "the icon did not take the activation"
wait_for 5 mapped || fail "the activation did not bring the window back"
echo "PASS"
