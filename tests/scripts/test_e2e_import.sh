#!/usr/bin/env bash
# The official timetable imported into the real program with keys and clicks only: "Importovat…",
# the archive's path typed into the sources, the stations typed without diacritics, Enter to
# search and "Importovat". The timetable is saved as the messages say, and the program started
# again at three moments of the timetable year 2022 counts down to the train that runs that day.
#
# The pair is Ledeč n.S. -> Zruč n.S. from the yearly archive: two stopping trains,
#   Os 9206 05:40 -> 06:07, Monday to Friday except public holidays (its bitmap has no
#           weekday holidays, nor Saturdays after New Year),
#   Os 9262 06:40 -> 07:07, every day of the year.
# At 05:00 the program counts down to
#   - Wednesday 16 March 2022: the 05:40 (Os 9206 runs);
#   - Saturday 19 March 2022: the 06:40 (Os 9206 does not run on Saturdays);
#   - Wednesday 28 September 2022, a working weekday in the week but a public holiday the
#     bitmap of Os 9206 leaves out: the 06:40.
# The import is made on Monday 14 March 2022, so the period runs from that day to the last day
# of the data (9 and 10 December 2022).
#
# Then, with the program running on a clock the script moves, a reading that waits (a pipe
# held open by a writer that writes nothing) does not hold up the alert due ten minutes
# before the 05:40; "Zrušit" ends that reading at once, nothing of it is kept, the window
# counts on, the same dialog imports the other direction, and the program still ends when
# asked while the reading it let go waits on.
#
#   test_e2e_import.sh BUILD_DIR SOURCE_DIR      (PENDLOVKA_CZPTT: the folder of the messages)
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"

czptt=${PENDLOVKA_CZPTT:-$(cd "${2:-$here/../..}" && pwd)/../shared/czptt}
archive="$czptt/GVD2022-oprava_poznamek_KJR_vybranych_tras20220126.zip"
[ -f "$archive" ] || { echo "SKIP: no official timetable messages in $czptt"; exit 77; }

# The moments are Prague's local time, whatever zone the machine is in.
export TZ=Europe/Prague
start_e2e "$1"
program_folder "$tmp/prog" "$build"
# A short path to type, as a user's download folder gives.
cp "$archive" "$tmp/JR2022.zip"

dialog="Import z celostátního jízdního řádu"
name="Ledeč n.S. - Zruč n.S."
saved="$tmp/prog/$name.xls"

# in_dialog COMMAND ARGS...: the accessibility helper on the import dialog.
in_dialog() { a11y --window "$dialog" "$@"; }
# dialog_says TEXT: the dialog shows a label with that text.
dialog_says() { in_dialog text "$1" >/dev/null 2>&1; }
# click_in_dialog NAME: a click in the middle of a control of the dialog.
click_in_dialog() {
    local where
    where=$(in_dialog where "$1") || fail "no $1 in the import dialog"
    # shellcheck disable=SC2086 # "X Y"
    click_at $where
}
# shot NAME: the screen as it is now, kept in $tmp (and beside the build when SHOTS is set).
shot() {
    import -window root "$tmp/$1.png" 2>/dev/null || return 0
    if [ -n "${SHOTS:-}" ]; then cp "$tmp/$1.png" "$SHOTS/"; fi
}

# --- The import, on Monday 14 March 2022 at noon --------------------------------------------
FAKE_TIME="2022-03-14 12:00:00" start_pendlovka "$tmp/prog" || fail "the main window did not come up"
click_on "Importovat…"
expect "Zdroje" in_dialog focused
type_text "$tmp/JR2022.zip"
key Tab
# As many stations as the tool lists from the same archive.
stations=$("$build/tools/pendlovka-xls" stations "$archive" | wc -l)
wait_for 30 dialog_says "Zdroje znají $stations stanic." || fail "the stations were not read:
$(in_dialog dump 2>&1)"
expect "Odkud:" in_dialog focused
type_text "ledec n s"
key Tab
expect "Kam:" in_dialog focused
type_text "zruc n s"
shot import-stanice
# Enter in the station searches (the stations stay where they were typed).
key Return
wait_for 30 dialog_says "Nalezeno 2 spojení" || fail "the search found nothing:
$(in_dialog dump 2>&1)"
expect "ledec n s" in_dialog text "Odkud:"
expect "$name
    05:40 → 06:07   Os 9206
    06:40 → 07:07   Os 9262" in_dialog rows "Náhled"
