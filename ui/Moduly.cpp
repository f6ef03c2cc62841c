/*
 * Looks up a module file in a list of folders and loads it as a Qt plugin; `slozky` gives the
 * folders to search and `nacist` tries them in turn.
 */
#include "Moduly.h"

#include "Stopa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace Moduly {

QStringList slozky()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).filePath(QStringLiteral(PENDLOVKA_MODULY))};
}

QObject *nacist(const QString &soubor, const QStringList &slozky)
{
    for (const QString &slozka : slozky) {
        const QString cesta = QDir(slozka).filePath(soubor);
        if (!QFileInfo(cesta).isFile())
            continue;
        QPluginLoader modul(cesta);
        // A file that is present but does not load does not end the search: the next folder is
        // tried.
        if (QObject *objekt = modul.instance()) {
            Stopa::bod(qPrintable(soubor + QStringLiteral(" loaded")));
            return objekt;
        }
    }
    return nullptr;
}

} // namespace Moduly
