#!/usr/bin/env bash
# The departure alert of the real program under Xvfb, with a window manager (openbox, for the
# minimise) and a tray host (trayer). A timetable whose next train leaves a minute and a bit
# after start, lead time 1, the program minimised into the tray; then at the alert moment:
#   - "celá obrazovka" 1: the main window is mapped again and the full-screen window
#     "Upozornění" covers the screen, and hides itself about five seconds later;
#   - "celá obrazovka" 0: the main window is mapped again and Qt's balloon comes up at the
#     tray icon. With an XEmbed tray and no notification service on the bus, Qt draws the
#     balloon itself as a small top-level window beside the icon: the test sees that window
#     appear, where it stands, and that it goes after its 10 s; it cannot read its text.
# The two cases run side by side on two X servers, so the whole test waits one alert.
# Usage: test_smoke_upozorneni.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=${1:?usage: test_smoke_upozorneni.sh BUILD_DIR SOURCE_DIR}
program="$build/ui/pendlovka"
tool="$build/tools/pendlovka-xls"
sound="$build/ui/Budík.wav"
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
# shellcheck disable=SC2034 # read by wait_for
poll_interval=0.2

# Exit 77 (skipped) only when one of the X tools is not installed.
need_tools 77 Xvfb xdotool xdpyinfo xprop xwininfo trayer openbox
for f in "$program" "$tool"; do
    [ -x "$f" ] || { echo "FAIL: $f was not built" >&2; exit 1; }
done

# The X servers, then the two cases, in $pids: ended in the reverse order.
make_tmp

# --- When the alert comes --------------------------------------------------------------
# The alert fires at second 0 of the minute before the departure. That moment must leave
# time to start everything (at least 40 s) and come within 90 s.
now=$(date +%s)
second=$((now % 60))
if [ "$second" -gt 20 ] && [ "$second" -lt 30 ]; then
    sleep $((30 - second))
    now=$(date +%s)
fi
alert=$(((now + 40 + 59) / 60 * 60))
departure=$((alert + 60))
odjezd=$(date -d "@$departure" +%H:%M)
prijezd=$(date -d "@$((departure + 1800))" +%H:%M)
echo "now $(date -d "@$now" +%T), alert at $(date -d "@$alert" +%T), train at $odjezd"

# Milliseconds since the epoch.
now_ms() { date +%s%3N; }

