// The sources' files: ZIP (its central directory, with ZIP64), gzip and plain XML, told
// apart by their first bytes; entries inflated with zlib as they are read.
#include "ZdrojeZprav.h"

#include "Chyba.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// Each read of compressed input and of a whole stored entry goes through Cteni. Compressed input
// is fed to zlib in pieces of this size.
constexpr qint64 kKus = 64 * 1024; // what one read from the file takes

// ZIP fields are little-endian. The wider readers are built from this one, so they share its byte
// order.
quint16 u16(const char *p)
{
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}
quint32 u32(const char *p)
{
    return quint32(u16(p)) | quint32(u16(p + 2)) << 16;
}
quint64 u64(const char *p)
{
    return quint64(u32(p)) | quint64(u32(p + 4)) << 32;
}

QString jmeno(const QString &cesta)
{
    return QDir::toNativeSeparators(cesta);
}

// Both helpers throw and never return, so a caller can use them in place of a return on a bad
// branch.
[[noreturn]] void neuplny(const QString &cesta)
{
    throw Chyba(QStringLiteral("Archiv %1 je neúplný nebo poškozený.").arg(jmeno(cesta)));
}

[[noreturn]] void bomba(const QString &nazev)
{
    throw Chyba(QStringLiteral("Zpráva %1 je po rozbalení větší než 64 MB nebo než udává archiv; "
                               "takový archiv se nečte.")
                    .arg(nazev));
}

enum class Druh { Zip, Gzip, Xml, Jiny };

// Only the bytes passed in are inspected; projit passes the first 64. Plain XML may start with a
// UTF-8 byte order mark and white space before its first "<". Anything else falls to Jiny.
Druh druhSouboru(const QByteArray &zacatek)
{
    if (zacatek.startsWith("PK"))
        return Druh::Zip;
    if (zacatek.startsWith("\x1f\x8b"))
        return Druh::Gzip;
    qsizetype i = zacatek.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < zacatek.size() && (zacatek[i] == ' ' || zacatek[i] == '\t' || zacatek[i] == '\r' || zacatek[i] == '\n'))
        ++i;
    return i < zacatek.size() && zacatek[i] == '<' ? Druh::Xml : Druh::Jiny;
}

// Reads a file's bytes in pieces and counts them for the progress bar.
class Cteni {
public:
    // Holds references to the file, the running byte count and the callback, so all three must
    // outlive the Cteni. The count is shared across every file that projit reads.
    Cteni(QFile &soubor, qint64 &precteno, const std::function<bool(qint64)> &prubeh)
        : m_soubor(soubor), m_precteno(precteno), m_prubeh(prubeh)
    {
    }

    // Up to `n` bytes from `pozice`; fewer only at the end of the file.
    QByteArray cist(qint64 pozice, qint64 n)
    {
        // A failed seek, like a read at the end, gives fewer bytes than asked for. The callers
        // treat a short result as a truncated archive.
        if (!m_soubor.seek(pozice))
            return {};
        QByteArray b = m_soubor.read(n);
        m_precteno += b.size();
        return b;
    }
    bool pokracovat() const { return !m_prubeh || m_prubeh(m_precteno); }

private:
    QFile &m_soubor;
    qint64 &m_precteno;
    const std::function<bool(qint64)> &m_prubeh;
};

