#!/usr/bin/env bash
# The per-user installer under Wine, in silent mode, without administrator rights: it puts the
# program into the user's own programs folder with a Start-menu shortcut and an entry among the
# installed apps; the program started from the shortcut counts down to a train of the
# timetable in Documents\Pendlovka and keeps its settings in %APPDATA%\Pendlovka, writing
# nothing beside itself; installing over it or uninstalling it while it runs changes nothing
# and ends with a non-zero status; the silent uninstaller takes the program, the shortcut and
# the entry away and leaves the user's timetables and settings, and the start at login of a
# portable copy.
#
#   test_wine_instalace.sh WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/scripts/xvfb-lib.sh
. "$here/xvfb-lib.sh"
# shellcheck source=tests/scripts/okna-lib.sh
. "$here/okna-lib.sh"
# shellcheck source=tests/scripts/wine-lib.sh
. "$here/wine-lib.sh"
start_wine "${1:?usage: test_wine_instalace.sh WIN_BUILD_DIR LINUX_BUILD_DIR}" "${2:?}"
setup=$winbuild/pendlovka-1.0-setup.exe
[ -f "$setup" ] || fail "$setup is not built"
started=$SECONDS

# A new prefix links Documents to this machine's home folder: the program's timetables stay
# inside the prefix instead.
documents=$(windows_path '%USERPROFILE%\Documents')
if [ -L "$documents" ]; then
    rm "$documents"
    mkdir "$documents"
fi
programs=$(windows_path '%LOCALAPPDATA%\Programs\Pendlovka')
appdata=$(windows_path '%APPDATA%\Pendlovka')
shortcut='%APPDATA%\Microsoft\Windows\Start Menu\Programs\Pendlovka.lnk'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendlovka'
uninstall_value() { wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }

wine "$setup" /S >"$tmp/setup.log" 2>&1 || fail "the installer ended with status $?"
for f in pendlovka.exe Qt6Widgets.dll platforms/qwindows.dll Budík.wav Pendlovka.instalace odinstalovat.exe; do
    [ -f "$programs/$f" ] || fail "the installer put no $f into $programs: $(ls "$programs" 2>&1)"
done
[ -f "$(windows_path "$shortcut")" ] || fail "no Start-menu shortcut $shortcut"
[ "$(uninstall_value DisplayName)" = Pendlovka ] || fail "no entry among the installed apps: $(wine reg query "$uninstall_key" 2>&1)"
uninstaller=$(uninstall_value QuietUninstallString)
[ -n "$uninstaller" ] || fail "the entry among the installed apps has no silent uninstaller"
echo "ok: installed silently in $((SECONDS - started)) s"

# The user's timetable where the installed program looks for it.
mkdir -p "$documents/Pendlovka"
timetable "$documents/Pendlovka" "Beroun" "Beroun" "Praha" "06:00 06:40"
find "$programs" | sort >"$tmp/installed.txt"
clock=$tmp/clock
set_clock "$clock" "@$(unix_at_local "$kQuietTime")"
FAKE_CLOCK=$clock start_wine_pendlovka "$tmp" wine start /unix "$(windows_path "$shortcut")" ||
    fail "the program did not come up from its Start-menu shortcut"
expect_countdown
[ -f "$appdata/Pendlovka.lock" ] || fail "the running program keeps no lock in $appdata: $(ls "$appdata" 2>&1)"

# Installing over the running program, or uninstalling it, changes nothing and says so in its
# status: the files it keeps open would stay old beside new ones, or without an uninstaller.
# Every installed file is dated 2001: the installer gives a file it writes the date it has.
find "$programs" -type f -exec touch -d 2001-01-01 {} +
status=0
wine "$setup" /S >>"$tmp/setup.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "installing over the running program ended with status 0"
changed=$(find "$programs" -type f -newermt 2001-01-02)
[ -z "$changed" ] || fail "installing over the running program replaced some files: $changed"
# In place (_?=), so that its status is the uninstaller's own rather than its launcher's.
status=0
wine "$programs/odinstalovat.exe" /S "_?=$(winepath -w "$programs")" >"$tmp/uninstall-running.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "uninstalling the running program ended with status 0"
find "$programs" | sort | diff "$tmp/installed.txt" - >"$tmp/uninstalled.txt" ||
    fail "uninstalling the running program changed its folder: $(cat "$tmp/uninstalled.txt")"
[ "$(uninstall_value DisplayName)" = Pendlovka ] || fail "uninstalling the running program removed its entry"
echo "ok: installing over and uninstalling the running program changed nothing (status $status)"

# A setting changed, for the program to write its settings as it ends: sound off.
click_in 16 95
close_window "$win"
wait_for 20 hidden "$win" || fail "Alt+F4 did not close the program"
# The program's lock goes when it has ended, after the settings are written.
wait_for 20 test ! -e "$appdata/Pendlovka.lock" || fail "the program did not end: $(ls "$appdata" 2>&1)"
grep -q '^zvuk=0' "$appdata/Pendlovka.ini" || fail "no settings in $appdata: $(cat "$appdata/Pendlovka.ini" 2>&1)"
find "$programs" | sort | diff "$tmp/installed.txt" - >"$tmp/written.txt" ||
    fail "the program wrote into its own folder: $(cat "$tmp/written.txt")"
echo "ok: the installed program read its timetable from Documents and kept its settings in %APPDATA%"

# A portable copy's start at login is that copy's: the uninstaller of the installed one keeps it.
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
portable='C:\Pendlovka\pendlovka.exe'
wine reg add "$run_key" /v Pendlovka /d "$portable" /f >/dev/null 2>&1 || fail "no Run value could be written"

# As the installed apps' list runs it: "C:\...\odinstalovat.exe" /S.
uninstaller_exe=${uninstaller#\"}
uninstaller_exe=${uninstaller_exe%%\"*}
# shellcheck disable=SC2086 # the options, as the entry has them
wine "$uninstaller_exe" ${uninstaller##*\" } >"$tmp/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for 60 test ! -e "$programs" || fail "the uninstaller left $(find "$programs")"
[ ! -e "$(windows_path "$shortcut")" ] || fail "the uninstaller left the Start-menu shortcut"
wait_for 10 test -z "$(uninstall_value DisplayName)" || fail "the uninstaller left the entry among the installed apps"
[ -f "$documents/Pendlovka/Beroun.xls" ] || fail "the uninstaller took the user's timetable"
[ -f "$appdata/Pendlovka.ini" ] || fail "the uninstaller took the user's settings"
run_value=$(wine reg query "$run_key" /v Pendlovka 2>/dev/null | tr -d '\r' | sed -n 's/^ *Pendlovka *REG_SZ *//p')
[ "$run_value" = "$portable" ] || fail "the uninstaller took the portable copy's start at login: '$run_value'"
echo "ok: uninstalled silently, the timetables, settings and the portable copy's login start kept ($((SECONDS - started)) s)"
