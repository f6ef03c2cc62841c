// The hidden notes of the sheet being written: each note's records (the OfficeArt shape of
// its box in the sheet's drawing, OBJ, TXO with its text) and the drawing group that any
// sheet drawing needs in the workbook globals.
#pragma once

#include "ProudZapisu.h"

#include <QByteArray>
#include <QString>

namespace zapis {

struct Poznamka {
    int radek;
    int sloupec;
    QString text;
};

// The MSODRAWINGGROUP body for a drawing of `tvaru` shapes (the note boxes and their group).
QByteArray skupinaKreseb(qsizetype tvaru);

// The records of one note: its shape (with the drawing's and the group's headers before
// the first of `celkem` notes), OBJ, the text box, TXO and the text in CONTINUE records.
void zapsatPoznamku(ProudZapisu &p, const Poznamka &pozn, quint16 idObjektu, quint32 idTvaru, bool prvni,
                    qsizetype celkem);

} // namespace zapis