shot import-nahled
click_in_dialog "Importovat"
expect "$name" selected_rows "jízdní řády"
expect "Ledeč n.S." a11y text "Odkud"
a11y windows | grep -qx "$dialog" && fail "the dialog stayed open after the import"

# The workbook holds the route, the two trains with their days over the period and their notes.
expect '{"notes":[[1,1,"Os 9206"],[2,1,"Os 9262"]],"rows":[["Ledeč n.S.","Zruč n.S.",""],["05:40","06:07","X; jede 14.3.2022–9.12.2022"],["06:40","07:07","jede 14.3.2022–10.12.2022"]]}' \
    "$build/tools/pendlovka-xls" read "$saved"
kill "$app"
wait "$app" 2>/dev/null || true
echo "ok: imported through the dialog and saved as $name"

# --- The countdown on the imported timetable -------------------------------------------------
# day FAKE_TIME COUNTDOWN ROW: the program started at that moment counts down to the train ROW.
day() {
    FAKE_TIME=$1 start_pendlovka "$tmp/prog" || fail "$1: the main window did not come up"
    expect "$name" selected_rows "jízdní řády"
    expect_like "Příští vlak jede za $2" a11y text "stavový řádek"
    expect_like "$3*" selected_rows spoje
    kill "$app"
    wait "$app" 2>/dev/null || true
    echo "ok: $1: $2, row $3"
}
day "2022-03-16 05:00:00" "0h 39m *s" "05:40	06:07" # a weekday: Os 9206
day "2022-03-19 05:00:00" "1h 39m *s" "06:40	07:07" # Saturday: Os 9262
day "2022-09-28 05:00:00" "1h 39m *s" "06:40	07:07" # Os 9206 does not run: Os 9262

# --- An alert on time while a reading waits ----------------------------------------------------
# A source that is a pipe whose writer holds it open and writes nothing keeps the reading
# running as long as the script likes, as a slow network share would. The writer is a process
# of its own, so that the program inherits no end of the pipe.
pipe="$tmp/zmeny.xml"
mkfifo "$pipe"
# The dialog opens on the sources it remembers from the import; the alert comes silently, over
# the whole screen, at the program's default ten minutes before the train.
grep -qx "zdroje=$tmp/JR2022.zip" "$tmp/prog/Pendlovka.ini" || fail "the sources were not remembered:
$(cat "$tmp/prog/Pendlovka.ini")"
sed -i 's/^zvuk=.*/zvuk=0/' "$tmp/prog/Pendlovka.ini"
clock="$tmp/clock"
set_clock "$clock" "2022-03-16 05:20:00"
FAKE_CLOCK=$clock start_pendlovka "$tmp/prog" || fail "the main window did not come up on the moving clock"
expect_like "Příští vlak jede za 0h 19m *s" a11y text "stavový řádek"
click_on "Importovat…"
expect "$tmp/JR2022.zip" in_dialog text "Zdroje"
wait_for 30 dialog_says "Zdroje znají $stations stanic." || fail "the remembered sources were not read"
click_in_dialog "Zdroje"
key ctrl+a
type_text "$pipe"
sleep 3600 >"$pipe" &
writer=$!
pids+=("$writer")
key Tab
wait_for 10 dialog_says "Čtou se stanice…" || fail "the pipe is not being read"
expect "Zrušit" in_dialog text "Zrušit"
shot import-cteni

