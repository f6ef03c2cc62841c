#!/usr/bin/env bash
# The end of the Windows session (logoff, shutdown) on the real program from the portable zip
# under Wine: with the window in the tray, its normal state, `wineboot -e` ends the session as
# Windows does (WM_QUERYENDSESSION, WM_ENDSESSION); the setting changed that day is written as
# a close writes it, the program ends, and the next start comes up on the folder.
#
#   test_wine_relace.sh WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$here/okna-lib.sh"
# shellcheck source=tests/scripts/wine-lib.sh
. "$here/wine-lib.sh"
start_wine "${1:?usage: test_wine_relace.sh WIN_BUILD_DIR LINUX_BUILD_DIR}" "${2:?}"
started=$SECONDS

unpack_zip "$tmp/prog"
ini=$tmp/prog/Pendlovka.ini
printf '[hlavní]\nzvuk=1\n' >"$ini"
start_wine_pendlovka "$tmp/prog" || fail "the main window did not come up"
first=$app
# "zvukem" switched off with the mouse.
click_in 16 95
xdotool windowminimize "$win"
wait_for 10 hidden "$win" || fail "minimising did not hide the window into the tray"
grep -q '^zvuk=1' "$ini" || fail "the setting was written before the session ended: $(cat "$ini")"

wineboot -e >"$tmp/wineboot.log" 2>&1 || fail "wineboot -e ended with status $?"
wait_for 20 ended "$first" || fail "the program did not end with the session"
grep -q '^zvuk=0' "$ini" || fail "the sound switched off was not written at the session's end: $(cat "$ini")"
echo "ok: the session's end with the window in the tray wrote the settings ($((SECONDS - started)) s)"

start_wine_pendlovka "$tmp/prog" || fail "no start on the folder after the session's end"
second=$app
# A crash ("End task", a kill): its lock cannot keep the next start out.
kill -9 "$second"
wait_for 10 ended "$second" || fail "the program did not die"
start_wine_pendlovka "$tmp/prog" || fail "no start on the folder after the program was killed"
echo "ok: the folder is free after the session's end and after a kill ($((SECONDS - started)) s)"
