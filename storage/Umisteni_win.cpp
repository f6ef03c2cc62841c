// Where the program keeps its files on Windows: beside itself in a portable folder (a copied
// folder, a USB stick, the zip), or, once the installer has put its mark beside the program,
// the timetables in the user's Documents (spreadsheets the user opens in Excel) and the
// settings in the roaming application data: never in the program's own folder.
#include "Umisteni.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <shlobj.h>

namespace {

// The user's known folder, as the system has it now (it may be moved, or redirected to a server).
QString znamaSlozka(REFKNOWNFOLDERID id)
{
    PWSTR cesta = nullptr;
    QString s;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &cesta)))
        s = QDir::fromNativeSeparators(QString::fromWCharArray(cesta));
    CoTaskMemFree(cesta);
    return s;
}

// The file the installer leaves beside the program (dist/windows/pendlovka.nsi).
const QString kZnackaInstalace = QStringLiteral("Pendlovka.instalace");

} // namespace

Umisteni Umisteni::programu(const QString &slozkaProgramu)
{
    const QDir program(QDir::cleanPath(QFileInfo(slozkaProgramu).absoluteFilePath()));
    if (!QFileInfo(program.filePath(kZnackaInstalace)).isFile())
        return veSlozce(slozkaProgramu);
    const QString dokumenty = znamaSlozka(FOLDERID_Documents);
    const QString data = znamaSlozka(FOLDERID_RoamingAppData);
    if (dokumenty.isEmpty() || data.isEmpty())
        return veSlozce(slozkaProgramu);
    const QString rady = slozkaSLomitkem(dokumenty + QStringLiteral("/Pendlovka"));
    // A sound of the user's own, beside the timetables, goes before the one the installer brings.
    return {rady, slozkaSLomitkem(data + QStringLiteral("/Pendlovka")), {rady, slozkaSLomitkem(program.path())}, true};
}
