#!/usr/bin/env bash
# One running program per folder, on the real Windows program from the portable zip under
# Wine: with the first program minimised into the tray, a second start from the same folder
# ends with status 0 and brings the first one's window back on screen, active.
#
#   test_wine_instance.sh WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$here/okna-lib.sh"
# shellcheck source=tests/scripts/wine-lib.sh
. "$here/wine-lib.sh"
start_wine "${1:?usage: test_wine_instance.sh WIN_BUILD_DIR LINUX_BUILD_DIR}" "${2:?}"
started=$SECONDS

unpack_zip "$tmp/prog"
start_wine_pendlovka "$tmp/prog" || fail "the main window did not come up"
first=$app

xdotool windowminimize "$win"
wait_for 10 hidden "$win" || fail "minimising did not hide the window into the tray"
(cd "$tmp/prog" && exec wine pendlovka.exe) >>"$tmp/second.log" 2>&1 &
second=$!
pids+=("$second")
wait_for 30 ended "$second" || fail "a second start on the same folder did not end"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
wait_for 10 viewable "$win" || fail "the second start did not bring the first one's window back"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]; }
wait_for 10 active || fail "the window came back but is not the active one ($(xdotool getactivewindow 2>&1))"
kill -0 "$first" 2>/dev/null || fail "the first program has gone"
echo "ok: a second start brought the first window back, active, and ended with 0 ($((SECONDS - started)) s)"
