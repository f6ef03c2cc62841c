// The marks of a connection as the text of column C of its row.
#include "SloupecZnacek.h"

QString znackySpoje(const TSpoj &spoj)
{
    return spoj.dalsi.value(2);
}

void nastavitZnackySpoje(TSpoj &spoj, const QString &text)
{
    if (text.isEmpty())
        spoj.dalsi.remove(2);
    else
        spoj.dalsi.insert(2, text);
}
