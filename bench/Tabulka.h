// The timetable the benchmarks write and read. bench/peers.py builds the very same table
// for the comparison with other .xls libraries; keep the two generators in step.
#pragma once

#include "TJizdniRad.h"

// Connection i (0-based) leaves at minute i of the day and arrives 37 minutes later; the
// notes sit on evenly spaced rows and carry letters above U+00FF, so they are 16-bit strings.
inline ObsahRadu tabulka(int spoju, int poznamek)
{
    ObsahRadu obsah;
    obsah.odkud = QStringLiteral("Praha hl.n.");
    obsah.kam = QStringLiteral("Beroun");
    obsah.spoje.clear();
    obsah.spoje.reserve(spoju);
    const int krok = poznamek > 0 ? spoju / poznamek : 0;
    int zbyva = poznamek;
    for (int i = 0; i < spoju; ++i) {
        TSpoj spoj;
        const int odjezd = i % 1440;
        const int prijezd = (i + 37) % 1440;
        spoj.odjezd = TJizdniRad::text_casu(odjezd / 60, odjezd % 60);
        spoj.prijezd = TJizdniRad::text_casu(prijezd / 60, prijezd % 60);
        if (zbyva > 0 && i % krok == 0) {
            spoj.poznamka = QStringLiteral("Výluka č. %1: náhradní autobus").arg(i);
            --zbyva;
        }
        obsah.spoje.append(spoj);
    }
    return obsah;
}
