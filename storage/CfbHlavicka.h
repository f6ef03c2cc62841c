// What every reader of a compound file checks first and how it refuses a file, the same
// whichever library opens the container: the signature, and the two messages a damaged
// workbook gets.
#pragma once

#include "Chyba.h"

#include <QString>

#include <cstring>

namespace CfbHlavicka {

inline constexpr unsigned char kPodpis[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The fixed part of the header that is read before anything else.
inline constexpr qsizetype kPevna = 76;

inline bool maPodpis(const char *data, qsizetype velikost, qsizetype nejmene)
{
    return velikost >= nejmene && std::memcmp(data, kPodpis, sizeof kPodpis) == 0;
}

[[noreturn]] inline void neplatny(const QString &cesta)
{
    throw Chyba(QStringLiteral("The file \"%1\" is invalid").arg(cesta));
}

[[noreturn]] inline void poskozeny()
{
    throw Chyba(QStringLiteral("Error reading Excel records. File invalid"));
}

} // namespace CfbHlavicka
