#!/usr/bin/env bash
# The real program at a chosen time of day (libfaketime): started at 05:50 on the example
# timetable (a train at 05:35 and 06:05), it counts down to the 06:05 train, whose row is
# selected; a left click on the 05:35 row picks that train, and the count goes to it (tomorrow);
# a right or middle click on another row leaves the pick and its row selected.
#
#   test_e2e_odpocet.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

source_dir=$(cd "$2" && pwd)
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
bash "$source_dir/scripts/run" --example "$tmp/prog" "$build"
FAKE_TIME="2027-03-26 05:50:00" start_pendlovka "$tmp/prog" || fail "the main window did not come up"

expect_like "Příští vlak jede za 0h 1[45]m *s" a11y text "stavový řádek"
expect "06:05	06:43" selected_rows spoje
click_on spoje 11
expect "05:35	06:13" selected_rows spoje
expect_like "Vybraný vlak jede za 23h 4[45]m *s" a11y text "stavový řádek"
# Right and middle clicks leave the picked train selected.
click_on spoje 10 --button 3
click_on spoje 9 --button 2
expect "05:35	06:13" selected_rows spoje
# The states are sorted: without "checked" first, the box is unchecked.
expect_like "enabled *" a11y states "na příští vlak"
echo "ok: the countdown runs at the faked time, and a click picks a train"
