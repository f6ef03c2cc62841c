// The compound-file side of reading a workbook on Windows: the system's structured storage
// (ole32) opens the container from a lock-bytes object in memory, so the codec still works on
// the bytes it was given and never on the file itself.
#include "CfbCteni.h"

#include "CfbWin.h"
#include "Chyba.h"

#include <cstring>

namespace {

constexpr unsigned char kPodpis[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The fixed compound-file header that is read before anything else.
constexpr qsizetype kHlavicka = 76;

[[noreturn]] void neplatny(const QString &cesta)
{
    throw Chyba(QStringLiteral("The file \"%1\" is invalid").arg(cesta));
}

[[noreturn]] void poskozeny()
{
    throw Chyba(QStringLiteral("Error reading Excel records. File invalid"));
}

struct Prvek {
    QString nazev;
    DWORD typ;
};

// The root storage's children in the order the system lists them. A directory entry takes
// 128 bytes of the file: a damaged directory whose links run in a circle would otherwise be
// listed without end (Wine's ole32 does so).
QList<Prvek> prvky(IStorage *koren, qsizetype velikostSouboru)
{
    QList<Prvek> seznam;
    CfbWin::Com<IEnumSTATSTG> vycet;
    if (FAILED(koren->EnumElements(0, nullptr, 0, vycet.adresa())))
        poskozeny();
    STATSTG stat;
    while (vycet.p->Next(1, &stat, nullptr) == S_OK) {
        seznam.append({QString::fromWCharArray(stat.pwcsName), stat.type});
        CoTaskMemFree(stat.pwcsName);
        if (seznam.size() > velikostSouboru / 128)
            poskozeny();
    }
    return seznam;
}

} // namespace

struct CfbCteni::Data {
    QString cesta;
    qsizetype velikost = 0;
    CfbWin::Com<ILockBytes> bajty;
    CfbWin::Com<IStorage> koren;
};

CfbCteni::CfbCteni(const QByteArray &data, const QString &cesta) : d(std::make_unique<Data>())
{
    d->cesta = cesta;
    d->velikost = data.size();
    if (data.size() < kHlavicka || std::memcmp(data.constData(), kPodpis, sizeof kPodpis) != 0)
        neplatny(cesta);
    // The system reads only through a lock-bytes object: the bytes are copied into one.
    d->bajty = CfbWin::bajtyVPameti(data);
    if (!d->bajty.p)
        neplatny(cesta);
    if (FAILED(StgOpenStorageOnILockBytes(d->bajty.p, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                          d->koren.adresa())))
        neplatny(cesta);
}

CfbCteni::~CfbCteni() = default;

QStringList CfbCteni::proudy() const
{
    QStringList jmena;
    for (const Prvek &p : prvky(d->koren.p, d->velikost))
        if (p.typ == STGTY_STREAM)
            jmena.append(p.nazev);
    return jmena;
}

QByteArray CfbCteni::workbook() const
{
    for (const Prvek &p : prvky(d->koren.p, d->velikost)) {
        if (p.typ != STGTY_STREAM || p.nazev.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0)
            continue;
        CfbWin::Com<IStream> proud;
        const std::wstring nazev = p.nazev.toStdWString();
        if (FAILED(d->koren.p->OpenStream(nazev.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, proud.adresa())))
            poskozeny();
        STATSTG stat;
        if (FAILED(proud.p->Stat(&stat, STATFLAG_NONAME)))
            poskozeny();
        // A stream cannot hold more than the whole file: a larger size is damage, and must
        // not decide how much memory we take.
        if (stat.cbSize.QuadPart > quint64(d->velikost))
            poskozeny();
        const qsizetype velikost = qsizetype(stat.cbSize.QuadPart);
        QByteArray bajty(velikost, Qt::Uninitialized);
        qsizetype precteno = 0;
        while (precteno < velikost) {
            ULONG kus = 0;
            const ULONG chci = ULONG(std::min<qsizetype>(velikost - precteno, 1 << 30));
            if (FAILED(proud.p->Read(bajty.data() + precteno, chci, &kus)) || kus == 0)
                poskozeny();
            precteno += kus;
        }
        return bajty;
    }
    neplatny(d->cesta);
}
