# The real Windows program under Wine on a virtual X display, driven as a person drives it.
# Wine has no accessibility tree to read the program through: the scripts click at the
# window's own fixed layout, read what the program wrote (its workbooks, with the Linux build's
# pendlovka-xls) and look at the screen (shot). Sourced after xvfb-lib.sh, never run:
#
#   . "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
#   . "$(dirname "${BASH_SOURCE[0]}")/wine-lib.sh"
#   start_wine "$1" "$2"                 # $winbuild, $build (Linux), $tmp, the prefix, a desktop
#   unpack_zip "$tmp/prog"               # the portable folder as a user unpacks it
#   start_wine_pendlovka "$tmp/prog"     # $win: its main window
#   click_in 48 20                       # "Nový", at the window's own coordinates
#
# The prefix: $WINEPREFIX when it names a made prefix (.ci/windows makes one for all the Wine
# scripts of a run), else one made in $tmp for this script alone (a minute of wineboot). Every
# Wine process in it is ended when the script ends. Screenshots go to $SHOTS (default $tmp).
# shellcheck shell=bash disable=SC2034 # winbuild, shots and win are for the sourcing script

# start_wine WIN_BUILD_DIR LINUX_BUILD_DIR: the start of every Wine script.
start_wine() {
    need_tools 77 wine wineserver winepath xdotool import unzip setxkbmap
    winbuild=$(cd "$1" && pwd)
    build=$(cd "$2" && pwd)
    [ -f "$winbuild/pendlovka-1.0-win64.zip" ] || { echo "FAIL: $winbuild/pendlovka-1.0-win64.zip is not built"; exit 1; }
    [ -x "$build/tools/pendlovka-xls" ] || { echo "FAIL: $build/tools/pendlovka-xls is not built"; exit 1; }
    # Wine names files in UTF-8 only under a UTF-8 locale (Budík.wav), and xdotool types "í" so.
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
    make_tmp
    trap end_wine EXIT
    shots=${SHOTS:-$tmp}
    mkdir -p "$shots"
    # Nor .NET, nor the HTML engine; and no menu entries of the installed program on this
    # machine's own desktop.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all
    export WINEPREFIX
    if [ -z "${WINEPREFIX:-}" ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
        WINEPREFIX=$tmp/wine
        local start=$SECONDS
        wineboot --init >"$tmp/wineboot.log" 2>&1 || fail "wineboot failed"
        wineserver -w
        echo "a Wine prefix of its own made in $((SECONDS - start)) s"
    fi
    start_bare_desktop 1024x768x24 || fail "the desktop did not start"
    # A Czech user's keyboard: Czech letters are typed with keys of their own, which Wine
    # maps once at its start, rather than with keys that xdotool lends them for a moment.
    setxkbmap -layout cz || fail "no Czech keyboard layout"
    # A server that outlives every program of the script, started on the real clock: one
    # started by a program on a faked clock would keep that clock for the rest of the prefix.
    wineserver -k 2>/dev/null || true
    wineserver -p
}
end_wine() {
    # The shell need not say that the programs were killed with the server.
    exec 2>/dev/null
    wineserver -k || true
    end_tmp
}

# unpack_zip DIR: the portable zip unpacked into DIR, as a user does.
unpack_zip() {
    mkdir -p "$1"
    unzip -q "$winbuild/pendlovka-1.0-win64.zip" -d "$1"
    flatten_unpacked "$1"
}

# unpack_zip_as_explorer DIR: the same, naming the files as Windows Explorer does.
unpack_zip_as_explorer() {
    mkdir -p "$1"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/unzip_as_explorer.py" "$winbuild/pendlovka-1.0-win64.zip" "$1" >/dev/null
    flatten_unpacked "$1"
}

# flatten_unpacked DIR: the program's folder in the zip becomes DIR itself.
flatten_unpacked() {
    local top
    top=$(find "$1" -mindepth 1 -maxdepth 2 -name pendlovka.exe -printf '%h\n' | head -n 1)
    [ -n "$top" ] || fail "the zip holds no pendlovka.exe"
    if [ "$top" != "$1" ]; then
        mv "$top"/* "$1/"
        rmdir "$top"
    fi
}

# start_wine_pendlovka DIR [COMMAND...]: starts DIR/pendlovka.exe (or the command, in DIR) on
# the clock of fake_time_env (when set), its output in $tmp/pendlovka.log, and waits for its
# main window. Sets $app and $win.
start_wine_pendlovka() {
    local dir=$1
    shift
    [ $# -gt 0 ] || set -- wine pendlovka.exe
    [ -n "${FAKE_CLOCK:-}" ] || local FAKE_TIME=${FAKE_TIME:-}
    fake_time_env
    # shellcheck disable=SC2154 # set by fake_time_env
    (cd "$dir" && exec "${fake_time[@]}" "$@") >>"$tmp/pendlovka.log" 2>&1 &
    app=$!
    pids+=("$app")
    win=""
    # The Wine process is not the one xdotool sees: the window is known by its title and size.
    local app=''
    # shellcheck disable=SC2317 # called through wait_for
    main_up() { win=$(main_window); [ -n "$win" ]; }
    wait_for 60 main_up || return 1
    # The first paint of the window and of its countdown.
    sleep 2
}

# expect_countdown: fails unless the main window's status line shows text that changes
# within a second and a half, as the countdown does.
expect_countdown() {
    need_tools 77 convert compare
    status_line "$tmp/countdown-1.png"
    sleep 1.5
    status_line "$tmp/countdown-2.png"
    # Dark text on the button-face background.
    [ "$(convert "$tmp/countdown-1.png" -colorspace gray -threshold 50% -format '%[fx:mean<0.97]' info:)" = 1 ] ||
        fail "the status line is empty"
    if compare -metric AE "$tmp/countdown-1.png" "$tmp/countdown-2.png" null: 2>/dev/null; then
        fail "the countdown stood still for a second and a half"
    fi
}

# status_line FILE: the status line's part of the screen (at 6, 37 of the window) as a picture.
status_line() {
    local x y
    read -r x y <<<"$(window_origin)"
    import -window root -crop "256x20+$((x + 6))+$((y + 37))" +repage "$1"
}

# window_origin: "X Y" of the main window's client area on screen (as xwininfo has it: xdotool
# adds the window manager's frame once more).
window_origin() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

# click_in X Y: a left click at the main window's coordinates X Y (its layout is fixed).
click_in() {
    local x y
    read -r x y <<<"$(window_origin)"
    click_at $((x + $1)) $((y + $2))
}

# shot NAME: a picture of the whole screen in $shots/NAME.png.
shot() { import -window root "$shots/$1.png" && echo "screenshot: $shots/$1.png"; }

# windows_path WINDOWS_PATH: the Linux path of a Windows one ("%APPDATA%" is expanded by cmd).
windows_path() {
    local p
    p=$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r"')
    winepath -u "$p" 2>/dev/null
}

# unix_at_local "YYYY-MM-DD hh:mm:ss": the Unix time at which a Windows program started from
# this shell reads that local time, whatever zone Wine gives it (the TZ of the wine process,
# else the host's). Wine is asked for its local time at the UTC reading of the same moment;
# an offset that changes within a few hours of it (summer time) is not met by the moments the
# scripts use.
unix_at_local() {
    local guess clock offset local_time
    guess=$(TZ=UTC date -d "$1" +%s)
    clock=$tmp/zone-clock
    set_clock "$clock" "@$guess"
    fake_clock_env "$clock"
    # shellcheck disable=SC2154 # set by fake_clock_env
    local_time=$("${fake_time[@]}" wine cmd /c 'echo %TIME%' 2>/dev/null | tr -d '\r')
    # "h:mm", with or without the seconds and an AM or PM, as the prefix's locale writes it.
    local h m half minutes
    read -r h m half <<<"$(sed -n 's/.*\b\([0-9]\{1,2\}\):\([0-9][0-9]\)[0-9:.,]*\( *[AaPp][Mm]\)\{0,1\}.*/\1 \2 \3/p' <<<"$local_time")"
    [ -n "$h" ] || fail "the prefix gave no local time: $local_time"
    case $half in
    *[Aa]*) h=$((10#$h % 12)) ;;
    *[Pp]*) h=$((10#$h % 12 + 12)) ;;
    esac
    minutes=$((h * 60 + 10#$m - 10#$(TZ=UTC date -d "@$guess" +%H) * 60 - 10#$(TZ=UTC date -d "@$guess" +%M)))
    # The offset of the prefix's zone, from -12 h to +12 h.
    offset=$(((minutes + 1440 + 720) % 1440 - 720))
    echo $((guess - offset * 60))
}
