// Writing a timetable workbook: the BIFF8 stream and the property sets put into a
// compound file in memory, and the file at the path replaced atomically, so a failure
// part-way leaves the previous file whole.
#include "BiffZapis.h"
#include "CfbZapis.h"
#include "Sesit.h"

#include <QFileInfo>
#include <QSaveFile>

QByteArray zapsatXls(const ObsahRadu &obsah)
{
    const QString list = QStringLiteral("Sheet1");
    return zapsatCfb({
        {QStringLiteral("Workbook"), zapsatBiff(obsah)},
        {QStringLiteral("\x05SummaryInformation"), souhrnneInformace(QStringLiteral("Microsoft Excel"))},
        {QStringLiteral("\x05DocumentSummaryInformation"), dokumentoveInformace({list})},
    });
}

void Zapsat_sesit(const QString &cesta, const TJizdniRad &jizdni_rad)
{
    // Read-only is decided from the mode bits, not from access(): it holds for root too.
    const QFileInfo info(cesta);
    constexpr auto zapis = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && info.isFile() && !(info.permissions() & zapis))
        throw Chyba(QStringLiteral("Can't write to file \"%1\". Check it is not in use by another user").arg(cesta));

    const QByteArray data = zapsatXls(jizdni_rad);

    QSaveFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly))
        throw Chyba(QStringLiteral("Cannot create file \"%1\". %2").arg(cesta, soubor.errorString()));
    if (soubor.write(data) != data.size()) {
        const QString chyba = soubor.errorString();
        soubor.cancelWriting();
        throw Chyba(chyba);
    }
    if (!soubor.commit())
        throw Chyba(soubor.errorString());
}
