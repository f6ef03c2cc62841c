#!/usr/bin/env bash
# The windows within the screen's available area, on the real program: Xvfb with openbox and a
# panel across the top (trayer, reserving its 24 pixels), on small screens at 100 to 200 %
# (QT_SCALE_FACTOR), and with a 16 point desktop font as KDE sets it (its kdeglobals, which
# Qt's own KDE theme reads). The main window with its frame stays inside the area, larger with
# the larger font, and the full-screen alert covers exactly that area, the panel left visible.
# SHOTS=DIR keeps a screenshot of each case in DIR.
# Usage: test_e2e_obrazovka.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
build=$(cd "${1:?usage: test_e2e_obrazovka.sh BUILD_DIR SOURCE_DIR}" && pwd)
[ -x "$build/ui/pendlovka" ] || { echo "FAIL: $build/ui/pendlovka is not built"; exit 1; }
need_tools 77 Xvfb xdotool xdpyinfo xprop xwininfo openbox trayer import
make_tmp
kPanel=24

# The program's window that is no tray icon: the tallest of its visible windows titled "Pendlovka".
big_window() {
    local w best="" h most=0
    for w in $(xdotool search --onlyvisible --pid "$app" --name '^Pendlovka$' 2>/dev/null); do
        h=$(xwininfo -id "$w" | sed -n 's/^ *Height: //p')
        [ "${h:-0}" -gt "$most" ] && { most=$h; best=$w; }
    done
    [ "$most" -gt 100 ] && echo "$best"
}
# frame_box WINDOW: "LEFT TOP RIGHT BOTTOM" of the window with its frame, the last two exclusive.
frame_box() {
    local x y w h l r t b
    x=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$1" | sed -n 's/^ *Width: //p')
    h=$(xwininfo -id "$1" | sed -n 's/^ *Height: //p')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

case_run() {
    local screen=$1 scale=$2 points=${3:-} name="$1@$2${3:+ ${3}pt}" sw sh left top right bottom alert geometry
    local -a desktop=()
    sw=${screen%x*}
    sh=${screen#*x}
    (
        pids=()
        trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
        start_xvfb "${screen}x24" "$tmp/xvfb.log" || fail "[$name] Xvfb did not start"
        use_display "$xvfb_display" "$tmp/run-$name"
        start_openbox "$tmp/openbox.log" || fail "[$name] openbox did not take the screen"
        start_trayer "$tmp/trayer.log" --edge top --align right --widthtype percent --width 100 \
            --height "$kPanel" --SetPartialStrut true --SetDockType true --transparent false ||
            fail "[$name] trayer did not come up"
        dir="$tmp/prog-$name"
        program_folder "$dir" "$build"
        timetable "$dir" "Praha - Beroun" Praha Beroun "08:00 08:40" "09:00 09:40"
        printf '[hlavní]\nřád=Praha - Beroun\nzvuk=0\ncelá obrazovka=1\npředem=10\n' >"$dir/Pendlovka.ini"
        if [ -n "$points" ]; then
            mkdir -p "$tmp/kde-$name"
            printf '[General]\nfont=DejaVu Sans,%s,-1,5,50,0,0,0,0,0\n' "$points" >"$tmp/kde-$name/kdeglobals"
            desktop=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 "XDG_CONFIG_HOME=$tmp/kde-$name")
        fi
        FAKE_TIME="2027-03-24 07:49:50" fake_time_env
        (cd "$dir" && exec env "${desktop[@]}" QT_SCALE_FACTOR="$scale" "${fake_time[@]}" ./pendlovka) >>"$tmp/pendlovka.log" 2>&1 &
        app=$!
        pids+=("$app")
        win=""
        # shellcheck disable=SC2317 # called through wait_for
        up() { win=$(big_window); [ -n "$win" ]; }
        wait_for 20 up || fail "[$name] the main window did not come up"
        # Once the window manager has framed and placed it.
        # shellcheck disable=SC2317 # called through wait_for
        inside() {
            read -r left top right bottom < <(frame_box "$win")
            [ "$left" -ge 0 ] && [ "$top" -ge "$kPanel" ] && [ "$right" -le "$sw" ] && [ "$bottom" -le "$sh" ]
        }
        wait_for 5 inside ||
            fail "[$name] the main window reaches past the available area: $left,$top to $right,$bottom"
        echo "[$name] main window with its frame: $left,$top to $right,$bottom"
        # The layout's 270 pixels, grown with the font (16 points against the layout's 9).
        [ -z "$points" ] || awk -v w=$((right - left)) -v s="$scale" -v p="$points" 'BEGIN { exit !(w >= 270 * s * p / 9 - 4) }' ||
            fail "[$name] the window did not grow with the font: $((right - left)) pixels wide"
        [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/okno-$name.png"
        # shellcheck disable=SC2317 # called through wait_for
        alert_up() { alert=$(xdotool search --onlyvisible --name '^Upozornění$' 2>/dev/null | head -n 1); [ -n "$alert" ]; }
        wait_for 30 alert_up || fail "[$name] the full-screen message did not come up"
        sleep 0.5
        geometry=$(xdotool getwindowgeometry "$alert")
        echo "[$name] the full-screen message: $(echo "$geometry" | tr '\n' ' ')"
        [[ "$geometry" == *"Position: 0,$kPanel "* && "$geometry" == *"Geometry: ${sw}x$((sh - kPanel))"* ]] ||
            fail "[$name] the full-screen message does not cover the available area"
        [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/upozorneni-$name.png"
        true
    )
}

for c in "1024x600 1" "1366x768 1" "1366x768 1.5" "1366x768 2" "1024x600 1.5" "1024x600 2" \
    "1366x768 1 16" "1366x768 1.5 16"; do
    # shellcheck disable=SC2086 # two or three words
    case_run $c
done
echo "PASS"