# --- One case: program folder, X server, window manager, tray, program ----------------
# Says what it sees and why it fails on its output; writes "ok" into $dir/result when all holds.
scenario() {
    local name=$1 cela=$2
    local dir="$tmp/$name"
    local failures=0
    # Not local: the exit trap of this case's subshell reads it after the function returned.
    pids=()
    # shellcheck disable=SC2154 # p is the trap's own loop variable
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
    trap 'exit 1' TERM INT
    fail() {
        echo "FAIL [$name]: $*"
        failures=$((failures + 1))
    }

    cp "$program" "$build/ui/pendlovka-zvuk.so" "$build/ui/pendlovka-spojeni.so" "$dir/program/"
    [ -f "$sound" ] && cp "$sound" "$dir/program/"
    printf '{"rows": [["Praha", "Beroun"], ["%s", "%s"]], "notes": []}' "$odjezd" "$prijezd" |
        "$tool" write "$dir/program/Praha - Beroun.xls"
    printf '[hlavní]\nřád=Praha - Beroun\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=%s\npředem=1\n' \
        "$cela" >"$dir/program/Pendlovka.ini"

    [ -s "$dir/display" ] || { fail "Xvfb did not start"; return; }
    # No session bus: the icon goes to the X tray that trayer hosts, and Qt draws the balloon.
    use_display ":$(head -n 1 "$dir/display")" "$dir/run"
    wait_for 10 xdpyinfo >/dev/null 2>&1 || { fail "Xvfb does not answer on $DISPLAY"; return; }

    # The window manager carries out the minimise request, as for a click on the button.
    start_openbox "$dir/openbox.log" || { fail "openbox did not take the screen on $DISPLAY"; return; }
    start_trayer "$dir/trayer.log" --edge bottom --align right --widthtype pixel --width 80 --heighttype pixel \
        --height 24 || { fail "trayer did not come up"; return; }

    (cd "$dir/program" && exec ./pendlovka) >"$dir/pendlovka.log" 2>&1 &
    local app=$!
    pids+=("$app")

    local main=""
    find_main() { main=$(xdotool search --onlyvisible --name '^Pendlovka$' | head -n1); [ -n "$main" ]; }
    wait_for 20 find_main || { fail "the main window did not come up"; return; }
    echo "[$name] main window $main is up"

    # Into the tray.
    sleep 1
    xdotool windowminimize "$main"
    main_visible() { xdotool search --onlyvisible --name '^Pendlovka$' | grep -qx "$main"; }
    main_hidden() { ! main_visible; }
    wait_for 10 main_hidden || { fail "the main window did not go into the tray"; return; }
    echo "[$name] main window minimised into the tray"

    # The program's own top-level windows carry its process id; the window manager's frames do not.
    program_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort; }
    local before
    before=$(program_windows)
    if [ "$(date +%s)" -ge $((alert - 1)) ]; then
        fail "setting up took past the alert moment"
        return
    fi

    alert_window() { xdotool search --onlyvisible --name '^Upozorn' | head -n1; }
    new_windows() {
        comm -13 <(echo "$before") <(program_windows) | grep -vx "$main" || true
    }
    local seen="" at=""
    look() {
        if [ "$cela" = 1 ]; then seen=$(alert_window); else seen=$(new_windows | head -n1); fi
        [ -n "$seen" ]
    }
    wait_for $((alert - $(date +%s) + 15)) look || { fail "no alert within 15 s of $(date -d "@$alert" +%T)"; return; }
    at=$(now_ms)
    echo "[$name] window $seen came up $((at - alert * 1000)) ms after the alert moment"
    [ $((at - alert * 1000)) -le 3000 ] || fail "the alert came $((at - alert * 1000)) ms late"
    # The main window is back from the tray no later than the alert window or the balloon.
    main_visible || fail "the main window is not mapped when the alert shows"

    local geometry gone shown
    geometry=$(xdotool getwindowgeometry "$seen" | tr '\n' ' ')
    echo "[$name] $geometry"
    seen_gone() { ! program_windows | grep -qx "$seen"; }
    if [ "$cela" = 1 ]; then
        [[ "$geometry" == *"Position: 0,0 "*"Geometry: 1280x800"* ]] ||
            fail "the alert window does not cover the 1280x800 screen"
        wait_for 15 seen_gone || fail "the alert window was still shown 15 s later"
        gone=$(now_ms)
        shown=$((gone - at))
        echo "[$name] alert window hidden after $shown ms"
        [ "$shown" -ge 4000 ] && [ "$shown" -le 6500 ] || fail "the alert window hid after $shown ms, not 5000"
        main_visible || fail "the main window is not shown after the alert window hid"
    else
        [ -z "$(alert_window)" ] || fail "the full-screen window came up with the option off"
        # A small window standing above the tray icon at the bottom right of the screen.
        local x y w h
        read -r x y < <(xdotool getwindowgeometry "$seen" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
        read -r w h < <(xdotool getwindowgeometry "$seen" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
        [ "$w" -lt 640 ] && [ "$h" -lt 200 ] || fail "the new window is not a balloon (${w}x${h})"
        [ $((x + w)) -gt 900 ] && [ $((y + h)) -gt 600 ] || fail "the balloon is not at the tray icon (${x},${y})"
        wait_for 15 seen_gone || fail "the balloon was still shown 15 s later"
        gone=$(now_ms)
        shown=$((gone - at))
        echo "[$name] balloon hidden after $shown ms"
        [ "$shown" -ge 9000 ] && [ "$shown" -le 11500 ] || fail "the balloon hid after $shown ms, not 10000"
    fi

    kill -0 "$app" 2>/dev/null || fail "the program is no longer running"
    [ "$failures" -eq 0 ] && echo ok >"$dir/result"
}

# Each case's server is started here, one after the other; the case reads its display number
# from $dir/display.
for name in cela bublina; do
    mkdir -p "$tmp/$name/program"
    if start_xvfb 1280x800x24 "$tmp/$name/xvfb.log"; then
        echo "${xvfb_display#:}" >"$tmp/$name/display"
    fi
done

scenario cela 1 >"$tmp/cela.out" 2>&1 &
cases=("$!")
scenario bublina 0 >"$tmp/bublina.out" 2>&1 &
cases+=("$!")
pids+=("${cases[@]}")
wait "${cases[@]}" || true

status=0
for name in cela bublina; do
    cat "$tmp/$name.out"
    if [ "$(cat "$tmp/$name/result" 2>/dev/null)" != ok ]; then
        status=1
        for log in "$tmp/$name"/*.log; do
            echo "--- $(basename "$log") [$name] ---"
            cat "$log"
        done
    fi
done
[ "$status" -eq 0 ] && echo "test_smoke_upozorneni: both cases passed"
exit "$status"
