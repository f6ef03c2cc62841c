#!/usr/bin/env bash
# Takes the README's picture of the main window: runs the built program on a virtual X display,
# in a temporary program folder holding the example timetable, and saves the window with its
# frame as a PNG.
#
#   tools/screenshot.sh [BUILD_DIR] [OUTPUT]     (defaults: build, docs/screenshot.png)
#
# Needs Xvfb, xdotool, xwininfo and ImageMagick's import; openbox, when installed, draws the frame.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
output=${2:-$source_dir/docs/screenshot.png}

for tool in Xvfb xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is not installed" >&2; exit 1; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
for ((i = 0; i < 150; i++)); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
fi

mkdir "$tmp/prog"
cp "$build/ui/pendlovka" "$tmp/prog/"
bash "$source_dir/scripts/run" --example "$tmp/prog" "$build"
(cd "$tmp/prog" && exec ./pendlovka) >/dev/null 2>&1 &
pids+=($!)

win=""
for ((i = 0; i < 150; i++)); do
    for w in $(xdotool search --onlyvisible --name '^Pendlovka$' 2>/dev/null); do
        [[ "$(xdotool getwindowgeometry "$w" 2>/dev/null)" == *'Geometry: 270x505'* ]] && win=$w
    done
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "screenshot: the main window did not appear" >&2; exit 1; }
# The first ticks fill the status line.
sleep 2.5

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
