#!/usr/bin/env bash
# Save-as on the real program: the proposed name of a route to "Praha hl.n." is taken as it
# stands; the dialog minimised by the window manager comes back with the program from the tray
# with the name typed in it, and saves under that name.
#
#   test_e2e_ulozit_jako.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/okna-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
timetable "$tmp/prog" "Beroun" "Beroun" "Praha" "06:00 06:40"
start_pendlovka "$tmp/prog" || fail "the main window did not come up"

click_on "Změnit"
click_on "Kam"
key ctrl+a
type_text "Praha hl.n."
click_on "Uložit jako"
expect "Beroun - Praha hl.n." a11y --window "Uložit jako" text "Název"
key Tab space
# The file names decide the order: " " sorts before ".".
expect "$(printf '%s\n' 'Beroun - Praha hl.n. *' 'Beroun')" a11y rows "jízdní řády"
[ -f "$tmp/prog/Beroun - Praha hl.n..xls" ] || fail "no file Beroun - Praha hl.n..xls: $(ls "$tmp/prog")"
echo "ok: the proposed name ending in a dot is saved as it stands"

# A name typed into the dialog, the dialog minimised by the window manager (which takes the
# main window with it), and the program brought back by a double click on its tray icon.
click_on "Změnit"
click_on "Uložit jako"
expect "Název" a11y --window "Uložit jako" focused
key ctrl+a
type_text "Praha 12:30"
dialog=$(window_of "$app" "Uložit jako")
[ -n "$dialog" ] || fail "the dialog has no window on screen"
# openbox leaves every dialog its minimise button whatever the window asks for, but no
# maximise or resize one to a window of fixed size.
actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" != *MAXIMIZE* && "$actions" != *RESIZE* ]] || fail "the dialog can be maximised or resized: $actions"
xdotool windowminimize "$dialog"
wait_for 10 hidden "$dialog" || fail "the window manager did not minimise the dialog"
wait_for 10 tray_icon_at "$app" >/dev/null || fail "no tray icon"
# shellcheck disable=SC2046 # "X Y"
click_at $(tray_icon_at "$app") 1 2
wait_for 10 viewable "$dialog" || fail "the minimised dialog did not come back with the program"
wait_for 10 viewable "$win" || fail "the main window did not come back"
expect "Praha 12:30" a11y --window "Uložit jako" text "Název"
echo "ok: the minimised dialog came back from the tray with the typed name"

click_on "Název" >/dev/null
key Tab space
wait_for 10 test -f "$tmp/prog/Praha 12:30.xls" || fail "no file Praha 12:30.xls: $(ls "$tmp/prog")"
expect "$(printf '%s\n' 'Beroun - Praha hl.n.' 'Beroun' 'Praha 12:30 *')" a11y rows "jízdní řády"
echo "ok: saved under the typed name"
