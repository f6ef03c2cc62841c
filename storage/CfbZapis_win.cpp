// Builds an OLE2 compound file in memory with the system's structured storage (ole32): a
// docfile over a lock-bytes object in memory, whose bytes are taken out once it is committed.
#include "CfbZapis.h"

#include "CfbWin.h"
#include "Chyba.h"

#include <algorithm>
#include <limits>
#include <new>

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

// Lock bytes over a byte array whose growth is filled with zeros. The structured storage
// writes only the directory entries in use, and a directory sector's free ones would
// otherwise keep what the memory held before: Wine's ole32 put the process's environment
// strings there, different in every write of the same timetable.
class BajtyVPameti final : public ILockBytes {
public:
    explicit BajtyVPameti(QByteArray data) : m_data(std::move(data)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **rozhrani) override
    {
        if (!rozhrani)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ILockBytes)) {
            *rozhrani = static_cast<ILockBytes *>(this);
            AddRef();
            return S_OK;
        }
        *rozhrani = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_odkazy; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG zbyva = --m_odkazy;
        if (zbyva == 0)
            delete this;
        return zbyva;
    }

    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER kde, void *kam, ULONG kolik, ULONG *precteno) override
    {
        const quint64 od = std::min(kde.QuadPart, quint64(m_data.size()));
        const ULONG mame = ULONG(std::min(quint64(kolik), quint64(m_data.size()) - od));
        std::copy_n(m_data.constData() + od, mame, static_cast<char *>(kam));
        if (precteno)
            *precteno = mame;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER kde, const void *co, ULONG kolik, ULONG *zapsano) override
    {
        if (zapsano)
            *zapsano = 0;
        const quint64 konec = kde.QuadPart + kolik;
        if (konec > quint64(m_data.size()) && !zvetsit(konec))
            return STG_E_MEDIUMFULL;
        std::copy_n(static_cast<const char *>(co), kolik, m_data.data() + kde.QuadPart);
        if (zapsano)
            *zapsano = kolik;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER velikost) override
    {
        if (velikost.QuadPart < quint64(m_data.size())) {
            m_data.truncate(qsizetype(velikost.QuadPart));
            return S_OK;
        }
        return zvetsit(velikost.QuadPart) ? S_OK : STG_E_MEDIUMFULL;
    }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG *stav, DWORD) override
    {
        if (!stav)
            return STG_E_INVALIDPOINTER;
        *stav = STATSTG{};
        stav->type = STGTY_LOCKBYTES;
        stav->cbSize.QuadPart = quint64(m_data.size());
        return S_OK;
    }

private:
    ~BajtyVPameti() = default;

    // No exception may leave for the system's code: a size memory cannot hold is a full medium.
    bool zvetsit(quint64 velikost)
    {
        if (velikost > quint64(std::numeric_limits<qsizetype>::max() / 2))
            return false;
        try {
            m_data.resize(qsizetype(velikost), '\0');
        } catch (const std::bad_alloc &) {
            return false;
        }
        return true;
    }

    QByteArray m_data;
    ULONG m_odkazy = 1;
};

} // namespace

namespace CfbWin {

Com<ILockBytes> bajtyVPameti(const QByteArray &data)
{
    Com<ILockBytes> bajty;
    try {
        bajty.p = new BajtyVPameti(data);
    } catch (const std::bad_alloc &) {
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