// Inflates `delka` bytes from `pozice` (raw deflate, or gzip with its header when `gzip`)
// into at most `nejvic` bytes; an entry that would give more is a bomb.
QByteArray rozbalit(Cteni &cteni, qint64 pozice, qint64 delka, bool gzip, qint64 nejvic, const QString &nazev,
                    const QString &soubor)
{
    z_stream z{};
    // zlib reads 16 + MAX_WBITS as a gzip stream with its header, and a negative value as raw
    // deflate, which is what ZIP entries hold.
    if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : -MAX_WBITS) != Z_OK)
        throw Chyba(QStringLiteral("Zprávu %1 nelze rozbalit.").arg(nazev));
    // Ends the inflate state on every way out of the function, including the throws from neuplny
    // and bomba.
    struct Konec {
        z_stream &z;
        ~Konec() { inflateEnd(&z); }
    } konec{z};

    QByteArray ven;
    // The buffer starts at 256 KiB at most and never grows past nejvic + 1. That spare byte is
    // what makes an overrun detectable.
    ven.resize(qsizetype(std::min<qint64>(nejvic + 1, 256 * 1024)));
    qint64 hotovo = 0;
    int stav = Z_OK;
    while (stav != Z_STREAM_END) {
        // The compressed bytes ran out before zlib saw the end of the stream. Any bytes after the
        // stream's end within the last piece are left unused.
        if (delka <= 0)
            neuplny(soubor);
        const QByteArray vstup = cteni.cist(pozice, std::min(delka, kKus));
        if (vstup.isEmpty())
            neuplny(soubor);
        pozice += vstup.size();
        delka -= vstup.size();
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(vstup.constData()));
        z.avail_in = uInt(vstup.size());
        while (z.avail_in > 0 && stav != Z_STREAM_END) {
            if (hotovo == ven.size()) {
                // One byte past the limit tells a bomb from an entry exactly at it.
                if (hotovo >= nejvic + 1)
                    bomba(nazev);
                // Doubles the buffer up to the cap. With nejvic = 1000 the buffer stops at 1001
                // bytes, and filling the last byte is a bomb.
                ven.resize(qsizetype(std::min<qint64>(nejvic + 1, qint64(ven.size()) * 2)));
            }
            z.next_out = reinterpret_cast<Bytef *>(ven.data() + hotovo);
            z.avail_out = uInt(ven.size() - hotovo);
            stav = inflate(&z, Z_NO_FLUSH);
            hotovo = ven.size() - z.avail_out;
            // Z_BUF_ERROR only means no progress could be made with the current buffers. The loops
            // then supply more input or more room, so it is not an error here.
            if (stav != Z_OK && stav != Z_STREAM_END && stav != Z_BUF_ERROR)
                neuplny(soubor);
            if (hotovo > nejvic)
                bomba(nazev);
        }
    }
    // Trims the spare capacity, so the size is exactly the inflated length. Callers compare that
    // length with the declared size.
    ven.resize(qsizetype(hotovo));
    return ven;
}

struct PolozkaZip {
    QString nazev;
    quint16 metoda = 0;
    quint16 priznaky = 0;
    quint64 zabaleno = 0;
    quint64 rozbaleno = 0;
    quint64 hlavicka = 0;
};

