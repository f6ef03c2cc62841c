// Writes the BIFF8 "Workbook" stream of a timetable workbook: the globals of an empty
// one-sheet workbook as Excel 97-2003 writes them, the shared string table, and the one
// worksheet with its text cells and its hidden notes (NOTE + OBJ + TXO + the OfficeArt
// drawing that holds the note boxes).
//
// Everything is appended to one buffer reserved up front; records are built on the stack
// and appended whole, so a large timetable costs no reallocation per record.
#include "BiffZapis.h"

#include "Chyba.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Longest record body BIFF8 allows; longer data goes on in CONTINUE records.
constexpr int kMaxDat = 8224;
constexpr int kRadkuListu = 65536;
constexpr int kSloupcuListu = 256;
constexpr int kMaxZnaku = 65535;
constexpr quint16 kXfBunky = 15;

// Sheet geometry of an empty workbook, in pixels: default row height 255 twips, default
// column width 8.43 characters of Arial 10.
constexpr int kVyskaRadku = 17;
constexpr int kSirkaSloupce = 64;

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

bool je8Bit(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Writes the characters of a string in its BIFF8 form, one byte each or UTF-16LE, to `p`.
void zapsatZnaky(char *p, const QChar *z, qsizetype n, bool sestnactBit)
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
class Proud {
public:
    explicit Proud(qsizetype odhad) : m_b(odhad, Qt::Uninitialized), m_zacatek(m_b.data()) {}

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

// OfficeArt record header: version and instance, type, length of the body.
void oaHlavicka(QByteArray &b, quint16 verze, quint16 instance, quint16 typ, quint32 delka)
{
    char h[8];
    le16(h, quint16((instance << 4) | (verze & 0x0F)));
    le16(h + 2, typ);
    le32(h + 4, delka);
    b.append(h, 8);
}
void oa16(QByteArray &b, quint16 v)
{
    char d[2];
    le16(d, v);
    b.append(d, 2);
}
void oa32(QByteArray &b, quint32 v)
{
    char d[4];
    le32(d, v);
    b.append(d, 4);
}

QString nazevBunky(int radek, int sloupec)
{
    QString s;
    if (sloupec >= 26)
        s += QChar(u'A' + sloupec / 26 - 1);
    s += QChar(u'A' + sloupec % 26);
    return s + QString::number(radek + 1);
}

void kontrolaDelky(const QString &text, int radek, int sloupec)
{
    if (text.size() > kMaxZnaku)
        throw Chyba(
            QStringLiteral("The text in cell %1 is too long to be saved (%2 characters; a cell holds at most %3)")
                .arg(nazevBunky(radek, sloupec))
                .arg(text.size())
                .arg(kMaxZnaku));
}

// A text cell of a row: the row is its Radek's. Kept small, as a full sheet has a few
// hundred thousand of them.
struct Bunka {
    quint32 isst;
    quint16 sloupec;
};

struct Poznamka {
    int radek;
    int sloupec;
    QString text;
};

// Rows of the sheet that have a record: cells [prvni, prvni + pocet) of the cell list.
struct Radek {
    int radek;
    int odSloupce;
    int doSloupce; // last column + 1
    int prvni;     // a sheet has at most 65,536 x 256 cells
    int pocet;
};

// The shared string table: every distinct text once, cells refer to it by index.
class TabulkaRetezcu {
public:
    explicit TabulkaRetezcu(qsizetype odhad) { m_index.reserve(odhad); }

    quint32 index(const QString &text)
    {
        const auto it = m_index.constFind(text);
        if (it != m_index.constEnd())
            return *it;
        const quint32 i = quint32(m_retezce.size());
        m_index.insert(text, i);
        m_retezce.append(text);
        return i;
    }

    // The index of a cell's text after normalisation, -1 when nothing is left of it.
    // A text that many cells share (a workbook read earlier hands every cell of one shared
    // string the same data) is normalised, checked and hashed once, not once per cell.
    qint64 indexNormalizovaneho(const QString &puvodni, int radek, int sloupec)
    {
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

    qsizetype velikostOdhad() const
    {
        qsizetype n = 0;
        for (const QString &s : m_retezce)
            n += 3 + 2 * s.size();
        return n + n / kMaxDat * 5 + 64;
    }

    // SST with CONTINUE records where a record fills up (a string's header is never
    // split; characters that go on in a CONTINUE restate the 8/16-bit flag), then EXTSST.
    void zapsat(Proud &p) const
    {
        const qsizetype pocet = m_retezce.size();
        const int naKos = std::max<int>(8, int((pocet + 127) / 128));
        QByteArray kose;

        qsizetype zaznam = p.zacni(SST);
        int volno = kMaxDat - 8;
        p.u32(m_odkazu);
        p.u32(quint32(pocet));
        for (qsizetype i = 0; i < pocet; ++i) {
            const QString &s = m_retezce[i];
            const bool sestnact = !je8Bit(s);
            const int jednotka = sestnact ? 2 : 1;
            if (volno < 3 + jednotka) {
                p.ukonci(zaznam);
                zaznam = p.zacni(CONTINUE);
                volno = kMaxDat;
            }
            if (i % naKos == 0) {
                char k[8];
                le32(k, quint32(p.pozice()));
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
                volno = kMaxDat - 1;
            }
        }
        p.ukonci(zaznam);

        const qsizetype ext = p.zacni(EXTSST);
        p.u16(quint16(naKos));
        p.bajty(kose.constData(), kose.size());
        p.ukonci(ext);
    }

private:
    static constexpr qsizetype kKratky = 32;
    static constexpr size_t kNedavnych = 4096;
    struct Nedavny {
        const QChar *data = nullptr;
        qsizetype delka = 0;
        qint64 index = -1;
    };
    std::vector<Nedavny> m_nedavne = std::vector<Nedavny>(kNedavnych);
    QHash<QString, quint32> m_index;
    QHash<std::pair<const QChar *, qsizetype>, qint64> m_hotove;
    QList<QString> m_retezce;
    quint32 m_odkazu = 0;
};

void zapsatFont(Proud &p)
{
    static const char font[] = {'\xC8', 0,              // 200 twips = 10 pt
                                0,      0,              // no bold, italic, strike-out
                                '\xFF', '\x7F',         // automatic colour
                                '\x90', 1,              // weight 400
                                0,      0,              // no super/subscript
                                0,      0,      0,   0, // underline, family, charset, reserved
                                5,      0,      'A', 'r', 'i', 'a', 'l'};
    p.zaznam(FONT, font, int(sizeof font));
}

void zapsatFormat(Proud &p, quint16 index, const char *kod)
{
    const int n = int(std::strlen(kod));
    char d[128];
    le16(d, index);
    le16(d + 2, quint16(n));
    d[4] = 0;
    std::memcpy(d + 5, kod, size_t(n));
    p.zaznam(FORMAT, d, 5 + n);
}

void zapsatXf(Proud &p, quint16 font, quint16 format, bool styl, quint8 atributy)
{
    char d[20] = {};
    le16(d, font);
    le16(d + 2, format);
    le16(d + 4, styl ? 0xFFF5 : 0x0001); // locked; a style XF has no parent
    d[6] = 0x20;                         // bottom aligned
    d[9] = char(atributy);
    le16(d + 18, 0x20C0); // pattern colours: automatic foreground and background
    p.zaznam(XF, d, 20);
}

void zapsatGlobalniZaznamy(Proud &p)
{
    char bof[16] = {};
    le16(bof, 0x0600);
    le16(bof + 2, 0x0005);
    le16(bof + 4, 0x0DBB);
    le16(bof + 6, 0x07CC);
    le32(bof + 12, 0x00000006);
    p.zaznam(BOF, bof, 16);
    p.zaznam16(INTERFACEHDR, 0x04B0);
    p.zaznam16(MMS, 0);
    p.zaznam(INTERFACEEND, nullptr, 0);

    char pristup[112];
    std::memset(pristup, ' ', sizeof pristup);
    static const char jmeno[] = "Pendlovka";
    le16(pristup, quint16(sizeof jmeno - 1));
    pristup[2] = 0;
    std::memcpy(pristup + 3, jmeno, sizeof jmeno - 1);
    p.zaznam(WRITEACCESS, pristup, 112);

    p.zaznam16(CODEPAGE, 0x04B0);
    p.zaznam16(DSF, 0);
    p.zaznam16(TABID, 1);
    p.zaznam16(FNGROUPCOUNT, 14);
    p.zaznam16(WINDOWPROTECT, 0);
    p.zaznam16(PROTECT, 0);
    p.zaznam16(PASSWORD, 0);
    p.zaznam16(PROT4REV, 0);
    p.zaznam16(PROT4REVPASS, 0);

    char okno[18] = {};
    le16(okno, 0x0168);
    le16(okno + 2, 0x010E);
    le16(okno + 4, 0x3A5C);
    le16(okno + 6, 0x23BE);
    le16(okno + 8, 0x0038); // horizontal and vertical scroll bars, sheet tabs
    le16(okno + 14, 1);     // one sheet selected
    le16(okno + 16, 600);
    p.zaznam(WINDOW1, okno, 18);

    p.zaznam16(BACKUP, 0);
    p.zaznam16(HIDEOBJ, 0);
    p.zaznam16(DATEMODE, 0);
    p.zaznam16(PRECISION, 1);
    p.zaznam16(REFRESHALL, 0);
    p.zaznam16(BOOKBOOL, 0);

    for (int i = 0; i < 5; ++i) // fonts 0-3 and 5: BIFF skips index 4
        zapsatFont(p);

    zapsatFormat(p, 5, "\"$\"#,##0_);\\(\"$\"#,##0\\)");
    zapsatFormat(p, 6, "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)");
    zapsatFormat(p, 7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)");
    zapsatFormat(p, 8, "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)");
    zapsatFormat(p, 42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)");
    zapsatFormat(p, 41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)");
    zapsatFormat(p, 44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)");
    zapsatFormat(p, 43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)");

    // Style XFs 0-14 (Normal and the fourteen outline styles), default cell XF 15, then the
    // XFs of the built-in Comma, Comma [0], Currency, Currency [0] and Percent styles.
    zapsatXf(p, 0, 0, true, 0x00);
    for (int i = 1; i < 15; ++i)
        zapsatXf(p, i <= 2 ? 1 : (i <= 4 ? 2 : 0), 0, true, 0xF4);
    zapsatXf(p, 0, 0, false, 0x00);
    for (const quint16 format : {43, 41, 44, 42, 9})
        zapsatXf(p, 1, format, true, 0xF8);

    // Built-in styles: Comma, Comma [0], Currency, Currency [0], Normal, Percent.
    static const quint8 styly[6][2] = {{0x10, 3}, {0x11, 6}, {0x12, 4}, {0x13, 7}, {0x00, 0}, {0x14, 5}};
    for (const auto &styl : styly) {
        char d[4];
        le16(d, quint16(0x8000 | styl[0]));
        d[2] = char(styl[1]);
        d[3] = char(0xFF);
        p.zaznam(STYLE, d, 4);
    }
    p.zaznam16(USESELFS, 1);
}

// The drawing group every sheet drawing needs: shape id clusters of drawing 1.
QByteArray skupinaKreseb(qsizetype tvaru)
{
    const qsizetype shluku = (tvaru + 1023) / 1024;
    const quint32 posledniId = quint32(1024 + tvaru - 1);
    QByteArray b;
    const quint32 dgg = quint32(16 + 8 * shluku);
    const quint32 opt = 3 * 6;
    const quint32 barvy = 16;
    oaHlavicka(b, 0xF, 0, 0xF000, 8 + dgg + 8 + opt + 8 + barvy);
    oaHlavicka(b, 0, 0, 0xF006, dgg);
    oa32(b, posledniId + 1);
    oa32(b, quint32(shluku + 1));
    oa32(b, quint32(tvaru));
    oa32(b, 1);
    for (qsizetype i = 0; i < shluku; ++i) {
        oa32(b, 1);
        oa32(b, quint32(std::min<qsizetype>(1024, tvaru - i * 1024)));
    }
    oaHlavicka(b, 3, 3, 0xF00B, opt);
    oa16(b, 0x00BF);
    oa32(b, 0x00080008);
    oa16(b, 0x0181);
    oa32(b, 0x08000041);
    oa16(b, 0x01C0);
    oa32(b, 0x08000040);
    oaHlavicka(b, 0, 4, 0xF11E, barvy);
    oa32(b, 0x0800000D);
    oa32(b, 0x0800000C);
    oa32(b, 0x08000017);
    oa32(b, 0x100000F7);
    return b;
}

// Shape of one note box: text box, hidden, with its anchor and the client records.
constexpr int kVlastnostiTvaru = 7;
constexpr quint32 kTeloTvaru = 16 + (8 + 6 * kVlastnostiTvaru) + 26 + 8 + 8;

void tvarPoznamky(QByteArray &b, quint32 idTvaru, const KotvaPoznamky &k)
{
    oaHlavicka(b, 0xF, 0, 0xF004, kTeloTvaru);
    oaHlavicka(b, 2, 202, 0xF00A, 8); // msosptTextBox
    oa32(b, idTvaru);
    oa32(b, 0x00000A00); // has an anchor, has a shape type
    oaHlavicka(b, 3, kVlastnostiTvaru, 0xF00B, 6 * kVlastnostiTvaru);
    static const quint32 vlastnosti[kVlastnostiTvaru][2] = {
        {0x0080, 0},                                                      // text id
        {0x00BF, 0x00080008},                                             // text: automatic margins
        {0x0181, 0x08000050},                                             // fill: tooltip background
        {0x0183, 0x08000050}, {0x01BF, 0x00100010}, {0x023F, 0x00030003}, // shadow
        {0x03BF, 0x00020002},                                             // hidden
    };
    for (const auto &v : vlastnosti) {
        oa16(b, quint16(v[0]));
        oa32(b, v[1]);
    }
    oaHlavicka(b, 0, 0, 0xF010, 18);
    oa16(b, 3);
    for (const int v : {k.sloupecL, k.dxL, k.radekH, k.dyH, k.sloupecP, k.dxP, k.radekD, k.dyD})
        oa16(b, quint16(v));
    oaHlavicka(b, 0, 0, 0xF011, 0);
}

void zapsatPoznamku(Proud &p, const Poznamka &pozn, quint16 idObjektu, quint32 idTvaru, bool prvni, qsizetype celkem)
{
    QByteArray kresba;
    kresba.reserve(256);
    if (prvni) {
        constexpr quint32 skupina = 8 + 24 + 16;
        const quint32 spgr = skupina + quint32(celkem) * (8 + kTeloTvaru);
        oaHlavicka(kresba, 0xF, 0, 0xF002, 16 + 8 + spgr);
        oaHlavicka(kresba, 0, 1, 0xF008, 8); // drawing 1: its id goes on the FDG, not the container
        oa32(kresba, quint32(celkem + 1));
        oa32(kresba, quint32(1024 + celkem));
        oaHlavicka(kresba, 0xF, 0, 0xF003, spgr);
        oaHlavicka(kresba, 0xF, 0, 0xF004, skupina - 8);
        oaHlavicka(kresba, 1, 0, 0xF009, 16);
        kresba.append(16, '\0');
        oaHlavicka(kresba, 2, 0, 0xF00A, 8);
        oa32(kresba, 1024);
        oa32(kresba, 0x00000005); // group, patriarch
    }
    tvarPoznamky(kresba, idTvaru, kotvaPoznamky(pozn.radek, pozn.sloupec));
    p.zaznam(MSODRAWING, kresba);

    char obj[52] = {};
    le16(obj, 0x0015); // ftCmo
    le16(obj + 2, 18);
    le16(obj + 4, 0x0019); // note
    le16(obj + 6, idObjektu);
    le16(obj + 8, 0x4011);  // locked, printed, automatic fill
    le16(obj + 22, 0x000D); // ftNts
    le16(obj + 24, 22);
    // ftEnd: the remaining four zero bytes
    p.zaznam(OBJ, obj, 52);

    char textBox[8];
    le16(textBox, 0);
    le16(textBox + 2, 0xF00D);
    le32(textBox + 4, 0);
    p.zaznam(MSODRAWING, textBox, 8);

    const QString &text = pozn.text;
    char txo[18] = {};
    le16(txo, 0x0212); // left, top aligned, locked text
    le16(txo + 10, quint16(text.size()));
    le16(txo + 12, 16);
    p.zaznam(TXO, txo, 18);

    const bool sestnact = !je8Bit(text);
    const qsizetype naZaznam = (kMaxDat - 1) / (sestnact ? 2 : 1);
    for (qsizetype od = 0; od < text.size(); od += naZaznam) {
        const qsizetype z = p.zacni(CONTINUE);
        p.u8(sestnact ? 1 : 0);
        p.znaky(text.constData() + od, std::min(naZaznam, text.size() - od), sestnact);
        p.ukonci(z);
    }
    char behy[16] = {};
    le16(behy + 8, quint16(text.size()));
    p.zaznam(CONTINUE, behy, 16);
}

} // namespace

QString normalizovatPoznamku(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            r += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            r += text[i];
        }
    }
    return r;
}

