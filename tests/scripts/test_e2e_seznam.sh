#!/usr/bin/env bash
# The list of timetables on the real program: names in Czech alphabetical order, and whatever
# the mouse does on the list (a right or a middle click, a drag, a press released outside), the
# selected entry is the timetable on screen, so "Smazat" deletes the one the user sees.
#
#   test_e2e_seznam.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/okna-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
for name in Zdice Ústí úvaly Čáslav Řevnice Cheb hranice Beroun; do
    timetable "$tmp/prog" "$name" "$name" "Praha" "06:00 06:40" "07:00 07:40"
done
start_pendlovka "$tmp/prog" || fail "the main window did not come up"

expect "$(printf '%s\n' 'Beroun *' Čáslav hranice Cheb Řevnice Ústí úvaly Zdice)" a11y rows "jízdní řády"
echo "ok: the list is in Czech alphabetical order"

# Each gesture on another entry loads it: the route fields show its route. (The list shows
# its first five entries.)
click_on "jízdní řády" 4 --button 3
expect "Řevnice" a11y text "Odkud"
expect "Řevnice" selected_rows "jízdní řády"
click_on "jízdní řády" 2 --button 2
expect "hranice" a11y text "Odkud"
drag_on "jízdní řády" 3 1
expect "Čáslav" a11y text "Odkud"
expect "Čáslav" selected_rows "jízdní řády"
# Pressed on Cheb, released over the table below the list.
from=$(a11y where "jízdní řády" 3)
outside=$(a11y where spoje 0)
# shellcheck disable=SC2086 # "X Y"
xdotool mousemove --sync $from mousedown 1 sleep 0.2 mousemove --sync $outside sleep 0.2 mouseup 1
expect "Cheb" a11y text "Odkud"
expect "Cheb" selected_rows "jízdní řády"
echo "ok: right click, middle click, drag and a press released outside each load the entry"

# "Smazat" deletes the timetable on screen, after the question.
click_on "Smazat"
wait_for 10 a11y press Ano >/dev/null 2>&1 || wait_for 5 a11y press Yes >/dev/null 2>&1 || fail "no question to answer"
wait_for 10 test ! -e "$tmp/prog/Cheb.xls" || fail "Cheb.xls was not deleted"
for name in Zdice Ústí úvaly Čáslav Řevnice hranice Beroun; do
    [ -f "$tmp/prog/$name.xls" ] || fail "$name.xls was deleted instead of the timetable on screen"
done
expect "Řevnice" a11y text "Odkud"
echo "ok: \"Smazat\" deleted the timetable on screen"
