// Writing a timetable workbook: the BIFF8 stream and the property sets put into a
// compound file in memory, and the file at the path replaced atomically, so a failure
// part-way leaves the previous file whole.
#include "BiffZapis.h"
#include "CfbZapis.h"
#include "Sesit.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// A file is there and cannot be replaced. A file that is not even a workbook gets the
// read's message for it, so that the user learns what the file really is.
[[noreturn]] void nelzeNahradit(const QString &cesta)
{
    nacistXls(precistSoubor(cesta), cesta);
    throw Chyba(QStringLiteral("Can't write to file \"%1\". Check it is not in use by another user").arg(cesta));
}

// Qt leaves some failures of a write without a description of its own (a write cut short
// by a full disk reports no error at all): the operating system's is then the one to show.
QString popisChyby(const QSaveFile &soubor, int chybaSystemu)
{
    if (soubor.error() != QFileDevice::NoError && !soubor.errorString().isEmpty())
        return soubor.errorString();
    return qt_error_string(chybaSystemu != 0 ? chybaSystemu : EIO);
}

} // namespace

QByteArray zapsatXls(const ObsahRadu &obsah)
{
    const QString list = QStringLiteral("Sheet1");
    // Not from a braced list: its elements would be copies, and the list would keep the
    // workbook stream alive after the compound file has let go of it.
    QList<CfbProud> proudy;
    proudy.reserve(3);
    proudy.append({QStringLiteral("Workbook"), zapsatBiff(obsah)});
    proudy.append({kSouhrnneInformace, souhrnneInformace(QStringLiteral("Microsoft Excel"))});
    proudy.append({kDokumentoveInformace, dokumentoveInformace({list})});
    return zapsatCfb(std::move(proudy));
}

void Zapsat_sesit(const QString &cesta, const TJizdniRad &jizdni_rad)
{
    // Read-only is decided from the mode bits, not from access(): it holds for root too.
    const QFileInfo info(cesta);
    if (info.isDir())
        throw Chyba(QStringLiteral("Cannot create file \"%1\". It is a folder").arg(cesta));
    constexpr auto zapis = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && info.isFile() && !(info.permissions() & zapis))
        nelzeNahradit(cesta);

    const QByteArray data = zapsatXls(jizdni_rad);

    // Unbuffered: a write that fails shows at once, not in a flush that commit() would
    // report as a success.
    QSaveFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString chyba = soubor.errorString();
        if (QFileInfo::exists(cesta)) // its folder takes no new file in its place
            nelzeNahradit(cesta);
        throw Chyba(QStringLiteral("Cannot create file \"%1\". %2").arg(cesta, chyba));
    }
    errno = 0;
    if (soubor.write(data) != data.size()) {
        const QString chyba = popisChyby(soubor, errno);
        soubor.cancelWriting();
        throw Chyba(chyba);
    }
    errno = 0;
    if (!soubor.commit()) {
        const QString chyba = popisChyby(soubor, errno);
        // The new file is complete; only putting it in the old one's place failed.
        if (soubor.error() == QFileDevice::RenameError && QFileInfo::exists(cesta))
            nelzeNahradit(cesta);
        throw Chyba(chyba);
    }
}
