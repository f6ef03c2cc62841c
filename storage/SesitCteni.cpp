// Reading a timetable workbook: the file is read whole once, the compound file gives the
// workbook stream, the BIFF8 reader builds the content, and only a complete result replaces
// the timetable, so a failed read leaves it as it was.
#include "BiffCteni.h"
#include "CfbCteni.h"
#include "CfbHlavicka.h"
#include "Sesit.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

ObsahRadu nacistXls(QByteArray data, const QString &cesta, CteniCasu casy)
{
    QByteArray workbook;
    {
        const CfbCteni cfb(data, cesta);
        workbook = cfb.workbook();
    }
    data = QByteArray(); // its memory goes to the table
    return nacistBiff(workbook, casy);
}

namespace {

// The compound file's header: signature, the sector size (as a power of two) and the number
// of sectors of its allocation table.
constexpr qsizetype kHlavicka = 512;

// The most bytes the compound file that begins with `hlavicka` can take: its allocation
// table has room for so many sectors and no more. 0 when the bytes are no compound file
// (too short, no signature, a sector size other than 512 or 4096 bytes): the read needs no
// more of them to refuse them.
qint64 nejvetsiSoubor(const QByteArray &hlavicka)
{
    if (!CfbHlavicka::maPodpis(hlavicka.constData(), hlavicka.size(), kHlavicka))
        return 0;
    const auto *h = reinterpret_cast<const uchar *>(hlavicka.constData());
    const int posun = qFromLittleEndian<quint16>(h + 0x1E);
    if (posun != 9 && posun != 12)
        return 0;
    const qint64 sektor = qint64(1) << posun;
    const qint64 sektoruTabulky = qFromLittleEndian<quint32>(h + 0x2C);
    return sektor * (1 + sektoruTabulky * (sektor / 4));
}

} // namespace

QByteArray precistSoubor(const QString &cesta)
{
    QFile soubor(cesta);
    auto nelzeOtevrit = [&] {
        throw Chyba(QStringLiteral("Cannot open file \"%1\". %2").arg(cesta, soubor.errorString()));
    };
    if (!soubor.open(QIODevice::ReadOnly))
        nelzeOtevrit();
    // Read in pieces, not all at once: a device or a pipe may never end (/dev/zero, a FIFO
    // whose writer goes on), and no more is read than the compound file can hold.
    auto prilisVelky = [&] {
        throw Chyba(QStringLiteral("The file \"%1\" is larger than a workbook can be").arg(cesta));
    };
    QByteArray data;
    qint64 nejvic = kHlavicka;
    bool hlavicka = true;
    for (;;) {
        const qint64 kus = std::min<qint64>(nejvic + 1 - data.size(), 1 << 20);
        const QByteArray dalsi = soubor.read(kus);
        if (soubor.error() != QFileDevice::NoError)
            nelzeOtevrit();
        if (dalsi.isEmpty())
            break;
        data += dalsi;
        if (hlavicka && data.size() >= kHlavicka) {
            hlavicka = false;
            nejvic = nejvetsiSoubor(data);
            if (nejvic == 0)
                break; // no compound file: the reader refuses it by its first bytes
            if (!soubor.isSequential() && soubor.size() > nejvic)
                prilisVelky();
        }
        if (data.size() > nejvic)
            prilisVelky();
    }
    return data;
}

void Nacist_sesit(const QString &cesta, TJizdniRad &jizdni_rad)
{
    ObsahRadu obsah = nacistXls(precistSoubor(cesta), cesta, CteniCasu::JakoOdjezdy);
    // A sheet of the user's own put first (a sheet of notes, a list of prices) would show as
    // a timetable of unreadable rows, and a save would write it over the real timetable on a
    // sheet after it. A workbook of one sheet has nothing else to lose: it shows, its rows
    // listed as unreadable, and can be put right.
    const bool maRadky = std::any_of(obsah.spoje.cbegin(), obsah.spoje.cend(),
                                     [](const TSpoj &s) { return !s.odjezd.isEmpty() || !s.prijezd.isEmpty(); });
    const bool maCas = std::any_of(obsah.spoje.cbegin(), obsah.spoje.cend(), [](const TSpoj &s) {
        return TJizdniRad::precist_cas(s.odjezd) || TJizdniRad::precist_cas(s.prijezd);
    });
    if (obsah.listy.size() > 1 && maRadky && !maCas)
        throw Chyba(QStringLiteral("První list „%1“ sešitu „%2“ není jízdní řád: v jeho řádcích není žádný čas odjezdu "
                                   "ani příjezdu. Jízdní řád musí být v sešitu prvním listem.")
                        .arg(obsah.listy.value(0), cesta));
    jizdni_rad.nahradit(std::move(obsah));
}
