// The sheet reader: the BIFF8 records of a workbook stream read into a timetable's content,
// the workbook globals (strings, fonts, cell and number formats, palette, sheets), then the
// first sheet's cells, notes, display formats and used range, by the value rules of the
// timetable workbook. The records come from ZaznamyBiff, number texts from CiselnyFormat.
#include "BiffCteni.h"

#include "Chyba.h"
#include "CiselnyFormat.h"
#include "ZaznamyBiff.h"

#include <QHash>
#include <QLocale>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

// Lets the distinct display formats of a read be found by value.
static size_t qHash(const FormatBunky &f, size_t seed = 0)
{
    // Hashes every field of a display format, so cells whose font, colours, fill, alignment and
    // rotation all match end up sharing one index in m_indexy.
    return qHashMulti(seed, f.pismo, f.velikost, f.tucne, f.kurziva, f.podtrzene, f.preskrtnute, f.barva, f.vypln,
                      int(f.zarovnani), f.otoceni);
}

namespace {

using namespace biff;

// The BIFF8 column limit: a cell record at column 256 or beyond counts as damage, and a ROW's
// last-column value is clipped to it.
constexpr int kSloupcuListu = 256;
// The XF used by a row whose ROW record carries no format of its own, and by every cell in that
// row that has no record.
constexpr int kVychoziXf = 15;

[[noreturn]] void spatnaVerze()
{
    // Raised for any BOF that is not BIFF8, so older workbooks are refused before their other
    // records are read.
    throw Chyba(QStringLiteral("Template file is saved with an invalid Excel version"));
}

// ---------------------------------------------------------------------------------------
// Workbook globals

struct Pismo {
    // These defaults apply when an XF names a font index past the fonts that were read. Colour
    // 0x7FFF lies outside the 64-entry palette, so barvaPalety turns it into black.
    QString jmeno = QStringLiteral("Arial");
    quint16 vyska = 200; // twips
    bool tucne = false;
    bool kurziva = false;
    bool podtrzene = false;
    bool preskrtnute = false;
    quint16 barva = 0x7FFF;
};

// One XF record, reduced to what a display format needs. barvaVzorku defaults to 64, outside the
// palette, which barvaPalety maps to white.
struct Xf {
    quint16 pismo = 0;
    quint16 format = 0;
    quint8 zarovnani = 0;
    quint8 otoceni = 0;
    quint8 vzorek = 0;
    quint8 barvaVzorku = 64;
};

// The starting colours for palette indices 0 to 63. A PALETTE record overwrites entries from index
// 8 on, and any index past 63 falls back to the caller's default in barvaPalety.
constexpr std::array<quint32, 64> kPaleta{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, // 0-7
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, // 8-15
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, // 16-23
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, // 24-31
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, // 32-39
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, // 40-47
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, // 48-55
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333, // 56-63
};

// What a cell holds, for its text and for the General alignment and format colours.
enum class Druh : quint8 { Prazdna, Text, Logicka, Chyba, Cislo };

// One cell record as read. Its text and format are resolved only in sestavit, once the used range
// and every shared string are known.
struct Bunka {
    quint16 radek;
    quint16 sloupec;
    quint16 xf;
    Druh druh;
    quint8 hodnota;   // TRUE/FALSE or the error code
    qint32 text = -1; // index into the shared strings, or (when negative) -2 - index into other texts
    double cislo = 0;
};

// Any code not listed shows as "#N/A".
QString textChyby(quint8 kod)
{
    switch (kod) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

// An RK packs a number into 32 bits. With bit 1 set, the top 30 bits are a signed integer;
// otherwise they are the high half of a double whose low half is zero. Bit 0 set divides the
// result by 100. Example: rk = 603 has both bits set, 603 >> 2 = 150, so the value is 1.50.
double cisloRk(quint32 rk)
{
    double v;
    if (rk & 0x02)
        v = double(qint32(rk) >> 2);
    else
        v = std::bit_cast<double>(quint64(rk & 0xFFFFFFFCu) << 32);
    return (rk & 0x01) ? v / 100.0 : v;
}

class Ctenar {
public:
    Ctenar(const QByteArray &wb, CteniCasu casy) : m_proud(wb), m_casy(casy) {}

    ObsahRadu cist()
    {
        // The globals must come first: they give the first sheet's stream offset and the strings,
        // fonts and formats its cells refer to. Only after the sheet is read can sestavit turn
        // cells into texts and formats.
        const qsizetype list = cistGlobalni();
        cistList(list);
        return sestavit();
    }

private:
    // Accepts only a BIFF8 BOF. BIFF2, 3 or 4 BOF types and any version other than 0x0600 are
    // refused as the wrong Excel version, and any other record type counts as damage.
    static void zkontrolovatBof(const Zaznam &z)
    {
        if (z.typ == 0x0009 || z.typ == 0x0209 || z.typ == 0x0409)
            spatnaVerze(); // BOF of BIFF2, 3 or 4
        if (z.typ != kBof)
            poskozeno();
        if (z.delka < 2 || u16(z.data) != 0x0600)
            spatnaVerze();
    }

    // Walks the globals up to their EOF and returns the stream offset of the first sheet's BOF,
    // taken from the first BOUNDSHEET. Later BOUNDSHEETs only add their names to m_listy.
    qsizetype cistGlobalni()
    {
        Zaznam z = m_proud.cti(0);
        zkontrolovatBof(z);
        qsizetype prvniList = -1;
        qsizetype pos = z.dalsi;
        for (;;) {
            z = m_proud.cti(pos);
            pos = z.dalsi;
            switch (z.typ) {
            case kEof:
                if (prvniList < 0)
                    poskozeno(); // a workbook without a sheet
                return prvniList;
            case kFilepass:
                throw Chyba(QStringLiteral("File is password protected"));
            case kDatemode:
                if (z.delka >= 2)
                    m_rok1904 = u16(z.data) == 1;
                break;
            case kFont:
                cistPismo(z);
                break;
            case kFormat:
                if (z.delka < 5)
                    poskozeno();
                // Stores a custom number format under its id. XFs refer to it by that id, and
                // ciselnyFormat falls back to a built-in format for an id that has no FORMAT
                // record.
                m_formatyTexty.insert(u16(z.data), retezecZaznamu(z, 2));
                break;
            case kXf:
                cistXf(z);
                break;
            case kPalette:
                cistPaletu(z);
                break;
            case kBoundsheet:
                if (z.delka < 8)
                    poskozeno();
                if (prvniList < 0)
                    prvniList = u32(z.data);
                m_listy.append(retezecZaznamu(z, 6, true));
                break;
            case kSst:
                // The SST reader consumes its own CONTINUE records, so the walk resumes after the
                // last of them.
                pos = cistSst(z);
                break;
            default:
                break;
            }
        }
    }

    void cistPismo(const Zaznam &z)
    {
        if (z.delka < 16)
            poskozeno();
        Pismo p;
        // Height in twips: 200 twips is 10 points, and the division by 20 happens in
        // sestavitFormat.
        p.vyska = u16(z.data);
        const quint16 priznaky = u16(z.data + 2);
        p.kurziva = priznaky & 0x02;
        p.preskrtnute = priznaky & 0x08;
        p.barva = u16(z.data + 4);
        // A weight of 700 or more counts as bold, so 400 is not bold and 700 is.
        p.tucne = u16(z.data + 6) >= 700;
        p.podtrzene = z.data[10] != 0;
        p.jmeno = retezecZaznamu(z, 14, true);
        m_pisma.append(p);
    }

    void cistXf(const Zaznam &z)
    {
        if (z.delka < 20)
            poskozeno();
        Xf x;
        x.pismo = u16(z.data);
        x.format = u16(z.data + 2);
        // Only the low three bits are kept, the horizontal alignment; sestavitFormat maps 0 to the
        // value's general alignment.
        x.zarovnani = z.data[6] & 0x07;
        x.otoceni = z.data[7];
        // The fill pattern is the top six bits of the dword at offset 14. Zero means no fill, and
        // the pattern colour is then ignored.
        x.vzorek = quint8(u32(z.data + 14) >> 26);
        x.barvaVzorku = u16(z.data + 18) & 0x7F;
        m_xf.append(x);
    }

    void cistPaletu(const Zaznam &z)
    {
        if (z.delka < 2)
            poskozeno();
        // Only indices 8 to 63 can be replaced, so the count is capped at 56 before the length
        // check. Each colour takes four bytes: red, green, blue and one byte that is not read.
        const int pocet = std::min<int>(u16(z.data), 56);
        if (2 + qsizetype(pocet) * 4 > z.delka)
            poskozeno();
        for (int i = 0; i < pocet; ++i) {
            const uchar *p = z.data + 2 + 4 * i;
            m_paleta[8 + i] = (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
        }
    }

    // SST: the shared strings, their characters split across CONTINUE where the record is full.
    qsizetype cistSst(const Zaznam &z)
    {
        Useky u;
        const qsizetype pos = m_proud.sPokracovanim(z, u);
        qsizetype bajtu = 0;
        for (const Usek &s : u)
            bajtu += s.delka;
        Kurzor k(u);
        // The first dword, the total number of string uses, is skipped; the second is the count of
        // distinct strings.
        k.dvojslovo();
        const quint32 pocet = k.dvojslovo();
        // The count is only a hint: a string takes at least three bytes.
        m_sst.reserve(std::min<qsizetype>(pocet, bajtu / 3));
        // Strings are read until the joined data runs out, not up to the stated count.
        while (!k.naKonci())
            m_sst.append(k.retezec());
        return pos;
    }

    // The first sheet: its cells, rows, notes, merged ranges and zoom.
    void cistList(qsizetype pos)
    {
        Zaznam z = m_proud.cti(pos);
        zkontrolovatBof(z);
        pos = z.dalsi;
        // Reserves one cell per 14 bytes of the remaining stream, capped at 2^20, so a large
        // stream cannot force an unbounded reservation.
        m_bunky.reserve(std::min<qsizetype>((m_proud.velikost() - pos) / 14, 1 << 20));
        int vnoreni = 0;
        qsizetype cekaNaRetezec = -1; // the formula cell whose text result the next STRING holds
        // The id from the last OBJ record, paired with the TXO that follows it; -1 when that OBJ
        // did not start with common object data.
        int objekt = -1;
        for (;;) {
            z = m_proud.cti(pos);
            pos = z.dalsi;
            if (vnoreni > 0) { // an embedded chart or other substream: none of ours
                if (z.typ == kBof)
                    ++vnoreni;
                else if (z.typ == kEof)
                    --vnoreni;
                continue;
            }
            switch (z.typ) {
            case kEof:
                return;
            case kBof:
                // A nested BOF opens a substream, and every record is skipped until its matching
                // EOF brings vnoreni back to zero.
                ++vnoreni;
                break;
            case kRow:
                if (z.delka < 16)
                    poskozeno();
                // A ROW widens the used range even without cells: rows up to its index plus one,
                // columns up to its last-column field, which is already one past the last used
                // column.
                rozsah(u16(z.data) + 1, std::min<int>(u16(z.data + 4), kSloupcuListu));
                // Flag 0x80 marks a row with its own format; that XF is the low 12 bits at offset
                // 14.
                if (u16(z.data + 12) & 0x80)
                    m_xfRadku[u16(z.data)] = u16(z.data + 14) & 0x0FFF;
                break;
            case kLabelSst: {
                Bunka &b = bunka(z, 10, Druh::Text);
                const quint32 i = u32(z.data + 6);
                // An index past the strings read counts as damage, so textBunky can index m_sst
                // without a check.
                if (i >= quint32(m_sst.size()))
                    poskozeno();
                b.text = qint32(i);
                break;
            }
            case kLabel:
            case kRstring: {
                Bunka &b = bunka(z, 8, Druh::Text);
                b.text = jinyText(retezecZaznamu(z, 6));
                break;
            }
            case kNumber:
                bunka(z, 14, Druh::Cislo).cislo = f64(z.data + 6);
                break;
            case kRk:
                bunka(z, 10, Druh::Cislo).cislo = cisloRk(u32(z.data + 6));
                break;
            case kMulRk:
                cistMulRk(z);
                break;
            case kBlank:
                bunka(z, 6, Druh::Prazdna);
                break;
            case kMulBlank:
                cistMulBlank(z);
                break;
            case kBoolErr: {
                // Length is tested here as well because byte 7 is read before bunka checks for the
                // 8-byte minimum.
                Bunka &b = bunka(z, 8, z.delka >= 8 && z.data[7] ? Druh::Chyba : Druh::Logicka);
                b.hodnota = z.data[6];
                break;
            }
            case kFormula:
                cekaNaRetezec = cistVzorec(z);
                break;
            case kString:
                // A STRING with no formula waiting for it is ignored. When one waits, its CONTINUE
                // records are consumed here and the walk resumes after them.
                if (cekaNaRetezec >= 0) {
                    Useky u;
                    pos = m_proud.sPokracovanim(z, u);
                    Kurzor k(u);
                    m_bunky[cekaNaRetezec].text = jinyText(k.retezec());
                    cekaNaRetezec = -1;
                }
                break;
            case kNote:
                if (z.delka < 8)
                    poskozeno();
                // Stores the row, column and object id; the note's text is found later by that id
                // among the TXO texts.
                m_poznamky.append({u16(z.data), u16(z.data + 2), u16(z.data + 6)});
                break;
            case kObj:
                // The first subrecord is the common object data (ftCmo) with the object's id.
                objekt = (z.delka >= 8 && u16(z.data) == 0x15) ? u16(z.data + 6) : -1;
                break;
            case kTxo:
                pos = cistTxo(z, objekt);
                break;
            case kMerged:
                cistSloucene(z);
                break;
            case kScl:
                if (z.delka >= 4 && u16(z.data + 2) != 0) {
                    // SCL stores the zoom as a fraction: 3/2 gives 150. A result outside 10 to 400
                    // leaves the zoom at 100.
                    const int zoom = u16(z.data) * 100 / u16(z.data + 2);
                    if (zoom >= 10 && zoom <= 400)
                        m_zoom = zoom;
                }
                break;
            default:
                break;
            }
        }
    }

    // Only ever grows, so the used range ends up as the largest row and column counts named by any
    // record.
    void rozsah(int radku, int sloupcu)
    {
        m_radku = std::max(m_radku, radku);
        m_sloupcu = std::max(m_sloupcu, sloupcu);
    }

    Bunka &bunka(const Zaznam &z, int minDelka, Druh druh)
    {
        if (z.delka < minDelka)
            poskozeno();
        // Row, column and XF lead every single-cell record, so callers pass only the minimum
        // length and the cell's kind.
        return pridat(u16(z.data), u16(z.data + 2), u16(z.data + 4), druh);
    }

    Bunka &pridat(quint16 radek, quint16 sloupec, quint16 xf, Druh druh)
    {
        // Checked here because every cell ends up here, including each column expanded from MULRK
        // and MULBLANK.
        if (sloupec >= kSloupcuListu)
            poskozeno();
        rozsah(radek + 1, sloupec + 1);
        // text stays -1 and hodnota 0 until the caller sets them; a text cell left at -1 shows as
        // empty.
        m_bunky.push_back(Bunka{radek, sloupec, xf, druh, 0});
        return m_bunky.back();
    }

    // Stores a text that is not in the SST and returns its code. After the append the index is
    // size - 1, and -1 - size equals -2 - index, which textBunky decodes; the first text gets -2,
    // the second -3.
    qint32 jinyText(QString text)
    {
        m_jineTexty.append(std::move(text));
        return -1 - qint32(m_jineTexty.size());
    }

    void cistMulRk(const Zaznam &z)
    {
        // A MULRK holds row, first column, six bytes per cell (XF and RK) and a closing
        // last-column field, so it has (delka - 6) / 6 cells; 18 bytes give two.
        if (z.delka < 12 || (z.delka - 6) % 6 != 0)
            poskozeno();
        const quint16 radek = u16(z.data), prvni = u16(z.data + 2);
        const int pocet = (z.delka - 6) / 6;
        for (int i = 0; i < pocet; ++i) {
            const uchar *p = z.data + 4 + 6 * i;
            pridat(radek, quint16(prvni + i), u16(p), Druh::Cislo).cislo = cisloRk(u32(p + 2));
        }
    }

    void cistMulBlank(const Zaznam &z)
    {
        if (z.delka < 8 || z.delka % 2 != 0)
            poskozeno();
        const quint16 radek = u16(z.data), prvni = u16(z.data + 2);
        // Row, first column, two bytes of XF per cell and a closing last-column field: a 12-byte
        // record gives three cells.
        const int pocet = (z.delka - 6) / 2;
        for (int i = 0; i < pocet; ++i)
            pridat(radek, quint16(prvni + i), u16(z.data + 4 + 2 * i), Druh::Prazdna);
    }

    // FORMULA: only the stored result counts; a text result follows in a STRING record.
    qsizetype cistVzorec(const Zaznam &z)
    {
        if (z.delka < 20)
            poskozeno();
        const uchar *v = z.data + 6;
        // The result is a double unless its last two bytes are 0xFFFF. In that case byte 0 gives
        // the kind: 0 text, 1 boolean, 2 error, and any other value an empty text.
        if (u16(v + 6) != 0xFFFF) {
            bunka(z, 20, Druh::Cislo).cislo = f64(v);
            return -1;
        }
        switch (v[0]) {
        case 0:
            bunka(z, 20, Druh::Text);
            // Returns the new cell's index so that the following STRING can set its text; every
            // other result returns -1.
            return qsizetype(m_bunky.size()) - 1;
        case 1:
            bunka(z, 20, Druh::Logicka).hodnota = v[2];
            return -1;
        case 2:
            bunka(z, 20, Druh::Chyba).hodnota = v[2];
            return -1;
        default:
            bunka(z, 20, Druh::Text);
            return -1;
        }
    }

    // TXO: the text of a note's box; its characters fill the CONTINUE records that follow,
    // each of them starting with the compression flag.
    qsizetype cistTxo(const Zaznam &z, int objekt)
    {
        Useky u;
        const qsizetype pos = m_proud.sPokracovanim(z, u);
        if (z.delka < 14)
            poskozeno();
        // Offset 10 holds the number of characters in the note's text.
        const quint16 pocet = u16(z.data + 10);
        Kurzor k(u, 0, z.delka);
        QString text = k.znaky(pocet, false);
        // A TXO that has no common-data OBJ before it keeps no text.
        if (objekt >= 0)
            m_textyObjektu.insert(quint16(objekt), std::move(text));
        return pos;
    }

    void cistSloucene(const Zaznam &z)
    {
        if (z.delka < 2)
            poskozeno();
        // The count is limited to the ranges that fit in the record, eight bytes each: first row,
        // last row, first column, last column. A range whose start lies past its end is dropped.
        const int pocet = std::min<int>(u16(z.data), (z.delka - 2) / 8);
        for (int i = 0; i < pocet; ++i) {
            const uchar *p = z.data + 2 + 8 * i;
            const SloucenaOblast o{u16(p), u16(p + 4), u16(p + 2), u16(p + 6)};
            if (o.radek1 <= o.radek2 && o.sloupec1 <= o.sloupec2)
                m_sloucene.append(o);
        }
    }

    // ------------------------------------------------------------------------------------
    // Values

    quint16 idFormatu(quint16 xf) const { return xf < m_xf.size() ? m_xf[xf].format : 0; }

    // Parses each number format once per id: the file's FORMAT text if it has one, else the
    // built-in text. An XF past the table takes format 0.
    const CiselnyFormat &ciselnyFormat(quint16 xf)
    {
        const quint16 id = idFormatu(xf);
        auto it = m_ciselneFormaty.find(id);
        if (it == m_ciselneFormaty.end()) {
            const auto t = m_formatyTexty.constFind(id);
            it = m_ciselneFormaty.insert(id, rozebratFormat(t != m_formatyTexty.cend() ? *t : vestavenyFormat(id)));
        }
        return *it;
    }

    // One number in one format is one text, made once and shared by every cell that shows
    // it: a format with a long literal text, or a number of 309 digits, in a few hundred
    // thousand cells costs its text once, not once per cell.
    QString textCisla(double v, quint16 xf)
    {
        // Keyed by format id and the exact bits of the double, so two values share a cached text
        // only when their bits match.
        const auto klic = std::make_pair(idFormatu(xf), std::bit_cast<quint64>(v));
        const auto it = m_textyCisel.constFind(klic);
        if (it != m_textyCisel.cend())
            return *it;
        QString text = zobrazeniCisla(ciselnyFormat(xf).pro(v), v, m_rok1904, m_locale, m_formatCasu);
        m_textyCisel.insert(klic, text);
        return text;
    }

    QString textBunky(const Bunka &b)
    {
        switch (b.druh) {
        case Druh::Prazdna:
            return QString();
        case Druh::Text:
            // A non-negative value is an SST index, a value below -1 is a jinyText code, and
            // exactly -1 is a text cell that never received its text.
            if (b.text >= 0)
                return m_sst[b.text];
            if (b.text < -1)
                return m_jineTexty[-2 - b.text];
            return QString();
        case Druh::Logicka:
            return b.hodnota ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case Druh::Chyba:
            return textChyby(b.hodnota);
        case Druh::Cislo:
            // When times are read as departures, numbers in columns A and B of every row after the
            // first go through the time reading instead of the number format, and are not cached.
            if (m_casy == CteniCasu::JakoOdjezdy && b.radek > 0 && b.sloupec < 2)
                return textCasoveBunky(ciselnyFormat(b.xf), b.cislo, m_rok1904);
            return textCisla(b.cislo, b.xf);
        }
        return QString();
    }

    // ------------------------------------------------------------------------------------
    // Display formats

    // The kinds a cell's display format depends on: the General alignment and the colour
    // of the number format's section.
    enum Vzhled { VPrazdna, VText, VLogicka, VKladne, VZaporne, VNula, kVzhledu };

    static Vzhled vzhled(const Bunka &b)
    {
        switch (b.druh) {
        case Druh::Prazdna:
            return VPrazdna;
        case Druh::Text:
            return VText;
        case Druh::Logicka:
        case Druh::Chyba:
            return VLogicka;
        case Druh::Cislo:
            // The number kinds are last in the enum on purpose: sestavitFormat tests v >= VKladne
            // to pick a number section.
            return b.cislo < 0 ? VZaporne : b.cislo == 0 ? VNula : VKladne;
        }
        return VPrazdna;
    }

    quint32 barvaPalety(int i, quint32 jinak) const { return i >= 0 && i < 64 ? m_paleta[i] : jinak; }

    // Caches one format index per XF and kind. Every XF past the table shares the slot at
    // m_xf.size(), since each would build the same default. The cache is sized on first use, after
    // the XF table is complete. Example: with 20 XFs, XF 300 of kind VNula uses slot 20 * 6 + 5 =
    // 125.
    int indexFormatu(quint16 xf, Vzhled v)
    {
        const qsizetype klic = qsizetype(std::min<qsizetype>(xf, m_xf.size())) * kVzhledu + v;
        if (m_cacheFormatu.empty())
            m_cacheFormatu.assign(size_t(m_xf.size() + 1) * kVzhledu, -1);
        int &i = m_cacheFormatu[size_t(klic)];
        if (i < 0)
            i = zaradit(sestavitFormat(xf, v));
        return i;
    }

    // Equal formats get one index, so the output holds each distinct format once however many
    // cells use it.
    int zaradit(const FormatBunky &f)
    {
        const auto it = m_indexy.constFind(f);
        if (it != m_indexy.cend())
            return *it;
        const int i = int(m_formaty.formaty.size());
        m_formaty.formaty.append(f);
        m_indexy.insert(f, i);
        return i;
    }

    FormatBunky sestavitFormat(quint16 xfIndex, Vzhled v)
    {
        FormatBunky f;
        using Z = FormatBunky::Zarovnani;
        // General alignment follows the value: text left, booleans and errors centred, numbers and
        // empty cells right.
        const Z obecne = v == VText ? Z::Vlevo : v == VLogicka ? Z::Stred : Z::Vpravo;
        if (xfIndex >= m_xf.size()) {
            // With no XF, only a 10-point size scaled by the zoom and the general alignment are
            // set; at zoom 150 the size is 15.
            f.velikost = int(std::lround(10.0 * m_zoom / 100.0));
            f.zarovnani = obecne;
            return f;
        }
        const Xf &x = m_xf[xfIndex];
        // Font 4 is never stored: indices above it are one off.
        const int pi = x.pismo < 4 ? x.pismo : x.pismo - 1;
        const Pismo p = pi < m_pisma.size() ? m_pisma[pi] : Pismo{};
        f.pismo = p.jmeno;
        // Twips to points, then the zoom: 240 twips at zoom 50 give 12 * 0.5 = 6.
        f.velikost = int(std::lround(p.vyska / 20.0 * m_zoom / 100.0));
        f.tucne = p.tucne;
        f.kurziva = p.kurziva;
        f.podtrzene = p.podtrzene;
        f.preskrtnute = p.preskrtnute;
        f.barva = barvaPalety(p.barva, 0x000000);
        if (x.vzorek != 0)
            f.vypln = barvaPalety(x.barvaVzorku, 0xFFFFFF);
        // Values 2 and 6 centre, 3 aligns right, 0 takes the general alignment, and every other
        // value is left.
        switch (x.zarovnani) {
        case 0:
            f.zarovnani = obecne;
            break;
        case 2:
        case 6:
            f.zarovnani = Z::Stred;
            break;
        case 3:
            f.zarovnani = Z::Vpravo;
            break;
        default:
            f.zarovnani = Z::Vlevo;
            break;
        }
        // Values 0 to 90 are kept, and 91 to 180 become negative, so 135 gives -45. 255 is kept as
        // it is, and any other value leaves the default.
        if (x.otoceni <= 90)
            f.otoceni = x.otoceni;
        else if (x.otoceni <= 180)
            f.otoceni = 90 - x.otoceni;
        else if (x.otoceni == 255)
            f.otoceni = 255;
        // A colour in the number format's section overrides the font colour: the text section for
        // text, and for numbers the section a value of that sign uses. Empty and logical cells
        // keep the font colour, and a direct colour wins over a palette index.
        const CiselnyFormat &cf = ciselnyFormat(xfIndex);
        const Oddil *o = nullptr;
        if (v == VText)
            o = cf.proText();
        else if (v >= VKladne)
            o = &cf.pro(v == VZaporne ? -1.0 : v == VNula ? 0.0 : 1.0);
        if (o && o->barva >= 0)
            f.barva = quint32(o->barva);
        else if (o && o->paleta >= 0)
            f.barva = m_paleta[o->paleta];
        return f;
    }

    // ------------------------------------------------------------------------------------
    // The table

    // `spoje`: the rows' own data, taken once: each access through the list checks for sharing.
    static void nastavit(ObsahRadu &obsah, TSpoj *spoje, int r, int c, QString text)
    {
        // Row 0 is the route header (column A to odkud, B to kam, the rest to trasaDalsi); row r
        // from 1 on fills connection r - 1.
        TSpoj *s = r == 0 ? nullptr : &spoje[r - 1];
        if (c == 0)
            (s ? s->odjezd : obsah.odkud) = std::move(text);
        else if (c == 1)
            (s ? s->prijezd : obsah.kam) = std::move(text);
        else if (QMap<int, QString> &dalsi = s ? s->dalsi : obsah.trasaDalsi; !text.isEmpty())
            dalsi.insert(c, std::move(text));
        else
            dalsi.remove(c); // a later record for the same cell that holds nothing
    }

    // Fills the result in order: cell texts, then notes, then one format index per cell of the
    // used range, then merged ranges clipped to it.
    ObsahRadu sestavit()
    {
        ObsahRadu obsah;
        obsah.listy = std::move(m_listy);
        // The sheet's used width as it is, one column for a sheet used only in column A; an
        // empty sheet keeps the timetable's two.
        obsah.sloupcu = m_sloupcu > 0 ? m_sloupcu : 2;
        // Every row after the first becomes a connection, empty rows included, and keeps its sheet
        // row number in radekSesitu.
        if (m_radku >= 2)
            obsah.spoje = QList<TSpoj>(m_radku - 1);
        TSpoj *const spoje = obsah.spoje.data();
        for (int r = 1; r < m_radku; ++r)
            spoje[r - 1].radekSesitu = r;
        // Cells are applied in record order, so a later record for the same cell replaces an
        // earlier one's text.
        for (const Bunka &b : m_bunky)
            nastavit(obsah, spoje, b.radek, b.sloupec, textBunky(b));

        for (const auto &[radek, sloupec, id] : std::as_const(m_poznamky)) {
            // A note object belongs to one note, the first that names it: a file whose
            // notes all name one long text would otherwise cost that text once per note
            // when the timetable is saved again.
            QString text = m_textyObjektu.take(id);
            // A connection's own note on the arrival cell stays, though nothing else of the
            // sheet reaches column B.
            if (radek >= m_radku || sloupec >= std::max(2, obsah.sloupcu) || text.isEmpty())
                continue;
            if (radek == 0)
                obsah.trasaPoznamky.insert(sloupec, std::move(text));
            else if (sloupec == 1)
                obsah.spoje[radek - 1].poznamka = std::move(text);
            else
                obsah.spoje[radek - 1].dalsiPoznamky.insert(sloupec, std::move(text));
        }

        // Display formats: a cell without a record of its own takes its row's format, or the default.
        m_formaty.radku = m_radku;
        m_formaty.sloupcu = m_sloupcu;
        // The format grid covers the used range row by row. Each row is first filled with its row
        // format or the default, then each cell record overwrites its own slot; with 3 columns,
        // row 2, column 1 is slot 2 * 3 + 1 = 7.
        if (m_radku > 0 && m_sloupcu > 0) {
            m_formaty.bunky.resize(qsizetype(m_radku) * m_sloupcu);
            for (int r = 0; r < m_radku; ++r) {
                const auto it = m_xfRadku.constFind(quint16(r));
                const int xf = it != m_xfRadku.cend() ? *it : kVychoziXf;
                const int i = indexFormatu(quint16(xf), VPrazdna);
                std::fill_n(m_formaty.bunky.begin() + qsizetype(r) * m_sloupcu, m_sloupcu, i);
            }
            int *const bunky = m_formaty.bunky.data();
            for (const Bunka &b : m_bunky)
                bunky[qsizetype(b.radek) * m_sloupcu + b.sloupec] = indexFormatu(b.xf, vzhled(b));
        }
        // A merged range that starts outside the used range is dropped; one that runs past it is
        // cut at the last row and column.
        for (SloucenaOblast o : std::as_const(m_sloucene)) {
            if (o.radek1 >= m_radku || o.sloupec1 >= m_sloupcu)
                continue;
            o.radek2 = std::min(o.radek2, m_radku - 1);
            o.sloupec2 = std::min(o.sloupec2, m_sloupcu - 1);
            m_formaty.sloucene.append(o);
        }
        // m_listy and m_formaty are moved out, so one reader yields its content only once.
        obsah.formaty = std::move(m_formaty);
        return obsah;
    }

    // A NOTE record's cell and the id of the object whose TXO holds the note's text.
    struct Poznamka {
        quint16 radek;
        quint16 sloupec;
        quint16 objekt;
    };

    Proud m_proud;
    const CteniCasu m_casy;
    QStringList m_listy;
    // The system locale is passed to every number text, so number texts follow the locale of the
    // machine that reads the file.
    const QLocale m_locale = QLocale::system();
    QString m_formatCasu;
    bool m_rok1904 = false;
    QList<Pismo> m_pisma;
    QList<Xf> m_xf;
    QHash<quint16, QString> m_formatyTexty;
    QHash<quint16, CiselnyFormat> m_ciselneFormaty;
    QHash<std::pair<quint16, quint64>, QString> m_textyCisel;
    std::array<quint32, 64> m_paleta = kPaleta;
    QList<QString> m_sst;
    QList<QString> m_jineTexty;

    std::vector<Bunka> m_bunky;
    // The XF of each row that has its own format, keyed by row index.
    QHash<quint16, int> m_xfRadku;
    QList<Poznamka> m_poznamky;
    // Note texts keyed by object id; each one is taken out by the first note that names it.
    QHash<quint16, QString> m_textyObjektu;
    QList<SloucenaOblast> m_sloucene;
    int m_radku = 0;
    int m_sloupcu = 0;
    int m_zoom = 100;

    FormatyTabulky m_formaty;
    QHash<FormatBunky, int> m_indexy;
    // One slot per XF and kind, plus one set of slots for any XF past the table; -1 until built.
    std::vector<int> m_cacheFormatu;
};

} // namespace

// Reads a whole workbook stream. A password-protected or non-BIFF8 workbook throws Chyba.
ObsahRadu nacistBiff(const QByteArray &workbook, CteniCasu casy)
{
    return Ctenar(workbook, casy).cist();
}
