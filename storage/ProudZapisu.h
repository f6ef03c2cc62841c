// The BIFF8 record stream being written: record types, little-endian stores, strings in their
// 8- or 16-bit form, and the buffer the records go into, with the CONTINUE records that carry
// what does not fit into one record.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

namespace zapis {

// Longest record body BIFF8 allows; longer data goes on in CONTINUE records.
constexpr int kMaxDat = 8224;
// The limits of a sheet and of a text in it.
constexpr int kRadkuListu = 65536;
constexpr int kSloupcuListu = 256;
constexpr int kMaxZnaku = 65535;

enum Zaznam : quint16 {
    EOF_ = 0x000A,
    CALCCOUNT = 0x000C,
    CALCMODE = 0x000D,
    PRECISION = 0x000E,
    REFMODE = 0x000F,
    DELTA = 0x0010,
    ITERATION = 0x0011,
    PROTECT = 0x0012,
    PASSWORD = 0x0013,
    WINDOWPROTECT = 0x0019,
    NOTE = 0x001C,
    SELECTION = 0x001D,
    DATEMODE = 0x0022,
    PRINTHEADERS = 0x002A,
    PRINTGRIDLINES = 0x002B,
    FONT = 0x0031,
    CONTINUE = 0x003C,
    WINDOW1 = 0x003D,
    BACKUP = 0x0040,
    CODEPAGE = 0x0042,
    DEFCOLWIDTH = 0x0055,
    WRITEACCESS = 0x005C,
    OBJ = 0x005D,
    SAVERECALC = 0x005F,
    GUTS = 0x0080,
    WSBOOL = 0x0081,
    GRIDSET = 0x0082,
    COUNTRY = 0x008C,
    HIDEOBJ = 0x008D,
    FNGROUPCOUNT = 0x009C,
    BOUNDSHEET = 0x0085,
    MMS = 0x00C1,
    BOOKBOOL = 0x00DA,
    XF = 0x00E0,
    INTERFACEHDR = 0x00E1,
    INTERFACEEND = 0x00E2,
    MSODRAWINGGROUP = 0x00EB,
    MSODRAWING = 0x00EC,
    SST = 0x00FC,
    LABELSST = 0x00FD,
    EXTSST = 0x00FF,
    TABID = 0x013D,
    USESELFS = 0x0160,
    DSF = 0x0161,
    PROT4REV = 0x01AF,
    TXO = 0x01B6,
    REFRESHALL = 0x01B7,
    PROT4REVPASS = 0x01BC,
    DIMENSIONS = 0x0200,
    ROW = 0x0208,
    DEFAULTROWHEIGHT = 0x0225,
    WINDOW2 = 0x023E,
    STYLE = 0x0293,
    FORMAT = 0x041E,
    BOF = 0x0809,
};

inline void le16(char *p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}
inline void le32(char *p, quint32 v)
{
    le16(p, quint16(v & 0xFFFF));
    le16(p + 2, quint16(v >> 16));
}

inline bool je8Bit(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Writes the characters of a string in its BIFF8 form, one byte each or UTF-16LE, to `p`.
inline void zapsatZnaky(char *p, const QChar *z, qsizetype n, bool sestnactBit)
{
    if (sestnactBit) {
        for (qsizetype i = 0; i < n; ++i, p += 2)
            le16(p, z[i].unicode());
    } else {
        for (qsizetype i = 0; i < n; ++i)
            p[i] = char(z[i].unicode());
    }
}

// The stream being written. Bytes go straight into a buffer whose size runs ahead of what
// is written: an append through QByteArray costs a call and several checks, and a large
// sheet appends a few hundred thousand small records.
class ProudZapisu {
public:
    explicit ProudZapisu(qsizetype odhad) : m_b(odhad, Qt::Uninitialized), m_zacatek(m_b.data()) {}

    qsizetype pozice() const { return m_delka; }
    char *na(qsizetype pozice) { return m_zacatek + pozice; }

    // Room for n more bytes, to be filled by the caller.
    char *pridat(qsizetype n)
    {
        if (m_delka + n > m_b.size())
            rust(n);
        char *kam = m_zacatek + m_delka;
        m_delka += n;
        return kam;
    }
    void bajty(const char *data, qsizetype n)
    {
        if (n)
            std::memcpy(pridat(n), data, size_t(n));
    }
    void znaky(const QChar *z, qsizetype n, bool sestnactBit)
    {
        zapsatZnaky(pridat(sestnactBit ? 2 * n : n), z, n, sestnactBit);
    }

    void zaznam(quint16 typ, const char *data, int n)
    {
        Q_ASSERT(n <= kMaxDat);
        char *h = pridat(4 + n);
        le16(h, typ);
        le16(h + 2, quint16(n));
        if (n)
            std::memcpy(h + 4, data, size_t(n));
    }
    void zaznam(quint16 typ, const QByteArray &data) { zaznam(typ, data.constData(), int(data.size())); }
    void zaznam16(quint16 typ, quint16 v)
    {
        char d[2];
        le16(d, v);
        zaznam(typ, d, 2);
    }
    // Opens a record whose length is patched by ukonci().
    qsizetype zacni(quint16 typ)
    {
        const qsizetype z = m_delka;
        char *h = pridat(4);
        le16(h, typ);
        le16(h + 2, 0);
        return z;
    }
    void ukonci(qsizetype z)
    {
        const qsizetype n = m_delka - z - 4;
        Q_ASSERT(n <= kMaxDat);
        le16(m_zacatek + z + 2, quint16(n));
    }
    void u8(quint8 v) { *pridat(1) = char(v); }
    void u16(quint16 v) { le16(pridat(2), v); }
    void u32(quint32 v) { le32(pridat(4), v); }

    // Characters that go on in CONTINUE records after the record they belong to, each record
    // starting with the 8/16-bit flag, as a TXO's text is stored.
    void znakyVPokracovani(const QString &text);

    QByteArray hotovo() &&
    {
        m_b.truncate(m_delka);
        return std::move(m_b);
    }

private:
    void rust(qsizetype n)
    {
        m_b.resize(std::max(m_delka + n, 2 * m_b.size()));
        m_zacatek = m_b.data();
    }

    QByteArray m_b;
    char *m_zacatek;
    qsizetype m_delka = 0;
};

} // namespace zapis