# The alert is due at 05:30:00, three seconds after the clock is set (in whole seconds, so
# the program's clock may run up to one ahead); the reading goes on.
alert_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Upozornění$' 2>/dev/null | head -n1; }
alert_shown() { [ -n "$(alert_window)" ]; }
alert_gone() { ! alert_shown; }
set_clock "$clock" "2022-03-16 05:29:57"
set_at=$(date +%s%3N)
wait_for 15 alert_shown || fail "no alert while the import reads"
late=$(($(date +%s%3N) - set_at - 3000))
echo "the alert window came $late ms after its moment"
{ [ "$late" -ge -1000 ] && [ "$late" -le 5000 ]; } || fail "the alert came $late ms after its moment, not on time"
shot import-upozorneni
dump=$(a11y --window "Upozornění" dump 2>&1 || true)
[[ "$dump" == *"za 10 minut"* ]] || fail "the alert does not say the ten minutes:
$dump"
dialog_says "Čtou se stanice…" || fail "the reading ended with the alert"
wait_for 15 alert_gone || fail "the alert window stayed"
echo "ok: the alert came on time while a reading was running"

# --- "Zrušit" while the reading waits -----------------------------------------------------------
# The click ends the waiting at once: the dialog is ready for another question, nothing is
# remembered or written, and the window counts on.
click_in_dialog "Zrušit"
wait_for 5 dialog_says "Čtení bylo zrušeno." || fail "Zrušit did not stop the reading:
$(in_dialog dump 2>&1)"
shot import-zruseno
in_dialog text "Zrušit" >/dev/null 2>&1 && fail "Zrušit is still offered after the reading stopped"
[[ "$(in_dialog states "Vyhledat")" == *enabled* ]] || fail "Vyhledat is not offered again"
grep -qx "zdroje=$tmp/JR2022.zip" "$tmp/prog/Pendlovka.ini" || fail "the stopped source was remembered"
[ "$(ls "$tmp/prog"/*.xls)" = "$saved" ] || fail "the folder holds $(ls "$tmp/prog")"
countdown=$(a11y text "stavový řádek")
counted_on() { [ "$(a11y text "stavový řádek")" != "$countdown" ]; }
wait_for 5 counted_on || fail "the countdown stopped at $countdown"

# The same dialog imports again: the archive typed back, the other direction asked.
click_in_dialog "Zdroje"
key ctrl+a
type_text "$tmp/JR2022.zip"
key Tab
wait_for 30 dialog_says "Zdroje znají $stations stanic." || fail "the sources were not read after Zrušit:
$(in_dialog dump 2>&1)"
expect "Odkud:" in_dialog focused
type_text "zruc n s"
key Tab
type_text "ledec n s"
click_in_dialog "Vyhledat"
back=$("$build/tools/pendlovka-xls" import "$archive" --from "Zruč n.S." --to "Ledeč n.S." --od 2022-03-16)
count=$(/usr/bin/python3 -c 'import json, sys; print(len(json.loads(sys.argv[1])["rows"]) - 1)' "$back")
wait_for 30 dialog_says "Nalezeno $count spojení" || fail "the search after Zrušit found no $count connections:
$(in_dialog dump 2>&1)"
# The preview leaves the focus on "Importovat", and Enter imports.
expect "Importovat" in_dialog focused
key Return
expect "Zruč n.S. - Ledeč n.S." selected_rows "jízdní řády"
expect "$back" "$build/tools/pendlovka-xls" read "$tmp/prog/Zruč n.S. - Ledeč n.S..xls"
echo "ok: Zrušit stopped the waiting reading and the dialog imported again ($count connections back)"

# The program ends when asked, though the reading it let go still waits on the pipe.
kill "$app"
# shellcheck disable=SC2317 # called through wait_for
app_ended() { [[ "$(ps -o stat= -p "$app" 2>/dev/null || true)" == @(|Z*) ]]; }
wait_for 10 app_ended || fail "the program did not end while a reading it let go was waiting"
kill "$writer"
echo "ok: the program ended with the reading still waiting"
