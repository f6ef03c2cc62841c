// Writes the BIFF8 "Workbook" stream of a timetable workbook: the globals of an empty
// one-sheet workbook as Excel 97-2003 writes them and the one worksheet with its text cells.
// The record stream (ProudZapisu), the shared string table (TabulkaRetezcu) and the notes'
// drawing (KresbaPoznamek) have files of their own.
//
// Everything is appended to one buffer reserved up front; records are built on the stack
// and appended whole, so a large timetable costs no reallocation per record.
#include "BiffZapis.h"

#include "Chyba.h"
#include "KresbaPoznamek.h"
#include "ProudZapisu.h"
#include "TabulkaRetezcu.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace zapis;

constexpr quint16 kXfBunky = 15;

// A text cell of a row: the row is its Radek's. Kept small, as a full sheet has a few
// hundred thousand of them.
struct Bunka {
    quint32 isst;
    quint16 sloupec;
};

// Rows of the sheet that have a record: cells [prvni, prvni + pocet) of the cell list.
struct Radek {
    int radek;
    int odSloupce;
    int doSloupce; // last column + 1
    int prvni;     // a sheet has at most 65,536 x 256 cells
    int pocet;
};

void zapsatFont(ProudZapisu &p)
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

void zapsatFormat(ProudZapisu &p, quint16 index, const char *kod)
{
    const int n = int(std::strlen(kod));
    char d[128];
    le16(d, index);
    le16(d + 2, quint16(n));
    d[4] = 0;
    std::memcpy(d + 5, kod, size_t(n));
    p.zaznam(FORMAT, d, 5 + n);
}

void zapsatXf(ProudZapisu &p, quint16 font, quint16 format, bool styl, quint8 atributy)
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

void zapsatGlobalniZaznamy(ProudZapisu &p)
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
    // Rows declare the table's width, so that a timetable reads back as wide as it was written,
    // two columns though every arrival is empty.
    const int sirkaTabulky = obsah.sloupcu >= 2 ? obsah.sloupcu : 0;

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
    ProudZapisu p(odhad);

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
