#!/usr/bin/env bash
# The program as a user installs it: `cmake --install` into a temporary prefix puts the two
# programs, the desktop entry, the icons, the AppStream metadata, the alarm sound and the
# manual page in their places, and the desktop entry and the metadata pass their validators.
# Then the installed program runs twice under Xvfb with HOME an empty temporary folder and
# the XDG folder variables unset:
#   - first start: it makes ~/.local/share/pendlovka/, writes no timetable there and lists
#     nothing; "Nový", typed with the keyboard, and "Uložit jako" store a timetable there;
#     closing with that one timetable and no option changed writes no settings;
#   - with a second timetable placed in ~/.local/share/pendlovka/: it lists both, and its
#     close writes ~/.config/pendlovka/Pendlovka.ini.
# Nothing in the prefix is newer than the install. The list is read through the
# accessibility tree (AT-SPI, /usr/bin/python3 with pyatspi).
#
#   test_smoke_install.sh BUILD_DIR SOURCE_DIR
#
# Exit 77 (skipped) only when a tool it needs is not installed.
set -euo pipefail

build=$(cd "$1" && pwd)
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"

need_tools 77 cmake desktop-file-validate appstreamcli Xvfb xdotool xdpyinfo xprop openbox dbus-launch dbus-send file
python=/usr/bin/python3
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: $python has no pyatspi (Debian package python3-pyatspi)"
    exit 77
fi
spi_launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$spi_launcher" ] || { echo "SKIP: $spi_launcher is not installed (at-spi2-core)"; exit 77; }

make_tmp

id=$(sed -n 's/^PENDLOVKA_APP_ID:STRING=//p' "$build/CMakeCache.txt")
[ -n "$id" ] || fail "no PENDLOVKA_APP_ID in $build/CMakeCache.txt"

# --- The install -------------------------------------------------------------------------
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "cmake --install failed"
stamp="$tmp/installed"
touch "$stamp"

for f in bin/pendlovka bin/pendlovka-xls; do
    [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/man/man1/pendlovka-xls.1; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -d "$prefix/share/pendlovka" ] || fail "share/pendlovka/ is not installed"
if [ -f "$build/ui/Budík.wav" ]; then
    [ -f "$prefix/share/pendlovka/Budík.wav" ] || fail "the alarm sound is not in share/pendlovka/"
fi
for modul in pendlovka-zvuk.so pendlovka-spojeni.so; do
    [ -n "$(find "$prefix/lib" -path "*/pendlovka/$modul")" ] || fail "$modul is not installed in lib/.../pendlovka/"
done
for n in 16 32 48 128 256; do
    icon="$prefix/share/icons/hicolor/${n}x$n/apps/$id.png"
    [[ "$(file -b "$icon" 2>&1)" == "PNG image data, $n x $n,"* ]] || fail "no $n px PNG icon at $icon"
done
entry="$prefix/share/applications/$id.desktop"
for line in "Exec=pendlovka" "Icon=$id" "Categories=Utility;Clock;" "Type=Application"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
desktop-file-validate "$entry" >"$tmp/desktop-file-validate.log" 2>&1 || fail "desktop-file-validate refused $entry"
[ -s "$tmp/desktop-file-validate.log" ] && fail "desktop-file-validate: $(cat "$tmp/desktop-file-validate.log")"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/appstreamcli.log" 2>&1 ||
    fail "appstreamcli validate refused the metadata"
echo "ok: the install holds the programs, the desktop entry, the icons, the metadata, the sound and the manual page"

# --- The installed program under Xvfb, in an empty home ---------------------------------
start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
use_display "$xvfb_display" "$tmp/run"
start_openbox "$tmp/openbox.log" || fail "openbox did not take the screen"
start_a11y_bus "$tmp" || fail "the session bus did not start"
# The program asks the session bus for the accessibility bus as it starts: that bus is up first.
a11y_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 15 a11y_bus || fail "the accessibility bus did not come up"

home="$tmp/home"
mkdir "$home" "$tmp/cwd"
data="$home/.local/share/pendlovka"
ini="$home/.config/pendlovka/Pendlovka.ini"

