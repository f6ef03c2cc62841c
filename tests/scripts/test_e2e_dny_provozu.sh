#!/usr/bin/env bash
# The real program at three moments of the same week (libfaketime), on a timetable whose
# connections carry the days they run on: a working-day train at 06:40 ("X"), a Monday-to-
# Friday train at 07:15 ("1-5", which runs on holidays too) and a Saturday train at 09:00 ("6").
# At 06:00 it counts down to the train that runs that day:
#   - Thursday 25 March 2027, a working day: the 06:40;
#   - Good Friday 26 March 2027, a public holiday: the 07:15;
#   - Saturday 27 March 2027: the 09:00.
# Then a timetable whose connections carry dated clauses, over the timetable year from
# 13 December 2026 to 11 December 2027: a weekday train at 06:40 that does not run over
# Christmas, a Saturday train at 09:00 that also runs on Sunday 27 December, and a Sunday and
# holiday train at 11:00 that does not run that Sunday; each moment counts down to the train
# that runs, and after the period the status line says that none does.
#
#   test_e2e_dny_provozu.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
printf '%s' '{"rows": [["Praha", "Beroun"], ["06:40", "07:20", "X"], ["07:15", "07:55", "1-5"],
    ["09:00", "09:40", "6"]], "notes": []}' | "$build/tools/pendlovka-xls" write "$tmp/prog/Praha - Beroun.xls"

# status FAKE_TIME STATUS_PATTERN ROW: starts the program at that moment, reads its status
# line and its selected row, and ends it again.
status() {
    FAKE_TIME=$1 start_pendlovka "$tmp/prog" || fail "$1: the main window did not come up"
    expect_like "$2" a11y text "stavový řádek"
    expect_like "$3*" selected_rows spoje
    kill "$app"
    wait "$app" 2>/dev/null || true
    echo "ok: $1: $2, row $3"
}

# day FAKE_TIME COUNTDOWN_PATTERN ROW: the program at that moment counts down to the train ROW.
day() { status "$1" "Příští vlak jede za $2" "$3"; }

day "2027-03-25 06:00:00" "0h 39m *s" "06:40	07:20"
day "2027-03-26 06:00:00" "1h 14m *s" "07:15	07:55"
day "2027-03-27 06:00:00" "2h 59m *s" "09:00	09:40"

# The moments are Prague's local time, summer time included, whatever zone the machine is in.
export TZ=Europe/Prague
obdobi="jede 13.12.2026–11.12.2027"
printf '%s' '{"rows": [["Praha", "Beroun"],
    ["06:40", "07:20", "1-5; '"$obdobi"'; nejede 24.12.2026–1.1.2027"],
    ["09:00", "09:40", "6; '"$obdobi"'; jede také 27.12.2026"],
    ["11:00", "11:40", "+; '"$obdobi"'; nejede 27.12.2026"]], "notes": []}' |
    "$build/tools/pendlovka-xls" write "$tmp/prog/Praha - Beroun.xls"

day "2026-12-23 06:00:00" "0h 39m *s" "06:40	07:20"   # the last weekday before Christmas
day "2026-12-24 06:00:00" "4h 59m *s" "11:00	11:40"   # nejede, and the holiday train
day "2026-12-27 06:00:00" "2h 59m *s" "09:00	09:40"   # jede také on a Sunday, nejede the other
day "2027-01-01 06:00:00" "4h 59m *s" "11:00	11:40"   # a holiday inside nejede
day "2026-12-12 06:00:00" "1 d 4 h 59 m" "11:00	11:40"  # the day before the period starts (days ahead in days)
day "2027-03-27 23:00:00" "10h 59m *s" "11:00	11:40"  # the night summer time starts
day "2027-10-30 23:00:00" "12h 59m *s" "11:00	11:40"  # the night summer time ends
status "2027-12-12 06:00:00" "Žádný spoj už nejede" "06:40	07:20" # the day after the period
