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

QString textBubliny(int predstih)
{
    return QStringLiteral("Vlak jede za ") + QString::number(predstih) + tvar_minut(predstih);
}

QString textRadkuUpozorneni(int predstih)
{
    return QStringLiteral("za ") + QString::number(predstih) + tvar_minut(predstih);
}

QString textPredstihu(int predstih)
{
    // The word form without its leading blank: the label puts its own spacing before it.
    return QStringLiteral("Upozorňovat:") + QString(40, QChar(u' ')) + tvar_minut(predstih).mid(1) +
           QStringLiteral(" předem");
}
