// The Czech texts around the alert: the word form after a number of minutes and the
// sentences built with it.
#pragma once

#include <QDateTime>
#include <QString>

// " minutu" for 1, " minuty" below 5, " minut" from 5 on.
QString tvar_minut(int n);
// A number of minutes for each of those word forms: what a text has to fit in every wording.
inline constexpr int kTvaryMinut[] = {1, 2, 5};
// The whole minutes from `ted` to the departure, what an alert shown at `ted` says is left.
int celeMinuty(const QDateTime &ted, const QDateTime &odjezd);
// The tray balloon: "Vlak jede za " + n + tvar_minut(n); "Vlak jede za méně než minutu"
// for n below 1.
QString textBubliny(int minut);
// The second line of the full-screen alert: "za " + n + tvar_minut(n), or "za méně než minutu".
QString textRadkuUpozorneni(int minut);
// Label4: "Upozorňovat:", 40 spaces, then "minutu předem" / "minuty předem" / "minut předem".
QString textPredstihu(int predstih);
