// Where a connection's marks of the days it runs on are kept: column C of its workbook row,
// the first column beyond the timetable's own two. Everything that reads or writes the marks
// goes through these two functions, so how a row keeps its further columns is their business.
#pragma once

#include "TJizdniRad.h"

QString znackySpoje(const TSpoj &spoj);
// An empty text leaves no empty cell behind, so a timetable without marks saves as before.
void nastavitZnackySpoje(TSpoj &spoj, const QString &text);
