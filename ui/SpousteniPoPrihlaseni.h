// Starting the program at login through the desktop's autostart folder: an XDG autostart
// entry $XDG_CONFIG_HOME/autostart/ID.desktop that starts the program from where it runs
// now; on Windows the value "Pendlovka" under the user's Run key. Where the desktop does not
// read such entries, there is nothing to switch.
#pragma once

#include <QString>

namespace SpousteniPoPrihlaseni {

// Whether this platform's desktops start programs from XDG autostart entries (or the Run key).
constexpr bool podporovano()
{
#if (defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)) || defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

// The entry's file, in the user's configuration folder as it is now.
QString cesta();
// The program the entry starts; empty when there is none (or it is switched off).
QString spoustenyProgram();
// Whether the entry starts `program`, this very copy: another copy of the program (the
// installed one beside a portable one) has an entry of its own to keep. A copy moved to
// another drive letter (a USB stick) is still the same one.
bool zapnuto(const QString &program);
// At the start of `program`: an entry of this copy is written anew, so that it follows the
// copy to where it runs now; another copy's entry stays as it is.
void obnovit(const QString &program);
// Writes the entry so that it starts `program`; raises Chyba "Unable to write to %s".
void zapnout(const QString &program);
// Removes the entry; raises Chyba "Unable to delete %s" when it stays.
void vypnout();
// `program` as a desktop entry's Exec value: quoted where it holds a space or a character
// the Exec rules reserve, with "%" doubled.
QString execHodnota(const QString &program);
// `program` as the entry's TryExec value, by which the desktop skips an entry whose program
// is gone: a plain string with the desktop-entry escapes.
QString tryExecHodnota(const QString &program);

} // namespace SpousteniPoPrihlaseni
