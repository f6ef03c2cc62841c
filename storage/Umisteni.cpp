// Where the program keeps its files on Linux: beside itself, or in the user's XDG folders once
// installed under a prefix.
#include "Umisteni.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
