// From the exact days a connection runs on to the column-C text that says them: what an
// imported train's days become in its workbook row, readable and editable in a spreadsheet.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The shortest text in the program's own form whose days are exactly `dny` (any order,
// duplicates allowed); empty for no days at all.
QString textZeDnu(QList<QDate> dny);
