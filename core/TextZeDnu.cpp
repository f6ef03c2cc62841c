// From the exact days a connection runs on to the column-C text that says them.
#include "TextZeDnu.h"

#include <QStringList>
#include <algorithm>

QString textZeDnu(QList<QDate> dny)
{
    std::sort(dny.begin(), dny.end());
    dny.erase(std::unique(dny.begin(), dny.end()), dny.end());
    if (dny.isEmpty())
        return {};
    QStringList casti;
    for (const QDate &den : dny)
        casti << den.toString(QStringLiteral("d.M.yyyy"));
    return QStringLiteral("jede jen ") + casti.join(QStringLiteral(", "));
}
