#!/usr/bin/env bash
# Takes the README's picture of the main window: runs the built program on a virtual X display,
# in a temporary program folder holding the example timetable, and saves the window with its
# frame as a PNG.
#
#   tools/screenshot.sh [BUILD_DIR] [OUTPUT]     (defaults: build, docs/screenshot.png)
#
# Optional, from the environment:
#   TIMETABLE=FILE      a timetable as pendlovka-xls JSON in place of the example
#   FAKE_TIME="2027-03-27 07:00:00"   the program's clock (libfaketime)
#   EDIT=1              the picture in edit mode, after Alt+M ("Změnit")
#
# Needs Xvfb, xdotool, xwininfo, xdpyinfo and ImageMagick's import; openbox, when installed,
# draws the frame.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
output=${2:-$source_dir/docs/screenshot.png}
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$source_dir/tests/scripts/xvfb-lib.sh"

need_tools 1 Xvfb xdotool xwininfo xdpyinfo xprop import

make_tmp
start_xvfb 800x700x24 /dev/null || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
use_display "$xvfb_display" "$tmp/run"
if command -v openbox >/dev/null; then
    start_openbox /dev/null || echo "screenshot: openbox did not take the screen; no frame" >&2
fi

mkdir "$tmp/prog"
cp "$build/ui/pendlovka" "$tmp/prog/"
if [ -n "${TIMETABLE:-}" ]; then
    "$build/tools/pendlovka-xls" write "$tmp/prog/Praha - Beroun.xls" <"$TIMETABLE"
else
    bash "$source_dir/scripts/run" --example "$tmp/prog" "$build"
fi
fake_time_env
(cd "$tmp/prog" && exec "${fake_time[@]}" ./pendlovka) >/dev/null 2>&1 &
pids+=($!)

win=""
# shellcheck disable=SC2317 # called through wait_for
main_up() { win=$(main_window); [ -n "$win" ]; }
wait_for 15 main_up || { echo "screenshot: the main window did not appear" >&2; exit 1; }
# The first ticks fill the status line.
sleep 2.5
if [ -n "${EDIT:-}" ]; then
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+m
    sleep 1
fi

# The frame that the window manager put around the window, when there is one.
target=$win
parent=$(xwininfo -children -id "$win" | awk '/Parent window id/ { print $4 }')
root=$(xwininfo -root | awk '/Window id/ { print $4 }')
if [ -n "$parent" ] && [ "$parent" != "$root" ]; then
    target=$parent
fi
mkdir -p "$(dirname "$output")"
import -window "$target" "$output"
echo "screenshot: $output"
