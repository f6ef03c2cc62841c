// Reading the BIFF8 records of a workbook stream into a timetable's content: the workbook
// globals (strings, fonts, cell and number formats, palette, sheets), then the first sheet's
// cells, notes and display formats, read by the value rules of the timetable workbook.
#pragma once

#include "TJizdniRad.h"

#include <QByteArray>

// How the numbers in the departure and arrival cells of the connection rows read.
enum class CteniCasu {
    JakoBunky,   // as every other cell, by the value rules: the cells as stored
    JakoOdjezdy, // as the timetable takes them: a time text only for a number that is a time
};

// Raises Chyba with the reader's message on an unsupported or damaged stream.
ObsahRadu nacistBiff(const QByteArray &workbook, CteniCasu casy = CteniCasu::JakoBunky);
