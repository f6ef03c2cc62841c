// Where the program keeps its files: beside itself, or in the user's folders once installed.
#include "Umisteni.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString slozkaSLomitkem(const QString &cesta)
{
    QString s = QDir::toNativeSeparators(QDir::cleanPath(cesta));
    if (!s.endsWith(QDir::separator()))
        s += QDir::separator();
    return s;
}

} // namespace

Umisteni Umisteni::veSlozce(const QString &slozka)
{
    const QString s = slozkaSLomitkem(slozka);
    return {s, s, {s}, false};
}

Umisteni Umisteni::programu(const QString &slozkaProgramu)
{
    const QDir bin(QDir::cleanPath(QFileInfo(slozkaProgramu).absoluteFilePath()));
    const QString sdilena = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/pendlovka")));
    if (bin.dirName() != QLatin1String("bin") || !QFileInfo(sdilena).isDir())
        return veSlozce(slozkaProgramu);

    const QString data = slozkaSLomitkem(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                         QStringLiteral("/pendlovka"));
    const QString konfigurace = slozkaSLomitkem(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pendlovka"));
    // A sound of the user's own goes before the one the package brings.
    return {data, konfigurace, {data, slozkaSLomitkem(sdilena)}, true};
}
