#!/usr/bin/env bash
# The program on Wayland: weston nested in Xvfb, with Qt's wayland platform, a session bus with the
# accessibility bus and a notification service (plocha-dbus.py). The window shows and counts down
# (read through AT-SPI, as there is no xdotool on Wayland), says that the alert comes as a
# notification (a balloon at a tray icon is a window Wayland never shows), and at the alert
# moment, the full-screen option off, the notification arrives with the alert's text. With the
# full-screen option on, the message shows and, when it goes, the main window is the active one.
# (Weston 10 offers no xdg-activation, and gives the focus back to the window itself when the
# message goes, so this shows what the person gets there, not the program's request for it.)
# Usage: test_e2e_wayland.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
build=$(cd "${1:?usage: test_e2e_wayland.sh BUILD_DIR SOURCE_DIR}" && pwd)
[ -x "$build/ui/pendlovka" ] || { echo "FAIL: $build/ui/pendlovka is not built"; exit 1; }
need_tools 77 weston Xvfb xdpyinfo dbus-launch dbus-send
need_bus_python
ls /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-*.so >/dev/null 2>&1 ||
    { echo "SKIP: qt6-wayland is not installed"; exit 77; }
make_tmp

export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
export WAYLAND_DISPLAY=wayland-pendlovka
# Nested in an X server: weston's headless output has no seat, so no window there is ever
# activated, and whether the window comes forward after the alert could not be seen.
start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "no X server for weston"
DISPLAY=$xvfb_display weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width=1024 --height=768 --idle-time=0 >"$tmp/weston.log" 2>&1 &
pids+=($!)
# shellcheck disable=SC2317 # called through wait_for
weston_up() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
wait_for 20 weston_up || fail "weston did not come up"
unset DISPLAY
export QT_QPA_PLATFORM=wayland
start_a11y_bus "$tmp" || fail "no session bus"

start_service oznameni "$tmp/notify.txt" org.freedesktop.Notifications

program_folder "$tmp/prog" "$build"
timetable "$tmp/prog" "Praha - Beroun" Praha Beroun "08:00 08:40" "09:00 09:40"
printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=0\ncelá obrazovka=0\npředem=10\n' \
    >"$tmp/prog/Pendlovka.ini"
# The alert comes at 07:50:00 for the 08:00 train, twenty seconds after the start.
FAKE_TIME="2027-03-24 07:49:40" fake_time_env
(cd "$tmp/prog" && exec "${fake_time[@]}" ./pendlovka) >>"$tmp/pendlovka.log" 2>&1 &
app=$!
pids+=("$app")

expect_seconds=20 expect "Pendlovka" a11y windows
expect_like "Příští vlak jede za 0h 10m *s" a11y text "stavový řádek"
first=$(a11y text "stavový řádek")
expect_like "Příští vlak jede za 0h 10m *s" a11y text "stavový řádek"
# shellcheck disable=SC2317 # called through wait_for
moved_on() { [ "$(a11y text "stavový řádek")" != "$first" ]; }
wait_for 5 moved_on || fail "the countdown stands still at $first"
expect "Bublina u ikony zde není: upozorní oznámení plochy." \
    a11y text "Bublina u ikony zde není: upozorní oznámení plochy."
expect_seconds=40 expect "Pendlovka	Vlak jede za 10 minut		default|Otevřít|otevrit|Otevřít	image" cat "$tmp/notify.txt"

kill "$app"
wait "$app" 2>/dev/null || true
sed -i 's/^celá obrazovka=0$/celá obrazovka=1/' "$tmp/prog/Pendlovka.ini"
FAKE_TIME="2027-03-24 07:49:45" fake_time_env
(cd "$tmp/prog" && exec "${fake_time[@]}" ./pendlovka) >>"$tmp/pendlovka.log" 2>&1 &
app=$!
pids+=("$app")
expect_seconds=20 expect "Pendlovka" a11y windows
expect_seconds=30 expect "Pendlovka
Upozornění" a11y windows
# shellcheck disable=SC2317 # called through wait_for
main_active() { a11y --window Pendlovka states Pendlovka 2>/dev/null | grep -qw active; }
main_active && fail "the main window kept the focus over the full-screen message"
expect_seconds=15 expect "Pendlovka" a11y windows
wait_for 10 main_active || fail "the main window is not the active one after the message: $(a11y --window Pendlovka states Pendlovka 2>&1)"
echo "PASS"
