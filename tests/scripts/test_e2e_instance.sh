#!/usr/bin/env bash
# One running program per program folder, on the real program: a second start on the folder
# of a program hidden in the tray brings that program's window back and ends with status 0; a
# program on another folder runs alongside; after a program on a folder is killed, the next
# start there comes up. A middle-button double click on the tray icon brings the window back.
# A start beside a program that holds the folder but does not answer says so and ends with 1.
#
#   test_e2e_instance.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/okna-lib.sh"
start_e2e "$1"
for folder in a b; do
    program_folder "$tmp/$folder" "$build"
    timetable "$tmp/$folder" "Beroun" "Beroun" "Praha" "06:00 06:40"
done

start_pendlovka "$tmp/a" || fail "the program on folder a did not come up"
app_a=$app win_a=$win
start_pendlovka "$tmp/b" || fail "the program on folder b did not come up beside the one on a"
app_b=$app
echo "ok: programs on two folders run side by side"

xdotool windowminimize "$win_a"
wait_for 10 hidden "$win_a" || fail "minimising did not hide the window into the tray"
(cd "$tmp/a" && exec ./pendlovka) >>"$tmp/second.log" 2>&1 &
second=$!
wait_for 10 ended "$second" || { kill "$second"; fail "a second start on folder a did not end"; }
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
wait_for 10 viewable "$win_a" || fail "the second start did not bring the first one's window back"
kill -0 "$app_a" || fail "the first program on folder a has gone"
echo "ok: a second start on the same folder brought the first window back and ended with 0"

xdotool windowminimize "$win_a"
wait_for 10 hidden "$win_a" || fail "minimising did not hide the window into the tray"
wait_for 10 tray_icon_at "$app_a" >/dev/null || fail "no tray icon for the program on folder a"
# shellcheck disable=SC2046 # "X Y"
click_at $(tray_icon_at "$app_a") 2 2
wait_for 10 viewable "$win_a" || fail "a middle double click on the tray icon did not bring the window back"
echo "ok: a middle-button double click on the tray icon brought the window back"

kill -9 "$app_b"
wait "$app_b" 2>/dev/null || true
[ -e "$tmp/b/Pendlovka.lock" ] || fail "the killed program left no lock to test with"
start_pendlovka "$tmp/b" || fail "after a crash the next start on folder b did not come up"
echo "ok: the lock and the socket of a killed program do not keep the next start out"

# A program that holds its folder but does not answer (hung): a stand-in that holds the lock
# as the program does. The next start says so in Czech and ends with status 1.
program_folder "$tmp/c" "$build"
flock "$tmp/c/Pendlovka.lock" sleep 120 &
pids+=($!)
wait_for 5 test -e "$tmp/c/Pendlovka.lock" || fail "the stand-in took no lock"
(cd "$tmp/c" && exec ./pendlovka) >>"$tmp/hung.log" 2>&1 &
app=$!
pids+=("$app")
expect_seconds=20 expect_like "*neodpovídá*" a11y dump
key Return
wait_for 10 ended "$app" || fail "the start beside a hung program did not end after its message"
status=0
wait "$app" || status=$?
[ "$status" -eq 1 ] || fail "the start beside a hung program ended with status $status"
echo "ok: a start beside a program that does not answer says so and ends with 1"
