// The shared string table: the SST record with its CONTINUE records, and its bucket index.
#include "TabulkaRetezcu.h"

#include "BiffZapis.h"
#include "Chyba.h"

namespace zapis {

namespace {

// Names a cell in the A1 style from zero-based numbers: column 27 on row 4 gives "AB5". Two
// letters cover every column a sheet has, since column 255 gives "IV".
QString nazevBunky(int radek, int sloupec)
{
    QString s;
    if (sloupec >= 26)
        s += QChar(u'A' + sloupec / 26 - 1);
    s += QChar(u'A' + sloupec % 26);
    return s + QString::number(radek + 1);
}

} // namespace

// The length goes into the SST as a 16-bit count, so a longer text is refused with the cell's name
// before anything is written.
void kontrolaDelky(const QString &text, int radek, int sloupec)
{
    if (text.size() > kMaxZnaku)
        throw Chyba(
            QStringLiteral("The text in cell %1 is too long to be saved (%2 characters; a cell holds at most %3)")
                .arg(nazevBunky(radek, sloupec))
                .arg(text.size())
                .arg(kMaxZnaku));
}

qint64 TabulkaRetezcu::indexNormalizovaneho(const QString &puvodni, int radek, int sloupec)
{
    // The key is the text's data address and length, so only copies sharing one buffer hit the
    // cache.
    const auto klic = std::make_pair(puvodni.constData(), puvodni.size());
    // Short texts are remembered only in a small cache (one place per hash of the data's
    // address), so that a table of unshared texts costs no memory for them; long ones
    // are expensive enough to normalise to be remembered all.
    const bool kratky = puvodni.size() <= kKratky;
    Nedavny &nedavny = m_nedavne[(quintptr(klic.first) >> 4) % kNedavnych];
    qint64 i = -1;
    if (kratky && nedavny.data == klic.first && nedavny.delka == klic.second) {
        i = nedavny.index;
    } else if (const auto it = kratky ? m_hotove.cend() : m_hotove.constFind(klic); it != m_hotove.cend()) {
        i = *it;
    } else {
        const QString text = normalizovatText(puvodni);
        // A text that normalises to nothing gets index -1, is never checked or stored, and adds no
        // reference.
        if (!text.isEmpty()) {
            kontrolaDelky(text, radek, sloupec);
            i = index(text);
        }
        if (kratky)
            nedavny = {klic.first, klic.second, i};
        else
            m_hotove.insert(klic, i);
    }
    if (i >= 0)
        ++m_odkazu;
    return i;
}

qsizetype TabulkaRetezcu::velikostOdhad() const
{
    qsizetype n = 0;
    for (const QString &s : m_retezce)
        n += 3 + 2 * s.size();
    // Each string takes 3 header bytes and at most 2 per character, and each record break adds 5
    // bytes (a CONTINUE header and the flag byte).
    return n + n / kMaxDat * 5 + 64;
}

void TabulkaRetezcu::zapsat(ProudZapisu &p) const
{
    const qsizetype pocet = m_retezce.size();
    // Strings per EXTSST bucket: at least 8, and one in 128 of the strings when there are more.
    // For 2000 strings that is 16.
    const int naKos = std::max<int>(8, int((pocet + 127) / 128));
    QByteArray kose;

    qsizetype zaznam = p.zacni(SST);
    // The two counts below take 8 bytes of the first record.
    int volno = kMaxDat - 8;
    p.u32(m_odkazu);
    p.u32(quint32(pocet));
    for (qsizetype i = 0; i < pocet; ++i) {
        const QString &s = m_retezce[i];
        const bool sestnact = !je8Bit(s);
        const int jednotka = sestnact ? 2 : 1;
        // A string's 3-byte header and its first character are never split across records.
        if (volno < 3 + jednotka) {
            p.ukonci(zaznam);
            zaznam = p.zacni(CONTINUE);
            volno = kMaxDat;
        }
        if (i % naKos == 0) {
            char k[8];
            le32(k, quint32(p.pozice()));
            // The offset within the record counts from its header.
            le16(k + 4, quint16(p.pozice() - zaznam));
            le16(k + 6, 0);
            kose.append(k, 8);
        }
        p.u16(quint16(s.size()));
        p.u8(sestnact ? 1 : 0);
        volno -= 3;
        qsizetype hotovo = 0;
        while (true) {
            const qsizetype kus = std::min<qsizetype>(s.size() - hotovo, volno / jednotka);
            p.znaky(s.constData() + hotovo, kus, sestnact);
            hotovo += kus;
            volno -= int(kus) * jednotka;
            if (hotovo == s.size())
                break;
            p.ukonci(zaznam);
            zaznam = p.zacni(CONTINUE);
            p.u8(sestnact ? 1 : 0);
            // A continued string starts its record with the flag byte again.
            volno = kMaxDat - 1;
        }
    }
    p.ukonci(zaznam);

    const qsizetype ext = p.zacni(EXTSST);
    p.u16(quint16(naKos));
    p.bajty(kose.constData(), kose.size());
    p.ukonci(ext);
}

} // namespace zapis