# names ROLE: the names of the children of the first node of that AT-SPI role (LIST: the list
# of timetables, TABLE: the cells of the table) in the program's accessibility tree, one a
# line; fails while the program is not on the bus yet.
names() {
    "$python" - "$1" <<'PY'
import sys, pyatspi
role = getattr(pyatspi, "ROLE_" + sys.argv[1])
def walk(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == role:
        return node
    for i in range(node.childCount):
        found = walk(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name.lower() == "pendlovka":
        node = walk(app)
        if node is not None:
            for i in range(node.childCount):
                print(node.getChildAtIndex(i).name)
            sys.exit(0)
sys.exit(1)
PY
}
list_names() { names LIST; }

on_bus() { list_names >/dev/null 2>&1; }

# run_installed NAME: starts the installed program from an empty current folder in the empty
# home with no XDG folder variables (the runtime folder stays: it is not where files are kept).
run_installed() {
    (
        cd "$tmp/cwd"
        unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_DATA_DIRS XDG_CONFIG_DIRS XDG_CACHE_HOME XDG_STATE_HOME
        FAKE_TIME=$kQuietTime fake_time_env
        HOME="$home" PENDLOVKA_TRACE=1 exec "${fake_time[@]}" "$prefix/bin/pendlovka"
    ) >"$tmp/$1.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 30 found_main || fail "$1: no main window titled Pendlovka appeared"
    win=$(main_window)
    wait_for 20 on_bus || fail "$1: the program's list is not in the accessibility tree"
}

# close_installed NAME: closes the main window as a user does (Alt+F4) and waits for the end.
close_installed() {
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
    exited() { ! kill -0 "$app" 2>/dev/null; }
    wait_for 15 exited || fail "$1: Alt+F4 did not end the program"
    local status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "$1: the program ended with status $status"
}

run_installed first-start
# The start-up trace says when each module is loaded.
modules_loaded() {
    grep -q "pendlovka-zvuk.so loaded" "$tmp/first-start.log" &&
        grep -q "pendlovka-spojeni.so loaded" "$tmp/first-start.log"
}
wait_for 10 modules_loaded || fail "the installed program did not load its modules: $(cat "$tmp/first-start.log")"
[ -d "$data" ] || fail "the first start did not make $data"
[ -z "$(ls -A "$data")" ] || fail "the first start wrote into $data: $(ls -A "$data")"
listed=$(list_names)
[ -z "$listed" ] || fail "the first start lists timetables: $listed"
echo "ok: the first start loaded its modules, made $data, wrote no timetable there and listed none"

# "Nový" with the keyboard: a connection 07:05-07:40 (Enter moves between the fields, Alt+P
# adds it), the route by Shift+Tab from the departure hours, then "Uložit jako" and its
# "Uložit" with the proposed name.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key --delay 60 alt+n ctrl+a 7 Return ctrl+a 5 Return ctrl+a 7 Return ctrl+a 4 0 Return alt+p
# The button pressed by its access key clicks a moment later and puts the focus back.
added() { [[ "$(names TABLE 2>/dev/null)" == *07:40* ]]; }
wait_for 10 added || fail "Alt+P added no connection; the table holds: $(names TABLE | tr '\n' ' ')"
xdotool key --delay 60 shift+Tab
xdotool type --delay 40 Beroun
xdotool key --delay 60 shift+Tab
xdotool type --delay 40 Praha
xdotool key alt+j
dialog_open() { xdotool search --onlyvisible --name '^Uložit jako' >/dev/null 2>&1; }
wait_for 10 dialog_open || fail "\"Uložit jako\" opened no dialog"
xdotool key --delay 60 Tab space
saved="$data/Praha - Beroun.xls"
wait_for 10 test -f "$saved" || fail "the new timetable was not saved as $saved: $(ls -A "$data")"
got=$("$prefix/bin/pendlovka-xls" read "$saved")
[ "$got" = '{"notes":[],"rows":[["Praha","Beroun"],["07:05","07:40"]]}' ] || fail "$saved holds $got"
close_installed first-start
[ ! -e "$ini" ] || fail "closing with one timetable and no option changed wrote $ini"
echo "ok: \"Nový\" and \"Uložit jako\" stored the first timetable in $data"

printf '%s' '{"rows": [["Beroun", "Praha hl.n."], ["07:05", "07:43"]]}' |
    "$prefix/bin/pendlovka-xls" write "$data/beroun - Praha.xls"
run_installed second-start
listed=$(list_names)
[ "$listed" = $'beroun - Praha\nPraha - Beroun' ] || fail "the list shows \"$listed\", want the two timetables of $data"
echo "ok: the installed program lists the timetables of $data"
close_installed second-start
[ -f "$ini" ] || fail "closing with two timetables did not write $ini"
grep -qxF 'řád=beroun - Praha' "$ini" || fail "$ini lacks řád=beroun - Praha: $(cat "$ini")"
echo "ok: its close wrote $ini"

newer=$(find "$prefix" -newer "$stamp")
[ -z "$newer" ] || fail "the program wrote into its prefix: $newer"
echo "ok: nothing in the prefix is newer than the install"
