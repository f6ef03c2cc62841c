// The timetables in the program's folder: one "<name>.xls" file each. What the list shows,
// where a name's file lies, and which names the save-as dialog accepts.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Sklad {

// The timetable names in `slozka`: files ending in ".xls" (in any letter case where the
// system's file names ignore it), hidden files and folders left out, in Czech alphabetical
// order without regard to letter case, shown without the suffix.
QStringList seznam(const QString &slozka);

// Whether two names in other letter cases are two timetables (Linux) or one file (Windows).
Qt::CaseSensitivity velikostPismen();

// The file of the timetable `nazev`: slozka + nazev + ".xls". `slozka` ends with a separator.
QString cesta(const QString &slozka, const QString &nazev);

// Deletes the timetable's file; a failure is not reported, as the list shows what is left.
void smazat(const QString &slozka, const QString &nazev);

// Moves the timetable's file into the desktop's bin (the Recycle Bin on Windows), from where
// the user can take it back; false when the file's place has no bin (the file stays). Raises
// Chyba naming the reason in Czech when the file cannot be removed at all.
bool doKose(const QString &slozka, const QString &nazev);

// Deletes the timetable's file for good; raises Chyba naming the reason when it cannot.
void smazatNatrvalo(const QString &slozka, const QString &nazev);

// Removes what a save that never finished (the program killed or the machine off in the
// middle) left beside the timetables in `slozka`: the save's own temporary files,
// "<name>.xls." and six letters, holding a workbook or nothing, untouched for over a minute.
// Nothing else is touched; a file that cannot be removed stays.
void uklidit(const QString &slozka);

// Why a name typed in the save-as dialog cannot be used (a Czech sentence for the "Chyba"
// box), or nothing when it can. Only what would break the store is refused: an empty name or
// one of blanks only, a path separator, a leading "." (a hidden file, or "." and ".."), control
// characters and a file name longer than every usual file system takes; on Windows also what
// its file names cannot be. Anything else the file system accepts is taken as typed.
std::optional<QString> chybaNazvu(const QString &nazev);

} // namespace Sklad