// The central directory: where it is (the end record, or the ZIP64 one it points to) and
// its entries.
QList<PolozkaZip> adresarZip(Cteni &cteni, qint64 velikost, const QString &cesta)
{
    constexpr qint64 kKonec = 22;
    // The end record is 22 bytes followed by a comment of at most 0xFFFF bytes. The record must
    // therefore start within the last 22 + 65535 bytes.
    const qint64 odkud = std::max<qint64>(0, velikost - (kKonec + 0xFFFF));
    const QByteArray konec = cteni.cist(odkud, velikost - odkud);
    qsizetype i = konec.size() - kKonec;
    // Scans backwards from the last position where a whole record fits, so the last signature
    // found wins.
    while (i >= 0 && std::memcmp(konec.constData() + i, "PK\x05\x06", 4) != 0)
        --i;
    if (i < 0)
        neuplny(cesta);
    const char *e = konec.constData() + i;
    quint64 polozek = u16(e + 10);
    quint64 delkaAdresare = u32(e + 12);
    quint64 zacatekAdresare = u32(e + 16);
    const qint64 poziceKonce = odkud + i;
    // A field of all ones means its real value is stored in the ZIP64 end record.
    if (polozek == 0xFFFF || delkaAdresare == 0xFFFFFFFF || zacatekAdresare == 0xFFFFFFFF) {
        // ZIP64: a locator just before the end record points to the ZIP64 end record.
        if (i < 20 || std::memcmp(e - 20, "PK\x06\x07", 4) != 0)
            neuplny(cesta);
        // The 20-byte locator stores, at offset 8, where the ZIP64 end record starts. Clamping
        // that to the file size turns a bad offset into a short read.
        const quint64 kde = u64(e - 20 + 8);
        const QByteArray z64 = cteni.cist(qint64(std::min<quint64>(kde, quint64(velikost))), 56);
        if (z64.size() < 56 || !z64.startsWith("PK\x06\x06"))
            neuplny(cesta);
        polozek = u64(z64.constData() + 32);
        delkaAdresare = u64(z64.constData() + 40);
        zacatekAdresare = u64(z64.constData() + 48);
    }
    // The directory must lie wholly before the end record. Every central header is at least 46
    // bytes, so for example 4600 bytes of directory can hold at most 100 entries. This also bounds
    // the reserve below.
    if (zacatekAdresare > quint64(poziceKonce) || delkaAdresare > quint64(poziceKonce) - zacatekAdresare ||
        polozek > delkaAdresare / 46)
        neuplny(cesta);
    const QByteArray adresar = cteni.cist(qint64(zacatekAdresare), qint64(delkaAdresare));
    if (quint64(adresar.size()) != delkaAdresare)
        neuplny(cesta);

    QList<PolozkaZip> polozky;
    polozky.reserve(qsizetype(polozek));
    qsizetype p = 0;
    for (quint64 n = 0; n < polozek; ++n) {
        if (adresar.size() - p < 46 || std::memcmp(adresar.constData() + p, "PK\x01\x02", 4) != 0)
            neuplny(cesta);
        const char *h = adresar.constData() + p;
        PolozkaZip z;
        z.priznaky = u16(h + 8);
        z.metoda = u16(h + 10);
        z.zabaleno = u32(h + 20);
        z.rozbaleno = u32(h + 24);
        const int delkaJmena = u16(h + 28), delkaExtra = u16(h + 30), delkaKomentare = u16(h + 32);
        z.hlavicka = u32(h + 42);
        // The name, extra field and comment that follow the 46 fixed bytes must all fit in what
        // remains of the directory.
        if (adresar.size() - p - 46 < delkaJmena + delkaExtra + delkaKomentare)
            neuplny(cesta);
        // Bit 11: the name is UTF-8; older archives wrote it in the DOS code page, of which a
        // Czech file name only ever has ASCII here.
        z.nazev = QString::fromUtf8(h + 46, delkaJmena);
        // The ZIP64 extra field holds, in this order, each size or offset the header marks
        // with all ones.
        const char *x = h + 46 + delkaJmena;
        const char *const xKonec = x + delkaExtra;
        while (xKonec - x >= 4) {
            const quint16 id = u16(x), delka = u16(x + 2);
            const char *d = x + 4;
            // An extra record that claims more bytes than remain ends the walk without an error.
            // The sizes read so far are kept.
            if (xKonec - d < delka)
                break;
            if (id == 0x0001) {
                const char *const dKonec = d + delka;
                // Only the fields marked with all ones are read from the ZIP64 record, in the
                // order uncompressed, compressed, offset. Each takes 8 bytes.
                for (quint64 *pole : {&z.rozbaleno, &z.zabaleno, &z.hlavicka}) {
                    if (*pole != 0xFFFFFFFF)
                        continue;
                    if (dKonec - d < 8)
                        neuplny(cesta);
                    *pole = u64(d);
                    d += 8;
                }
            }
            x += 4 + delka;
        }
        polozky.append(z);
        // Steps to the next central header, past this one's variable parts.
        p += 46 + delkaJmena + delkaExtra + delkaKomentare;
    }
    return polozky;
}

