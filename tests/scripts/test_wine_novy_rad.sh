#!/usr/bin/env bash
# The real Windows program from the portable zip under Wine: its window comes up counting
# down to the next train of the timetable in its folder, and a commuter's timetable typed
# with keys and clicks (a route, two connections, a note on one of them) and saved through
# "Uložit jako" under the proposed name reads back on Linux exactly as it was typed.
#
#   test_wine_novy_rad.sh WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"
# shellcheck source=tests/scripts/wine-lib.sh
. "$here/wine-lib.sh"
start_wine "${1:?usage: test_wine_novy_rad.sh WIN_BUILD_DIR LINUX_BUILD_DIR}" "${2:?}"
started=$SECONDS

unpack_zip "$tmp/prog"
timetable "$tmp/prog" "Beroun" "Beroun" "Praha" "06:00 06:40"
clock=$tmp/clock
set_clock "$clock" "@$(unix_at_local "$kQuietTime")"
FAKE_CLOCK=$clock start_wine_pendlovka "$tmp/prog" || fail "the main window did not come up"

expect_countdown
shot wine-view
echo "ok: the window shows and counts down"

# The window's layout is fixed: "Nový" (8, 8, 80x25) and the fields it shows.
click_in 48 20
type_connection "8 5 8 43"
type_connection "9 5 9 50"
click_in 135 62 # "Poznámka", for the connection just added
type_text "jen v pracovní dny"
click_in 70 238 # "Odkud"
type_text "Praha"
click_in 198 238 # "Kam"
type_text "Beroun"
shot wine-edit
click_in 135 20 # "Uložit jako"
wait_for 10 test -n "$(xdotool search --onlyvisible --name '^Uložit jako$')" || fail "the save-as dialog did not come up"
shot wine-save-as
key Tab space

saved="$tmp/prog/Praha - Beroun.xls"
wait_for 10 test -f "$saved" || fail "nothing saved: $(ls "$tmp/prog")"
got=$("$build/tools/pendlovka-xls" read "$saved")
wanted='{"notes":[[2,1,"jen v pracovní dny"]],"rows":[["Praha","Beroun"],["08:05","08:43"],["09:05","09:50"]]}'
[ "$got" = "$wanted" ] || fail "the saved timetable reads
$got
and not
$wanted"
echo "ok: the typed timetable was saved and reads on Linux as typed ($((SECONDS - started)) s)"
