// The BIFF8 "Workbook" stream of a timetable workbook: one worksheet "Sheet1" with the
// timetable's texts as shared-string cells and its notes as hidden cell notes.
#pragma once

#include "TJizdniRad.h"

#include <QByteArray>
#include <QString>

// A cell text as it is stored: line breaks as LF, "<br>" as CR LF, markup as plain text.
QString normalizovatText(const QString &text);
// A note text as it is stored: line breaks as LF.
QString normalizovatPoznamku(const QString &text);

// Where a note's box lies on the sheet (OfficeArt client anchor): columns with offsets in
// 1/1024 of the column width, rows with offsets in 1/256 of the row height.
struct KotvaPoznamky {
    int sloupecL, dxL, radekH, dyH, sloupecP, dxP, radekD, dyD;
    bool operator==(const KotvaPoznamky &) const = default;
};
// The anchor of the note on the sheet cell (row, column), both 0-based.
KotvaPoznamky kotvaPoznamky(int radek, int sloupec);

// The "Workbook" stream for a timetable. Raises Chyba past the sheet's limits.
QByteArray zapsatBiff(const ObsahRadu &obsah);