bool projitZip(QFile &soubor, Cteni &cteni, const QString &cesta,
               const std::function<void(const QString &, const QByteArray &)> &zprava)
{
    const qint64 velikost = soubor.size();
    for (const PolozkaZip &z : adresarZip(cteni, velikost, cesta)) {
        // Entries are matched by name alone, case ignored. Every other entry is passed over
        // without being read.
        if (!z.nazev.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            continue; // folders, read-me files and the like
        const QString nazev = jmeno(cesta) + QLatin1Char('/') + z.nazev;
        // Bit 0 of the flags marks encryption. Method 0 is stored and method 8 is deflate; no
        // other method is read.
        if (z.priznaky & 1)
            throw Chyba(QStringLiteral("Zpráva %1 je zašifrovaná.").arg(nazev));
        if (z.metoda != 0 && z.metoda != 8)
            throw Chyba(
                QStringLiteral("Zprávu %1 nelze rozbalit: neznámá metoda komprese %2.").arg(nazev).arg(z.metoda));
        // The size the directory declares is checked before anything is inflated. rozbalit then
        // holds the entry to that same size.
        if (z.rozbaleno > quint64(ZdrojeZprav::kNejvetsiZprava))
            bomba(nazev);
        if (z.hlavicka > quint64(velikost))
            neuplny(cesta);
        const QByteArray h = cteni.cist(qint64(z.hlavicka), 30);
        if (h.size() < 30 || !h.startsWith("PK\x03\x04"))
            neuplny(cesta);
        // The data starts after the local header's own name and extra field. Their lengths, at
        // offsets 26 and 28, can differ from those in the central directory.
        const qint64 data = qint64(z.hlavicka) + 30 + u16(h.constData() + 26) + u16(h.constData() + 28);
        if (z.zabaleno > quint64(velikost) || data > velikost - qint64(z.zabaleno))
            neuplny(cesta);
        QByteArray xml;
        if (z.metoda == 0) {
            if (z.zabaleno != z.rozbaleno)
                neuplny(cesta);
            xml = cteni.cist(data, qint64(z.zabaleno));
        } else {
            xml = rozbalit(cteni, data, qint64(z.zabaleno), false, qint64(z.rozbaleno), nazev, cesta);
        }
        // Fewer bytes than declared means the entry was cut short. More cannot happen, because
        // rozbalit throws first.
        if (quint64(xml.size()) != z.rozbaleno)
            neuplny(cesta);
        zprava(nazev, xml);
        // Stopping is checked after each message, so a cancel takes effect between entries, not
        // within one.
        if (!cteni.pokracovat())
            return false;
    }
    return true;
}

} // namespace

ZdrojeZprav::ZdrojeZprav(QStringList zdroje) : m_zdroje(std::move(zdroje))
{
    for (const QString &zdroj : std::as_const(m_zdroje)) {
        const QFileInfo info(zdroj);
        if (!info.exists())
            throw Chyba(QStringLiteral("%1 neexistuje.").arg(jmeno(zdroj)));
        if (info.isDir()) {
            // In a folder only the names the portal gives its files count; a note or a
            // checksum beside them is not a source.
            QStringList v;
            // Subfolders are searched too. Files are kept only if they match these two patterns.
            QDirIterator it(zdroj, {QStringLiteral("*.xml"), QStringLiteral("*.zip")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                v << it.next();
            // Sorting the paths makes the order of messages from a folder independent of how the
            // file system lists them.
            std::sort(v.begin(), v.end());
            m_soubory << v;
        } else {
            m_soubory << zdroj;
        }
    }
    // The total counts every file's full size, the same units in which precteno grows.
    for (const QString &s : std::as_const(m_soubory))
        m_celkem += QFileInfo(s).size();
}

bool ZdrojeZprav::projit(const std::function<void(const QString &, const QByteArray &)> &zprava,
                         const std::function<bool(qint64)> &prubeh)
{
    qint64 precteno = 0;
    for (const QString &cesta : std::as_const(m_soubory)) {
        QFile soubor(cesta);
        if (!soubor.open(QIODevice::ReadOnly))
            throw Chyba(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(jmeno(cesta), soubor.errorString()));
        // Every file's Cteni adds to the same precteno, so progress runs across all the files, not
        // per file.
        Cteni cteni(soubor, precteno, prubeh);
        const qint64 velikost = soubor.size();
        // peek leaves the read position alone, and every later read seeks explicitly anyway.
        switch (druhSouboru(soubor.peek(64))) {
        case Druh::Zip:
            if (!projitZip(soubor, cteni, cesta, zprava))
                return false;
            break;
        case Druh::Gzip:
            // A gzip file is one message. The whole file is its compressed input, and
            // kNejvetsiZprava is the limit on what it inflates to.
            zprava(jmeno(cesta), rozbalit(cteni, 0, velikost, true, kNejvetsiZprava, jmeno(cesta), cesta));
            break;
        case Druh::Xml:
            // The size is checked before reading, so an oversized plain file is never loaded into
            // memory.
            if (velikost > kNejvetsiZprava)
                bomba(jmeno(cesta));
            zprava(jmeno(cesta), cteni.cist(0, velikost));
            break;
        case Druh::Jiny:
            throw Chyba(QStringLiteral("Soubor %1 není archiv ZIP ani zpráva XML jízdního řádu.").arg(jmeno(cesta)));
        }
        if (!cteni.pokracovat())
            return false;
    }
    return true;
}