QString normalizovatText(const QString &text)
{
    QString s = normalizovatPoznamku(text);
    if (!s.contains(u'<'))
        return s;
    const QString crlf = QStringLiteral("\r\n");
    s.replace(QLatin1String("<br>"), crlf, Qt::CaseInsensitive);
    if (!s.contains(QLatin1String("</")))
        return s;
    s.replace(QLatin1String("<hr>"), crlf, Qt::CaseInsensitive);
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] != u'<') {
            r += s[i++];
            continue;
        }
        const qsizetype konec = s.indexOf(u'>', i + 1);
        if (konec < 0) { // a "<" that no ">" follows is text, not a tag
            r += QStringView(s).mid(i);
            break;
        }
        i = konec + 1;
    }
    r.replace(QLatin1String("&nbsp;"), QLatin1String(" "), Qt::CaseInsensitive);
    r.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
    r.replace(QLatin1String("&quot;"), QLatin1String("\""), Qt::CaseInsensitive);
    return r;
}

KotvaPoznamky kotvaPoznamky(int radek, int sloupec)
{
    constexpr int sirkaListu = kSloupcuListu * kSirkaSloupce;
    constexpr int vyskaListu = kRadkuListu * kVyskaRadku;
    constexpr int sirka = 130;
    constexpr int vyska = 75;
    const int x = std::min((sloupec + 1) * kSirkaSloupce + 14, sirkaListu - sirka);
    const int y = std::min(radek == 0 ? 0 : (radek - 1) * kVyskaRadku + 8, vyskaListu - vyska);

    KotvaPoznamky k{};
    k.sloupecL = x / kSirkaSloupce;
    k.dxL = x % kSirkaSloupce * 1024 / kSirkaSloupce;
    k.radekH = y / kVyskaRadku;
    k.dyH = y % kVyskaRadku * 256 / kVyskaRadku;
    const int x2 = x + sirka;
    const int y2 = y + vyska;
    if (x2 >= sirkaListu) { // ends on the sheet's right edge
        k.sloupecP = kSloupcuListu - 1;
        k.dxP = 1023;
    } else {
        k.sloupecP = x2 / kSirkaSloupce;
        k.dxP = x2 % kSirkaSloupce * 1024 / kSirkaSloupce;
    }
    if (y2 >= vyskaListu) {
        k.radekD = kRadkuListu - 1;
        k.dyD = 255;
    } else {
        k.radekD = y2 / kVyskaRadku;
        k.dyD = y2 % kVyskaRadku * 256 / kVyskaRadku;
    }
    return k;
}

