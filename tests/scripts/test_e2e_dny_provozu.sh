#!/usr/bin/env bash
# The real program at three moments of the same week (libfaketime), on a timetable whose
# connections carry the days they run on: a working-day train at 06:40 ("X"), a Monday-to-
# Friday train at 07:15 ("1-5", which runs on holidays too) and a Saturday train at 09:00 ("6").
# At 06:00 it counts down to the train that runs that day:
#   - Thursday 25 March 2027, a working day: the 06:40;
#   - Good Friday 26 March 2027, a public holiday: the 07:15;
#   - Saturday 27 March 2027: the 09:00.
#
#   test_e2e_dny_provozu.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
printf '%s' '{"rows": [["Praha", "Beroun"], ["06:40", "07:20", "X"], ["07:15", "07:55", "1-5"],
    ["09:00", "09:40", "6"]], "notes": []}' | "$build/tools/pendlovka-xls" write "$tmp/prog/Praha - Beroun.xls"

# day FAKE_TIME COUNTDOWN_PATTERN ROW: starts the program at that moment, reads its status line
# and its selected row, and ends it again.
day() {
    FAKE_TIME=$1 start_pendlovka "$tmp/prog" || fail "$1: the main window did not come up"
    expect_like "Příští vlak jede za $2" a11y text "stavový řádek"
    expect_like "$3*" selected_rows spoje
    kill "$app"
    wait "$app" 2>/dev/null || true
    echo "ok: $1 counts down to the $3 train"
}

day "2027-03-25 06:00:00" "0h 39m *s" "06:40	07:20"
day "2027-03-26 06:00:00" "1h 14m *s" "07:15	07:55"
day "2027-03-27 06:00:00" "2h 59m *s" "09:00	09:40"
