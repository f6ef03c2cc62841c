// What the system's file names allow the timetables' store: one file per platform, chosen by
// the build.
#pragma once

#include <QString>
#include <optional>

namespace SkladSystemu {

// How the file names' letter case counts: where two names in other cases are one file, the
// suffix ".xls" counts in any case too, as the system's own "*.xls" does.
Qt::CaseSensitivity velikostPismen();

// Why the system cannot take `nazev` for a file name beyond what every system refuses (a
// Czech sentence), or nothing.
std::optional<QString> chybaJmena(const QString &nazev);

// Moves the file into the desktop's bin; false when it has none for the file (nothing moved).
bool doKose(const QString &cesta);

} // namespace SkladSystemu
