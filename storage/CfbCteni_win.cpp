// The compound-file side of reading a workbook on Windows: the system's structured storage
// (ole32) opens the container from a lock-bytes object in memory, so the codec still works on
// the bytes it was given and never on the file itself.
#include "CfbCteni.h"

#include "CfbHlavicka.h"
#include "CfbWin.h"

namespace {

using CfbHlavicka::neplatny;
using CfbHlavicka::poskozeny;

quint32 le32(const QByteArray &data, qsizetype kde)
{
    const auto *b = reinterpret_cast<const uchar *>(data.constData()) + kde;
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

// Whether the chains of sectors of the directory and of the large streams end within the file,
// each as long as its stream. The directory has no size of its own: a chain that runs in a
// circle is read without end by Wine's ole32, which takes memory until there is none; and a
// stream whose chain ends early is read padded. libgsf refuses both files when it opens them,
// and so is such a file refused here before the system sees it.
bool retezyKonci(const QByteArray &data)
{
    constexpr quint32 kKonec = 0xFFFFFFFA; // and above: end of chain, free and special sectors
    const int posun = quint8(data[30]) | quint8(data[31]) << 8;
    if (posun != 9 && posun != 12)
        return false;
    const qsizetype sektor = qsizetype(1) << posun;
    const qsizetype sektoru = (data.size() + sektor - 1) / sektor - 1; // the header takes the first
    const auto bajtySektoru = [&](quint32 cislo) { return (qsizetype(cislo) + 1) * sektor; };

    // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
    QList<quint32> tabulka;
    const quint32 sektoruTabulky = le32(data, 44);
    if (sektoruTabulky > quint32(sektoru))
        return false;
    for (int i = 0; i < 109 && tabulka.size() < qsizetype(sektoruTabulky); ++i)
        tabulka.append(le32(data, 76 + 4 * i));
    quint32 dalsi = le32(data, 68);
    for (qsizetype kroku = 0; tabulka.size() < qsizetype(sektoruTabulky) && dalsi < kKonec; ++kroku) {
        if (kroku > sektoru || bajtySektoru(dalsi) + sektor > data.size())
            return false;
        for (qsizetype i = 0; i < sektor / 4 - 1 && tabulka.size() < qsizetype(sektoruTabulky); ++i)
            tabulka.append(le32(data, bajtySektoru(dalsi) + 4 * i));
        dalsi = le32(data, bajtySektoru(dalsi) + sektor - 4);
    }
    const auto nasledujici = [&](quint32 cislo) -> quint64 {
        const qsizetype kde = qsizetype(cislo) / (sektor / 4);
        if (kde >= tabulka.size() || tabulka[kde] >= kKonec)
            return ~quint64(0);
        const qsizetype polozka = bajtySektoru(tabulka[kde]) + 4 * (qsizetype(cislo) % (sektor / 4));
        return polozka + 4 <= data.size() ? le32(data, polozka) : ~quint64(0);
    };
    // The sectors of one chain; empty when it leaves the file, runs in a circle or ends badly.
    const auto retez = [&](quint32 zacatek) {
        QList<quint32> sektory;
        quint64 cislo = zacatek;
        while (cislo < kKonec) {
            // The file's last sector may be cut short: it need only begin within the file.
            if (sektory.size() >= sektoru || bajtySektoru(quint32(cislo)) >= data.size())
                return QList<quint32>();
            sektory.append(quint32(cislo));
            cislo = nasledujici(quint32(cislo));
        }
        return cislo == 0xFFFFFFFE ? sektory : QList<quint32>();
    };

    const QList<quint32> adresar = retez(le32(data, 48));
    if (adresar.isEmpty())
        return false;
    const quint32 hranice = le32(data, 56); // smaller streams live in the mini stream
    for (const quint32 s : adresar) {
        for (qsizetype kde = bajtySektoru(s); kde < bajtySektoru(s) + sektor && kde + 128 <= data.size(); kde += 128) {
            const int typ = quint8(data[kde + 66]);
            const quint32 velikost = le32(data, kde + 120);
            if (!((typ == 2 && velikost >= hranice) || (typ == 5 && velikost > 0)))
                continue;
            if (retez(le32(data, kde + 116)).size() * sektor < qsizetype(velikost))
                return false;
        }
    }
    return true;
}

struct Prvek {
    QString nazev;
    DWORD typ;
};

// The root storage's children in the order the system lists them. A directory entry takes
// 128 bytes of the file: a damaged directory whose links run in a circle would otherwise be
// listed without end (Wine's ole32 does so).
QList<Prvek> prvky(IStorage *koren, qsizetype velikostSouboru, const QString &cesta)
{
    QList<Prvek> seznam;
    CfbWin::Com<IEnumSTATSTG> vycet;
    if (FAILED(koren->EnumElements(0, nullptr, 0, vycet.adresa())))
        neplatny(cesta);
    STATSTG stat;
    while (vycet.p->Next(1, &stat, nullptr) == S_OK) {
        seznam.append({QString::fromWCharArray(stat.pwcsName), stat.type});
        CoTaskMemFree(stat.pwcsName);
        if (seznam.size() > velikostSouboru / 128)
            neplatny(cesta);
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
    if (!CfbHlavicka::maPodpis(data.constData(), data.size(), CfbHlavicka::kPevna))
        neplatny(cesta);
    if (!retezyKonci(data))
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
    for (const Prvek &p : prvky(d->koren.p, d->velikost, d->cesta))
        if (p.typ == STGTY_STREAM)
            jmena.append(p.nazev);
    return jmena;
}

QByteArray CfbCteni::workbook() const
{
    for (const Prvek &p : prvky(d->koren.p, d->velikost, d->cesta)) {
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
