// How a typed station name meets the timetable's spelling: letter case, diacritics, blanks
// and dots do not count, so "praha hl n" is "Praha hl. n.".
#pragma once

#include <QString>
#include <QStringList>

// The name reduced to what counts: lower case, base letters, no blanks or dots.
QString klicStanice(QStringView nazev);

// Up to `kolik` of `nazvy` closest to `dotaz` (edit distance of their keys), closest first.
QStringList nejblizsiNazvy(const QString &dotaz, const QStringList &nazvy, int kolik = 5);
