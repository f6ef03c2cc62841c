#!/usr/bin/env bash
# The frames and boxes of the real program under a window manager: the main window offers
# close and minimise but no maximise; every title is exactly its caption ("Uložit jako",
# "Chyba", "Potvrzení"), and a question's buttons read "Ano" and "Ne".
#
#   test_e2e_okna.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
program_folder "$tmp/prog" "$build"
timetable "$tmp/prog" "Praha - Beroun" Praha Beroun "06:30 07:05" "07:30 08:05"
# Before the first train, so the 06:30 one is selected (and fills the fields) at start.
FAKE_TIME="2027-03-26 05:50:00" start_pendlovka "$tmp/prog" || fail "the main window did not come up"

# What the window manager lets a person do with the frame.
actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" == *_NET_WM_ACTION_MINIMIZE* && "$actions" == *_NET_WM_ACTION_CLOSE* ]] ||
    fail "the frame cannot minimise and close: $actions"
[[ "$actions" != *MAXIMIZE* ]] || fail "the frame offers to maximise: $actions"
# Window managers that draw buttons by the Motif hints: the decorations (third field) without
# the maximise button (0x40), the functions (second field, used when flag 0x1 is set) without
# maximising (0x10).
IFS=', ' read -r -a mwm <<<"$(xprop -id "$win" _MOTIF_WM_HINTS | sed 's/.*= //')"
[ "${#mwm[@]}" -ge 3 ] || fail "the main window has no Motif hints"
(((mwm[2] & 0x40) == 0)) || fail "the Motif hints ask for a maximise button: ${mwm[*]}"
(((mwm[0] & 0x1) && (mwm[1] & 0x10) == 0)) || fail "the Motif hints allow maximising: ${mwm[*]}"
echo "ok: the main window's frame has close and minimise, no maximise"

# The title of the window that has the focus, as the window manager shows it.
shown_title() { xdotool getwindowname "$(xdotool getactivewindow)"; }

# close_shown TITLE: Alt+F4 to the window titled TITLE that has the focus, as a person closes
# it. On a loaded machine the window manager can miss a press made just as the window came
# up: one more press follows if the window is still there 3 s later.
close_shown() {
    local _try
    for _try in 1 2; do
        key alt+F4
        # shellcheck disable=SC2317 # called through wait_for
        gone() { [ "$(shown_title 2>/dev/null)" != "$1" ]; }
        wait_for 3 gone "$1" && return 0
    done
    fail "Alt+F4 did not close \"$1\""
}

click_on "Změnit"
click_on "Uložit jako"
expect "Uložit jako" shown_title
close_shown "Uložit jako"
expect "Pendlovka" shown_title

# A new connection at 9 o'clock, typed where "Změnit" leaves the focus, then the same again:
# refused.
click_on "Storno"
click_on "Změnit"
type_text 9
key alt+p
expect "09:30	07:05" selected_rows spoje
key alt+p
expect "Chyba" shown_title
expect "Tento spoj již existuje." a11y --window Chyba text "Tento spoj již existuje."
click_on OK
echo "ok: the refusal is titled Chyba"

# Closing with the unsaved connection asks as switching does; "Zrušit" keeps the program running.
close_shown Pendlovka
expect "Potvrzení" shown_title
expect_like '*push button "Uložit"*' a11y --window Potvrzení dump
expect_like '*push button "Neukládat"*' a11y --window Potvrzení dump
expect_like '*push button "Zrušit"*' a11y --window Potvrzení dump
click_on Zrušit
expect "Pendlovka" shown_title
kill -0 "$app" || fail "the program ended after the answer Zrušit"
echo "ok: titles are the captions, and the close question's buttons read Uložit, Neukládat and Zrušit"
