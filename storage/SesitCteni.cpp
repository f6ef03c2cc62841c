// Reading a timetable workbook: the file is read whole once, the compound file gives the
// workbook stream, the BIFF8 reader builds the content, and only a complete result replaces
// the timetable, so a failed read leaves it as it was.
#include "BiffCteni.h"
#include "CfbCteni.h"
#include "Sesit.h"

#include <QFile>

ObsahRadu nacistXls(QByteArray data, const QString &cesta)
{
    QByteArray workbook;
    {
        const CfbCteni cfb(data, cesta);
        workbook = cfb.workbook();
    }
    data = QByteArray(); // its memory goes to the table
    return nacistBiff(workbook);
}

QByteArray precistSoubor(const QString &cesta)
{
    QFile soubor(cesta);
    auto nelzeOtevrit = [&] {
        throw Chyba(QStringLiteral("Cannot open file \"%1\". %2").arg(cesta, soubor.errorString()));
    };
    if (!soubor.open(QIODevice::ReadOnly))
        nelzeOtevrit();
    QByteArray data = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError)
        nelzeOtevrit();
    return data;
}

void Nacist_sesit(const QString &cesta, TJizdniRad &jizdni_rad)
{
    jizdni_rad.nahradit(nacistXls(precistSoubor(cesta), cesta));
}
