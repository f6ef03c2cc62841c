#!/usr/bin/env bash
# The settings file on the real program. A Pendlovka.ini in UTF-8 with one comment line saved
# in Windows-1250 and a text colour that is no colour (-1) is read whole; a timetable whose
# name starts with a space, chosen in the list, is remembered at close and loaded again at the
# next start; a close that changes nothing leaves the file alone, and the close that writes
# keeps every line it does not set byte for byte. The end of the session (SIGTERM) with the
# window in the tray writes the settings as a close does.
#
#   test_e2e_nastaveni.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/okna-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
timetable "$tmp/prog" " Aš" " Aš" "Cheb" "06:00 06:40"
timetable "$tmp/prog" " Zlín" " Zlín" "Otrokovice" "06:00 06:40"
timetable "$tmp/prog" "Beroun" "Beroun" "Praha" "06:00 06:40"
ini="$tmp/prog/Pendlovka.ini"
# "Poznámka z Poznámkového bloku" in Windows-1250, the rest in UTF-8.
{
    printf '; Pozn\xe1mka z Pozn\xe1mkov\xe9ho bloku\n'
    printf '[hlavní]\nupozorňovat na příští vlak=1\nzvuk=0\ncelá obrazovka=1\npředem=25\nřád=Beroun\n'
    printf 'barva písma=-1\n'
} >"$ini"
cp "$ini" "$tmp/ini.before"

stop_pendlovka() {
    close_window "$win"
    wait_for 10 ended "$app" || fail "the program did not end when its window was closed"
}

start_pendlovka "$tmp/prog" || fail "the main window did not come up"
expect "25" a11y text "minut předem"
expect_like "enabled *" a11y states "zvukem"
expect "Beroun" a11y text "Odkud"
stop_pendlovka
cmp -s "$ini" "$tmp/ini.before" || fail "a close without a change rewrote the file"
echo "ok: a file with a Windows-1250 line and colour -1 is read whole and left alone"

start_pendlovka "$tmp/prog" || fail "the main window did not come up again"
click_on "jízdní řády" 1
expect " Zlín" a11y text "Odkud"
stop_pendlovka
LC_ALL=C sed 's/^řád=Beroun$/řád=" Zlín"/' "$tmp/ini.before" >"$tmp/ini.expected"
cmp -s "$ini" "$tmp/ini.expected" || fail "the file after choosing \" Zlín\":
$(cat -A "$ini")"
head -n 1 "$ini" | cmp -s - <(head -n 1 "$tmp/ini.before") || fail "the Windows-1250 line changed"
[ "$(grep -c '^\[hlavní\]' "$ini")" = 1 ] || fail "the section is there more than once"
echo "ok: the chosen timetable is written in quotes, every other line kept byte for byte"

cp "$ini" "$tmp/ini.written"
inode=$(stat -c %i "$ini")
start_pendlovka "$tmp/prog" || fail "the main window did not come up a third time"
expect " Zlín" a11y text "Odkud"
expect " Zlín" selected_rows "jízdní řády"
stop_pendlovka
if ! cmp -s "$ini" "$tmp/ini.written" || [ "$(stat -c %i "$ini")" != "$inode" ]; then
    fail "a close without a change rewrote the file"
fi
echo "ok: \" Zlín\" is loaded at the next start, and its close writes nothing"

# The session ends (logind sends SIGTERM at logout) while the window is in the tray, its normal
# state: the setting changed that day is written as a close writes it, and the folder is free
# for the next start.
start_pendlovka "$tmp/prog" || fail "the main window did not come up a fourth time"
click_on "zvukem"
expect_like "*checked*" a11y states "zvukem"
xdotool windowminimize "$win"
wait_for 10 hidden "$win" || fail "minimising did not hide the window into the tray"
kill -TERM "$app"
wait_for 10 ended "$app" || fail "the program did not end at the session's end"
grep -q '^zvuk=1' "$ini" || fail "the sound switched on was not written at the session's end:
$(cat "$ini")"
[ ! -e "$tmp/prog/Pendlovka.lock" ] || fail "the program left its lock at the session's end"
start_pendlovka "$tmp/prog" || fail "no start after the session's end"
expect_like "*checked*" a11y states "zvukem"
echo "ok: the end of the session with the window in the tray wrote the settings and freed the folder"
