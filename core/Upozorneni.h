// The Czech texts around the alert: the word form after a number of minutes and the
// sentences built with it.
#pragma once

#include <QString>

// " minutu" for 1, " minuty" below 5, " minut" from 5 on.
QString tvar_minut(int n);
// A number of minutes for each of those word forms: what a text has to fit in every wording.
inline constexpr int kTvaryMinut[] = {1, 2, 5};
// The tray balloon: "Vlak jede za " + n + tvar_minut(n).
QString textBubliny(int predstih);
// The second line of the full-screen alert: "za " + n + tvar_minut(n).
QString textRadkuUpozorneni(int predstih);
// Label4: "Upozorňovat:", 40 spaces, then "minutu předem" / "minuty předem" / "minut předem".
QString textPredstihu(int predstih);
