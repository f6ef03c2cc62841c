// Reading the BIFF8 records of a workbook stream into a timetable's content: the workbook
// globals (strings, fonts, cell and number formats, palette, sheets), then the first sheet's
// cells, notes and display formats, read by the value rules of the timetable workbook.
#pragma once

#include "TJizdniRad.h"

#include <QByteArray>

// Raises Chyba with the reader's message on an unsupported or damaged stream.
ObsahRadu nacistBiff(const QByteArray &workbook);
