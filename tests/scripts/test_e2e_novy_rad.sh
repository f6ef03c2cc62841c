#!/usr/bin/env bash
# A commuter's first timetable, typed into the real program with keys and the mouse and read
# back from the window through the accessibility tree: "Nový" in an empty program folder, the
# route typed into "Odkud" and "Kam", two connections typed into the time fields with Enter
# between them and added with Alt+P, then saved with "Uložit jako" under the proposed name.
# The table shows the connections, the list shows the new timetable, and the workbook holds them.
#
#   test_e2e_novy_rad.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
start_pendlovka "$tmp/prog" || fail "the main window did not come up"

expect "" a11y rows "jízdní řády"
click_on "Nový"
expect "odjezd hodiny" a11y focused
key Return Return Return Return
expect "odjezd hodiny" a11y focused
# Two connections typed where the program leaves the focus.
for spoj in "8 5 8 43" "9 5 9 50"; do
    type_connection "$spoj"
    expect "odjezd hodiny" a11y focused
done
expect "08:05	08:43
09:05	09:50 *" a11y rows spoje
click_on "Odkud"
type_text "Praha"
click_on "Kam"
type_text "Beroun"
expect "Praha" a11y text "Odkud"

click_on "Uložit jako"
expect "Praha - Beroun" a11y --window "Uložit jako" text "Název"
key Tab space
expect "Praha - Beroun *" a11y rows "jízdní řády"
expect "Nový" a11y text "Nový"
[ "$(xls_rows "$tmp/prog/Praha - Beroun.xls")" = "08:05 08:43
09:05 09:50" ] ||
    fail "the workbook holds $(xls_rows "$tmp/prog/Praha - Beroun.xls")"
echo "ok: a timetable typed with keys is shown, listed and saved"
