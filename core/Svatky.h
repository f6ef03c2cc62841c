// Czech public holidays (the days off by law), on which working-day trains do not run and
// Sunday trains do.
#pragma once

#include <QDate>

// Easter Sunday of a year of the Gregorian calendar.
QDate velikonocniNedele(int rok);
// 1 January, Good Friday, Easter Monday, 1 and 8 May, 5 and 6 July, 28 September,
// 28 October, 17 November, 24, 25 and 26 December.
bool jeStatniSvatek(QDate den);
