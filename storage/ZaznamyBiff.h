// The BIFF8 record stream: records read in place over the stream bytes, a record joined with
// the CONTINUE records after it, and a cursor that reads across those pieces. Every length and
// count in the file is checked against the bytes that are really there before it is used, so
// a damaged stream ends in "Error reading Excel records. File invalid" and never in a read out
// of bounds or a huge allocation.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <QtEndian>

#include <bit>

namespace biff {

enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kNote = 0x001C,
    kDatemode = 0x0022,
    kFilepass = 0x002F,
    kFont = 0x0031,
    kContinue = 0x003C,
    kObj = 0x005D,
    kBoundsheet = 0x0085,
    kPalette = 0x0092,
    kScl = 0x00A0,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRstring = 0x00D6,
    kXf = 0x00E0,
    kMerged = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kTxo = 0x01B6,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// Raises Chyba for a stream whose records do not hold together.
[[noreturn]] void poskozeno();

inline quint16 u16(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}
inline quint32 u32(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}
inline double f64(const uchar *p)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}

struct Zaznam {
    quint16 typ = 0;
    quint16 delka = 0;
    const uchar *data = nullptr;
    qsizetype dalsi = 0; // offset of the record after this one
};

struct Usek {
    const uchar *data;
    qsizetype delka;
};
using Useky = QVarLengthArray<Usek, 8>;

class Proud {
public:
    explicit Proud(const QByteArray &b) : m_p(reinterpret_cast<const uchar *>(b.constData())), m_n(b.size()) {}

    qsizetype velikost() const { return m_n; }

    Zaznam cti(qsizetype pos) const
    {
        if (pos < 0 || pos > m_n - 4)
            poskozeno();
        Zaznam z;
        z.typ = u16(m_p + pos);
        z.delka = u16(m_p + pos + 2);
        if (z.delka > m_n - pos - 4)
            poskozeno();
        z.data = m_p + pos + 4;
        z.dalsi = pos + 4 + z.delka;
        return z;
    }

    // The record's data and that of every CONTINUE right after it; gives the offset after them.
    qsizetype sPokracovanim(const Zaznam &z, Useky &useky) const
    {
        useky.append({z.data, z.delka});
        qsizetype pos = z.dalsi;
        while (pos <= m_n - 4 && u16(m_p + pos) == kContinue) {
            const Zaznam c = cti(pos);
            useky.append({c.data, c.delka});
            pos = c.dalsi;
        }
        return pos;
    }

private:
    const uchar *m_p;
    qsizetype m_n;
};

// Reads across the pieces of a record split by CONTINUE. Plain reads run on into the next
// piece; characters that go on in a new piece find their compression flag restated in the
// piece's first byte.
class Kurzor {
public:
    explicit Kurzor(const Useky &u, int usek = 0, qsizetype pos = 0) : m_u(u), m_i(usek), m_pos(pos) {}

    bool naKonci()
    {
        while (m_i < m_u.size() && m_pos >= m_u[m_i].delka) {
            ++m_i;
            m_pos = 0;
        }
        return m_i >= m_u.size();
    }

    void preskoc(qint64 n)
    {
        while (n > 0) {
            if (naKonci())
                poskozeno();
            const qint64 k = std::min<qint64>(n, m_u[m_i].delka - m_pos);
            m_pos += k;
            n -= k;
        }
    }

    quint8 bajt()
    {
        if (naKonci())
            poskozeno();
        return m_u[m_i].data[m_pos++];
    }
    quint16 slovo()
    {
        if (m_i < m_u.size() && m_u[m_i].delka - m_pos >= 2) {
            const quint16 v = u16(m_u[m_i].data + m_pos);
            m_pos += 2;
            return v;
        }
        const quint16 a = bajt();
        return quint16(a | (bajt() << 8));
    }
    quint32 dvojslovo()
    {
        const quint32 a = slovo();
        return a | (quint32(slovo()) << 16);
    }

    QString znaky(qsizetype pocet, bool siroke);
    static QString siroky(const uchar *p, qsizetype pocet);
    // An XLUnicodeString: a 16-bit (or 8-bit) count, the flags, the characters.
    QString retezec(bool kratkaDelka = false);

private:
    const Useky &m_u;
    int m_i;
    qsizetype m_pos;
};

// The XLUnicodeString at offset od of a record that is not split.
QString retezecZaznamu(const Zaznam &z, qsizetype od, bool kratkaDelka = false);

} // namespace biff
