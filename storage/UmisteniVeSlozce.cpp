// The program's places as both platforms write them: native separators, a separator at the end
// (the store and the settings file put a file name straight after it).
#include "Umisteni.h"

#include <QDir>

QString Umisteni::slozkaSLomitkem(const QString &cesta)
{
    QString s = QDir::toNativeSeparators(QDir::cleanPath(cesta));
    if (!s.endsWith(QDir::separator()))
        s += QDir::separator();
    return s;
}

Umisteni Umisteni::veSlozce(const QString &slozka)
{
    const QString s = slozkaSLomitkem(slozka);
    return {s, s, {s}, false};
}
