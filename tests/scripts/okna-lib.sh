# Window-manager pieces of the end-to-end scripts beyond xvfb-lib.sh: whether a window is on
# screen, the program's tray icon, and closing the main window the way a person does.
# Sourced after xvfb-lib.sh, never run:
#   . "$(dirname "${BASH_SOURCE[0]}")/okna-lib.sh"
# shellcheck shell=bash

# viewable WIN / hidden WIN: whether the X window is mapped on screen.
viewable() { [[ "$(xwininfo -id "$1" 2>/dev/null)" == *'Map State: IsViewable'* ]]; }
hidden() { ! viewable "$1"; }

# tray_icon_at PID: "X Y", the middle of the tray icon of the program with that process id
# (its icon window bears the title Pendlovka too, but is icon-sized).
tray_icon_at() {
    local w info
    for w in $(xdotool search --pid "$1" --name '^Pendlovka$' 2>/dev/null); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        [[ "$info" == *'Map State: IsViewable'* ]] || continue
        awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 }
             /Height:/ { h = $2 } END { if (w > 64 || h > 64) exit 1; print x + int(w / 2), y + int(h / 2) }' \
            <<<"$info" && return 0
    done
    return 1
}

# window_of PID TITLE: the id of that program's window with the title, when one is mapped.
# Without --all xdotool joins the conditions with "or" and gives any window of the process.
window_of() { xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n 1; }

# close_window WIN: Alt+F4 on the window, as the window manager closes it.
close_window() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key alt+F4
}

# ended PID: the process has exited.
ended() { ! kill -0 "$1" 2>/dev/null; }