QByteArray zapsatBiff(const ObsahRadu &obsah)
{
    const qsizetype radkuTabulky = 1 + obsah.spoje.size();
    if (radkuTabulky > kRadkuListu)
        throw Chyba(QStringLiteral("Invalid Row (%1)").arg(kRadkuListu));

    // Gather the cells and notes in sheet order and intern the texts.
    TabulkaRetezcu sst(std::min<qsizetype>(radkuTabulky * 2, 4096));
    // Plain vectors: these take a few hundred thousand appends.
    std::vector<Bunka> bunky;
    bunky.reserve(size_t(radkuTabulky) * 2);
    QList<Poznamka> poznamky;
    std::vector<Radek> radky;
    radky.reserve(size_t(radkuTabulky));
    if (obsah.sloupcu > kSloupcuListu)
        throw Chyba(QStringLiteral("Invalid Column (%1)").arg(kSloupcuListu));
    const int sirkaTabulky = obsah.sloupcu > 2 ? obsah.sloupcu : 0;

    for (int r = 0; r < radkuTabulky; ++r) {
        const TSpoj *spoj = r == 0 ? nullptr : &obsah.spoje[r - 1];
        const QMap<int, QString> &dalsi = spoj ? spoj->dalsi : obsah.trasaDalsi;
        const QMap<int, QString> &dalsiPozn = spoj ? spoj->dalsiPoznamky : obsah.trasaPoznamky;
        if (!dalsi.isEmpty() && dalsi.lastKey() >= kSloupcuListu)
            throw Chyba(QStringLiteral("Invalid Column (%1)").arg(kSloupcuListu));

        Radek radek{r, kSloupcuListu, 0, int(bunky.size()), 0};
        const auto pridatBunku = [&](int c, const QString &puvodni) {
            if (puvodni.isEmpty() || c < 0)
                return;
            const qint64 i = sst.indexNormalizovaneho(puvodni, r, c);
            if (i < 0)
                return;
            bunky.push_back({quint32(i), quint16(c)});
            radek.odSloupce = std::min(radek.odSloupce, c);
            radek.doSloupce = c + 1;
        };
        pridatBunku(0, spoj ? spoj->odjezd : obsah.odkud);
        pridatBunku(1, spoj ? spoj->prijezd : obsah.kam);
        for (auto it = dalsi.cbegin(); it != dalsi.cend(); ++it)
            if (it.key() >= 2)
                pridatBunku(it.key(), it.value());
        radek.pocet = int(bunky.size()) - radek.prvni;

        const auto pridatPoznamku = [&](int c, const QString &puvodni) {
            if (puvodni.isEmpty() || c < 0 || c >= kSloupcuListu)
                return;
            QString text = normalizovatPoznamku(puvodni);
            kontrolaDelky(text, r, c);
            radek.odSloupce = std::min(radek.odSloupce, c);
            radek.doSloupce = std::max(radek.doSloupce, c + 1);
            poznamky.append({r, c, std::move(text)});
        };
        // Notes of a row by column; the timetable's own note is the one on the arrival cell.
        auto it = dalsiPozn.cbegin();
        for (; it != dalsiPozn.cend() && it.key() < 1; ++it)
            pridatPoznamku(it.key(), it.value());
        if (spoj)
            pridatPoznamku(1, spoj->poznamka);
        else if (it != dalsiPozn.cend() && it.key() == 1)
            pridatPoznamku(1, it.value());
        for (; it != dalsiPozn.cend(); ++it)
            if (it.key() > 1)
                pridatPoznamku(it.key(), it.value());

        if (radek.doSloupce > 0) {
            radek.doSloupce = std::max(radek.doSloupce, sirkaTabulky);
            radky.push_back(radek);
        }
    }
    if (poznamky.size() > 0xFFFF)
        throw Chyba(QStringLiteral("Too many notes to be saved (%1; a sheet holds at most %2)")
                        .arg(poznamky.size())
                        .arg(0xFFFF));

    qsizetype odhad = 4096 + sst.velikostOdhad() + qsizetype(radky.size()) * 20 + qsizetype(bunky.size()) * 14;
    for (const Poznamka &pozn : poznamky)
        odhad += 300 + 2 * pozn.text.size();
    Proud p(odhad);

    // Workbook globals.
    zapsatGlobalniZaznamy(p);
    const qsizetype list = p.zacni(BOUNDSHEET);
    const qsizetype poziceListu = p.pozice();
    p.u32(0);      // patched with the sheet's BOF position
    p.u16(0x0000); // visible worksheet
    p.u8(6);
    p.u8(0);
    p.bajty("Sheet1", 6);
    p.ukonci(list);
    char zeme[4];
    le16(zeme, 1);
    le16(zeme + 2, 1);
    p.zaznam(COUNTRY, zeme, 4);
    if (!poznamky.isEmpty())
        p.zaznam(MSODRAWINGGROUP, skupinaKreseb(poznamky.size() + 1));
    sst.zapsat(p);
    p.zaznam(EOF_, nullptr, 0);

    // The worksheet.
    le32(p.na(poziceListu), quint32(p.pozice()));
    char bof[16] = {};
    le16(bof, 0x0600);
    le16(bof + 2, 0x0010);
    le16(bof + 4, 0x0DBB);
    le16(bof + 6, 0x07CC);
    le32(bof + 12, 0x00000006);
    p.zaznam(BOF, bof, 16);
    p.zaznam16(CALCMODE, 1);
    p.zaznam16(CALCCOUNT, 100);
    p.zaznam16(REFMODE, 1);
    p.zaznam16(ITERATION, 0);
    const double delta = 0.001;
    char d8[8];
    std::memcpy(d8, &delta, 8); // IEEE 754, little-endian on every platform we build for
    p.zaznam(DELTA, d8, 8);
    p.zaznam16(SAVERECALC, 1);
    p.zaznam16(PRINTHEADERS, 0);
    p.zaznam16(PRINTGRIDLINES, 0);
    p.zaznam16(GRIDSET, 1);
    char guts[8] = {};
    p.zaznam(GUTS, guts, 8);
    char vyska[4];
    le16(vyska, 0);
    le16(vyska + 2, 255);
    p.zaznam(DEFAULTROWHEIGHT, vyska, 4);
    p.zaznam16(WSBOOL, 0x04C1);
    p.zaznam16(DEFCOLWIDTH, 8);

    char rozmery[14] = {};
    if (!radky.empty()) {
        int odSloupce = kSloupcuListu;
        int doSloupce = 0;
        for (const Radek &r : radky) {
            odSloupce = std::min(odSloupce, r.odSloupce);
            doSloupce = std::max(doSloupce, r.doSloupce);
        }
        le32(rozmery, quint32(radky.front().radek));
        le32(rozmery + 4, quint32(radky.back().radek + 1));
        le16(rozmery + 8, quint16(odSloupce));
        le16(rozmery + 10, quint16(doSloupce));
    }
    p.zaznam(DIMENSIONS, rozmery, 14);

    // Rows in blocks of 32: the block's ROW records, then its cells.
    for (size_t blok = 0; blok < radky.size(); blok += 32) {
        const size_t konec = std::min(blok + 32, radky.size());
        for (size_t i = blok; i < konec; ++i) {
            const Radek &r = radky[i];
            char d[16] = {};
            le16(d, quint16(r.radek));
            le16(d + 2, quint16(r.odSloupce));
            le16(d + 4, quint16(r.doSloupce));
            le16(d + 6, 0x00FF);
            le32(d + 12, 0x00000100 | (quint32(kXfBunky) << 16));
            p.zaznam(ROW, d, 16);
        }
        for (size_t i = blok; i < konec; ++i) {
            const Radek &r = radky[i];
            for (int j = r.prvni; j < r.prvni + r.pocet; ++j) {
                const Bunka &b = bunky[j];
                char d[10];
                le16(d, quint16(r.radek));
                le16(d + 2, b.sloupec);
                le16(d + 4, kXfBunky);
                le32(d + 6, b.isst);
                p.zaznam(LABELSST, d, 10);
            }
        }
    }

    for (qsizetype i = 0; i < poznamky.size(); ++i)
        zapsatPoznamku(p, poznamky[i], quint16(i + 1), quint32(1025 + i), i == 0, poznamky.size());
    for (qsizetype i = 0; i < poznamky.size(); ++i) {
        char d[12] = {};
        le16(d, quint16(poznamky[i].radek));
        le16(d + 2, quint16(poznamky[i].sloupec));
        le16(d + 4, 0); // hidden
        le16(d + 6, quint16(i + 1));
        // empty author: length 0, 8-bit form; then one byte of padding
        p.zaznam(NOTE, d, 12);
    }

    char okno[18] = {};
    le16(okno, 0x06B6); // grid lines, headings, zeros, default colours, outline, selected, active
    le32(okno + 6, 0x40);
    p.zaznam(WINDOW2, okno, 18);
    char vyber[15] = {};
    vyber[0] = 3;
    le16(vyber + 7, 1);
    p.zaznam(SELECTION, vyber, 15);
    p.zaznam(EOF_, nullptr, 0);

    // Excel wants a workbook stream of at least 4096 bytes (kept out of the compound
    // file's mini stream); readers stop at the last EOF and ignore what follows.
    // The padding is whole empty records (4 zero bytes each), so a reader that walks the
    // stream to its end meets no cut-off header.
    if (p.pozice() < 4096) {
        const qsizetype n = (4096 - p.pozice() + 3) / 4 * 4;
        std::memset(p.pridat(n), 0, size_t(n));
    }
    return std::move(p).hotovo();
}
