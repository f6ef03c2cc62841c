// The marks of a connection as the text of column C of its row.
#include "SloupecZnacek.h"

QString znackySpoje(const TSpoj &spoj)
{
    return spoj.dalsi.value(0);
}

void nastavitZnackySpoje(TSpoj &spoj, const QString &text)
{
    if (spoj.dalsi.isEmpty()) {
        if (!text.isEmpty())
            spoj.dalsi.append(text);
        return;
    }
    spoj.dalsi[0] = text;
    while (!spoj.dalsi.isEmpty() && spoj.dalsi.last().isEmpty())
        spoj.dalsi.removeLast();
}
