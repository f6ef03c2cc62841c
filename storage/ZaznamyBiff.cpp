// The BIFF8 record stream: the bounds-checked reading of strings across CONTINUE pieces.
#include "ZaznamyBiff.h"

#include "Chyba.h"

#include <cstring>

namespace biff {

// The bounds checks in this file and in the record reader all end here, so a damaged stream
// reaches the caller as one Chyba instead of as a read past the buffer.
[[noreturn]] void poskozeno()
{
    throw Chyba(QStringLiteral("Error reading Excel records. File invalid"));
}

QString Kurzor::znaky(qsizetype pocet, bool siroke)
{
    // A zero count returns a null string at once, without allocating and without touching the
    // pieces.
    if (pocet == 0)
        return QString();
    // The common case: the whole string lies in the current piece.
    if (m_i < m_u.size()) {
        // When the current piece is used up, zbyva is 0 and both tests below fail, so the slow
        // path moves on and reads the next piece's flag byte.
        const qsizetype zbyva = m_u[m_i].delka - m_pos;
        const uchar *p = m_u[m_i].data + m_pos;
        if (!siroke && zbyva >= pocet) {
            m_pos += pocet;
            return QString::fromLatin1(reinterpret_cast<const char *>(p), pocet);
        }
        if (siroke && zbyva >= 2 * pocet) {
            m_pos += 2 * pocet;
            return siroky(p, pocet);
        }
    }
    // From here the string is filled piece by piece. The flag byte at the head of each further
    // piece replaces the caller's siroke for the rest of the string.
    QString s(pocet, Qt::Uninitialized);
    QChar *ven = s.data();
    qsizetype hotovo = 0;
    while (hotovo < pocet) {
        if (m_i >= m_u.size() || m_pos >= m_u[m_i].delka) {
            ++m_i;
            m_pos = 0;
            if (m_i >= m_u.size())
                poskozeno();
            // An empty CONTINUE piece has no flag byte to read, so it is skipped as it stands.
            if (m_u[m_i].delka == 0)
                continue;
            siroke = m_u[m_i].data[0] & 1;
            m_pos = 1;
            continue;
        }
        const qsizetype zbyva = m_u[m_i].delka - m_pos;
        const uchar *p = m_u[m_i].data + m_pos;
        // n counts whole characters only: 5 bytes left in a 16-bit piece give n = 2. The fifth
        // byte then leaves zbyva = 1, n = 0, and it is dropped below.
        const qsizetype n = std::min(pocet - hotovo, siroke ? zbyva / 2 : zbyva);
        if (n == 0) {
            m_pos = m_u[m_i].delka; // a stray odd byte: no character fits
            continue;
        }
        if (siroke) {
            for (qsizetype k = 0; k < n; ++k)
                ven[hotovo + k] = QChar(u16(p + 2 * k));
            m_pos += 2 * n;
        } else {
            for (qsizetype k = 0; k < n; ++k)
                ven[hotovo + k] = QChar(p[k]);
            m_pos += n;
        }
        hotovo += n;
    }
    return s;
}

// The caller must already have checked that 2 * pocet bytes lie at p. The little-endian units are
// copied straight in and swapped only on a big-endian host.
QString Kurzor::siroky(const uchar *p, qsizetype pocet)
{
    QString s(pocet, Qt::Uninitialized);
    std::memcpy(s.data(), p, size_t(pocet) * 2);
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (QChar &c : s)
            c = QChar(qFromLittleEndian(c.unicode()));
    }
    return s;
}

QString Kurzor::retezec(bool kratkaDelka)
{
    // The layout read here is the count, a flags byte, a 16-bit run count if bit 0x08 is set, a
    // 32-bit byte count if bit 0x04 is set, the characters, then 4 bytes per run and the extra
    // bytes. Skipping those leaves the cursor just past the whole string.
    const qsizetype pocet = kratkaDelka ? bajt() : slovo();
    const quint8 priznaky = bajt();
    quint16 behy = 0;
    quint32 fonetika = 0;
    if (priznaky & 0x08)
        behy = slovo();
    if (priznaky & 0x04)
        fonetika = dvojslovo();
    QString s = znaky(pocet, priznaky & 1);
    // preskoc checks every step against the pieces, so a huge run or byte count raises Chyba
    // rather than moving past the data.
    preskoc(qint64(behy) * 4);
    preskoc(fonetika);
    return s;
}

QString retezecZaznamu(const Zaznam &z, qsizetype od, bool kratkaDelka)
{
    Useky u;
    u.append({z.data, z.delka});
    // od equal to delka is let through. The first bajt() inside retezec then finds the piece empty
    // and raises there.
    if (od > z.delka)
        poskozeno();
    Kurzor k(u, 0, od);
    return k.retezec(kratkaDelka);
}

} // namespace biff
