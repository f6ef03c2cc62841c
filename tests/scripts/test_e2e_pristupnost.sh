#!/usr/bin/env bash
# The main window as a screen reader reads it, on the real program under Xvfb with openbox,
# trayer and the accessibility bus: the window is a frame and the save-as dialog a dialog; the
# table's columns are named; the lead-time sentence and the full-screen option are named
# without the spaces and the dash that lay them out; the note and the days of the row picked
# with the keyboard are the table's description, read without the mouse's hint.
# Usage: test_e2e_pristupnost.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "${1:?usage: test_e2e_pristupnost.sh BUILD_DIR SOURCE_DIR}"
export XDG_CONFIG_HOME="$tmp/config"
program_folder "$tmp/prog" "$build"
# Wednesday noon: the first train runs on Saturdays only.
printf '{"rows": [["Praha", "Beroun"], ["12:30", "13:10", "6"], ["13:30", "14:10"], ["14:30", "15:10"]],
  "notes": [[3, 1, "jede přes Řevnice"]]}' | "$build/tools/pendlovka-xls" write "$tmp/prog/Praha - Beroun.xls"
start_pendlovka "$tmp/prog" || fail "the main window did not come up"

expect "frame	Pendlovka" a11y roles
expect "Odjezd	Příjezd	Jede" a11y headers spoje
expect "Upozorňovat: minut předem" a11y text "Upozorňovat: minut předem"
expect "přes celou obrazovku" a11y text "přes celou obrazovku"

# Keyboard only: Tab into the table, then the arrow keys (which pick the train, as they do).
for _ in $(seq 12); do
    [ "$(a11y focused 2>/dev/null)" = spoje ] && break
    key Tab
done
[ "$(a11y focused)" = spoje ] || fail "Tab does not reach the table"
expect "13:30	14:10	" selected_rows spoje
expect "" a11y description spoje
key Down
expect "14:30	15:10	" selected_rows spoje
expect "jede přes Řevnice" a11y description spoje
key Up Up
expect "12:30	13:10	6" selected_rows spoje
expect_like "Jede v*sobot*" a11y description spoje

# "Spouštět po přihlášení" is in the window's own menu too (without a tray the only one): the menu key, then
# the arrow and Enter.
key Menu
key Down Return
# shellcheck disable=SC2317 # called through wait_for
autostart() { [ -f "$XDG_CONFIG_HOME/autostart/io.github.pendlovka.Pendlovka.desktop" ]; }
wait_for 5 autostart || fail "the window's menu did not switch the start at login on"

# The save-as dialog is a dialog.
click_on "Změnit"
click_on "Uložit jako"
expect "frame	Pendlovka
dialog	Uložit jako" a11y roles
key Escape
echo "PASS"
