// Builds an OLE2 compound file in memory with the system's structured storage (ole32): a
// docfile over a lock-bytes object in memory, whose bytes are taken out once it is committed.
#include "CfbZapis.h"

#include "CfbWin.h"
#include "Chyba.h"

#include <algorithm>

namespace {

[[noreturn]] void chybaSystemu(HRESULT vysledek)
{
    throw Chyba(QStringLiteral("Cannot build the compound file. Structured storage failed (0x%1)")
                    .arg(quint32(vysledek), 8, 16, QLatin1Char('0')));
}

void overit(HRESULT vysledek)
{
    if (FAILED(vysledek))
        chybaSystemu(vysledek);
}

// Excel.Sheet.8
constexpr CLSID kTridaSesitu = {0x00020820, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// At most this much per call: the stream interface counts in 32 bits.
constexpr qsizetype kKus = 1 << 30;

} // namespace

namespace CfbWin {

Com<ILockBytes> bajtyVPameti(const QByteArray &data)
{
    Com<ILockBytes> bajty;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, bajty.adresa())))
        return {};
    ULARGE_INTEGER velikost;
    velikost.QuadPart = quint64(data.size());
    if (FAILED(bajty.p->SetSize(velikost)))
        return {};
    for (qsizetype od = 0; od < data.size(); od += kKus) {
        ULARGE_INTEGER kde;
        kde.QuadPart = quint64(od);
        const ULONG kolik = ULONG(std::min(kKus, data.size() - od));
        ULONG zapsano = 0;
        if (FAILED(bajty.p->WriteAt(kde, data.constData() + od, kolik, &zapsano)) || zapsano != kolik)
            return {};
    }
    return bajty;
}

} // namespace CfbWin

QByteArray zapsatCfb(QList<CfbProud> proudy)
{
    CfbWin::Com<ILockBytes> bajty = CfbWin::bajtyVPameti();
    if (!bajty.p)
        chybaSystemu(E_OUTOFMEMORY);
    {
        CfbWin::Com<IStorage> koren;
        overit(StgCreateDocfileOnILockBytes(bajty.p, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                            koren.adresa()));
        overit(koren.p->SetClass(kTridaSesitu));
        for (CfbProud &proud : proudy) {
            const std::wstring nazev = proud.nazev.toStdWString();
            CfbWin::Com<IStream> dite;
            overit(koren.p->CreateStream(nazev.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         dite.adresa()));
            for (qsizetype od = 0; od < proud.data.size(); od += kKus) {
                const ULONG kolik = ULONG(std::min(kKus, proud.data.size() - od));
                ULONG zapsano = 0;
                overit(dite.p->Write(proud.data.constData() + od, kolik, &zapsano));
                if (zapsano != kolik)
                    chybaSystemu(STG_E_MEDIUMFULL);
            }
            proud.data = QByteArray();
        }
        // The system stamps the root with the time of writing: without it the same timetable
        // gives the same bytes each time, as it does on Linux.
        const FILETIME nikdy = {0, 0};
        overit(koren.p->SetElementTimes(nullptr, &nikdy, &nikdy, &nikdy));
        overit(koren.p->Commit(STGC_DEFAULT));
    }
    STATSTG stat;
    overit(bajty.p->Stat(&stat, STATFLAG_NONAME));
    QByteArray vysledek(qsizetype(stat.cbSize.QuadPart), Qt::Uninitialized);
    for (qsizetype od = 0; od < vysledek.size(); od += kKus) {
        ULARGE_INTEGER kde;
        kde.QuadPart = quint64(od);
        const ULONG kolik = ULONG(std::min(kKus, vysledek.size() - od));
        ULONG precteno = 0;
        overit(bajty.p->ReadAt(kde, vysledek.data() + od, kolik, &precteno));
        if (precteno != kolik)
            chybaSystemu(STG_E_READFAULT);
    }
    return vysledek;
}
