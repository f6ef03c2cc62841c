// Czech public holidays: eleven fixed dates and the two around Easter.
#include "Svatky.h"

QDate velikonocniNedele(int rok)
{
    // The anonymous Gregorian computus (Meeus, Jones, Butcher).
    const int a = rok % 19;
    const int b = rok / 100;
    const int c = rok % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mesic = (h + l - 7 * m + 114) / 31;
    const int den = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(rok, mesic, den);
}

bool jeStatniSvatek(QDate den)
{
    if (!den.isValid())
        return false;
    static constexpr int pevne[][2] = {{1, 1},   {5, 1},   {5, 8},   {7, 5},   {7, 6},  {9, 28},
                                       {10, 28}, {11, 17}, {12, 24}, {12, 25}, {12, 26}};
    for (const auto &[mesic, d] : pevne) {
        if (den.month() == mesic && den.day() == d)
            return true;
    }
    // Only March and April hold Good Friday and Easter Monday: no computus for other months.
    if (den.month() != 3 && den.month() != 4)
        return false;
    const QDate velikonoce = velikonocniNedele(den.year());
    return den == velikonoce.addDays(-2) || den == velikonoce.addDays(1);
}
