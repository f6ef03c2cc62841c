#!/usr/bin/env bash
# End-to-end smoke test of the real program on a virtual X display with a window manager
# (openbox) and a tray host (trayer): the main window appears with its title, minimising
# hides it into the tray, a double click on the tray icon brings it back, and "Ukončit" in
# the tray menu ends the program.
#
#   test_smoke_xvfb.sh BUILD_DIR SOURCE_DIR
#
# Exit 77 (skipped) only when one of the X tools is not installed.
set -euo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

need_tools 77 Xvfb trayer xdotool xwininfo xdpyinfo xprop openbox
program="$build/ui/pendlovka"
[ -x "$program" ] || { echo "FAIL: $program is not built"; exit 1; }

make_tmp

# The X display, its window manager and the tray host.
start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
use_display "$xvfb_display" "$tmp/run"

start_openbox "$tmp/openbox.log" || fail "openbox did not take the screen"
start_trayer "$tmp/trayer.log" --edge top --align right --widthtype pixel --width 100 --height 24 \
    --transparent false --expand false || fail "trayer did not show its panel"
# Outputs are read whole before they are searched: with pipefail an early exit of grep or awk
# would fail the pipe.
tree() { xwininfo -root -tree 2>/dev/null || true; }

# A program folder of its own with the example timetable, so the window counts down.
mkdir "$tmp/prog"
cp "$program" "$build/ui/pendlovka-zvuk.so" "$build/ui/pendlovka-spojeni.so" "$tmp/prog/"
bash "$source_dir/scripts/run" --example "$tmp/prog" "$build" || echo "note: no example timetable"

# The clock 15 minutes before the 06:05 train: a start within the lead time before a train
# announces it at once, and its full-screen window would stand over the tray icon.
FAKE_TIME="2027-03-26 05:50:00" fake_time_env
(cd "$tmp/prog" && exec "${fake_time[@]}" ./pendlovka) >"$tmp/pendlovka.log" 2>&1 &
app=$!
pids+=("$app")

wait_for 15 found_main || fail "no main window titled Pendlovka appeared"
win=$(main_window)
[ "$(xdotool getwindowname "$win")" = "Pendlovka" ] || fail "the main window's title is not Pendlovka"
echo "ok: the main window $win is shown, titled Pendlovka"

viewable() { [[ "$(xwininfo -id "$win" 2>/dev/null)" == *'Map State: IsViewable'* ]]; }
hidden() { ! viewable; }

# The tray icon: the program's window inside trayer's panel.
tray_icon() { tree | awk '/"panel": \("panel" "trayer"\)/ { p = 1 } p && /"Pendlovka"/ && !f { print $1; f = 1 }'; }
has_icon() { [ -n "$(tray_icon)" ]; }
wait_for 15 has_icon || fail "the tray icon did not appear in trayer"
icon=$(tray_icon)
icon_x=$(xwininfo -id "$icon" | awk '/Absolute upper-left X/ { print $4 }')
icon_y=$(xwininfo -id "$icon" | awk '/Absolute upper-left Y/ { print $4 }')
icon_w=$(xwininfo -id "$icon" | awk '/Width:/ { print $2 }')
icon_h=$(xwininfo -id "$icon" | awk '/Height:/ { print $2 }')
cx=$((icon_x + icon_w / 2))
cy=$((icon_y + icon_h / 2))
echo "ok: the tray icon $icon is at $cx,$cy"

xdotool windowminimize "$win"
wait_for 10 hidden || fail "minimising left the main window on screen"
echo "ok: minimising hid the window into the tray"

xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
wait_for 10 viewable || fail "a double click on the tray icon did not bring the window back"
echo "ok: a double click on the tray icon brought the window back"

# The tray menu: right click, then the last item, "Ukončit".
menu_open() {
    local w
    for w in $(xdotool search --onlyvisible --class pendlovka 2>/dev/null); do
        [ "$w" = "$win" ] && continue
        [ "$(printf '0x%x' "$w")" = "$(printf '0x%x' "$icon")" ] && continue
        return 0
    done
    return 1
}
xdotool mousemove "$cx" "$cy" click 3
wait_for 10 menu_open || fail "a right click on the tray icon opened no menu"
xdotool key Up Return
exited() { ! kill -0 "$app" 2>/dev/null; }
wait_for 10 exited || fail "\"Ukončit\" did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: \"Ukončit\" in the tray menu ended the program"
