// The Czech texts around the alert, all built on the word form after a number of minutes.
#include "Upozorneni.h"

QString tvar_minut(int n)
{
    if (n == 1)
        return QStringLiteral(" minutu");
    if (n < 5)
        return QStringLiteral(" minuty");
    return QStringLiteral(" minut");
}

int celeMinuty(const QDateTime &ted, const QDateTime &odjezd)
{
    // A tick comes some milliseconds after its second: 9 min 59.98 s before the train is still
    // the ten minutes the person asked for, so a started second counts as a whole one.
    const qint64 ms = ted.msecsTo(odjezd);
    return ms <= 0 ? 0 : int((ms + 999) / 1000 / 60);
}

QString textRadkuUpozorneni(int minut)
{
    // Seconds before the departure "za 0 minuty" would read as if the train had gone.
    if (minut < 1)
        return QStringLiteral("za méně než minutu");
    return QStringLiteral("za ") + QString::number(minut) + tvar_minut(minut);
}

QString textBubliny(int minut)
{
    return QStringLiteral("Vlak jede ") + textRadkuUpozorneni(minut);
}

QString textPredstihu(int predstih)
{
    // The word form without its leading blank: the label puts its own spacing before it.
    return QStringLiteral("Upozorňovat:") + QString(40, QChar(u' ')) + tvar_minut(predstih).mid(1) +
           QStringLiteral(" předem");
}
