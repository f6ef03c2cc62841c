// The BIFF8 record reader. Records are read in place over the stream bytes; only a string
// that CONTINUE records split is joined. Every length and count in the file is checked
// against the bytes that are really there before it is used, so a damaged stream ends in
// "Error reading Excel records. File invalid" and never in a read out of bounds or a huge
// allocation.
//
// Limits of the date-time formatter (used only for numbers whose format shows a date and
// a time together): conditions such as [>100] are not evaluated (sections go by sign),
// digit placeholders in a date-time format print nothing, names of months and days come
// from the system's language, and "e", "g" and "B1"/"B2" calendar tokens are literal text.
#include "BiffCteni.h"

#include "Chyba.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QTime>
#include <QVarLengthArray>
#include <QtEndian>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

// Lets the distinct display formats of a read be found by value.
static size_t qHash(const FormatBunky &f, size_t seed = 0)
{
    return qHashMulti(seed, f.pismo, f.velikost, f.tucne, f.kurziva, f.podtrzene, f.preskrtnute, f.barva, f.vypln,
                      int(f.zarovnani), f.otoceni);
}

namespace {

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

constexpr int kSloupcuListu = 256;
constexpr int kVychoziXf = 15;

[[noreturn]] void poskozeno()
{
    throw Chyba(QStringLiteral("Error reading Excel records. File invalid"));
}

[[noreturn]] void spatnaVerze()
{
    throw Chyba(QStringLiteral("Template file is saved with an invalid Excel version"));
}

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

    QString znaky(qsizetype pocet, bool siroke)
    {
        if (pocet == 0)
            return QString();
        // The common case: the whole string lies in the current piece.
        if (m_i < m_u.size()) {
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
        QString s(pocet, Qt::Uninitialized);
        QChar *ven = s.data();
        qsizetype hotovo = 0;
        while (hotovo < pocet) {
            if (m_i >= m_u.size() || m_pos >= m_u[m_i].delka) {
                ++m_i;
                m_pos = 0;
                if (m_i >= m_u.size())
                    poskozeno();
                if (m_u[m_i].delka == 0)
                    continue;
                siroke = m_u[m_i].data[0] & 1;
                m_pos = 1;
                continue;
            }
            const qsizetype zbyva = m_u[m_i].delka - m_pos;
            const uchar *p = m_u[m_i].data + m_pos;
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

    static QString siroky(const uchar *p, qsizetype pocet)
    {
        QString s(pocet, Qt::Uninitialized);
        std::memcpy(s.data(), p, size_t(pocet) * 2);
        if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            for (QChar &c : s)
                c = QChar(qFromLittleEndian(c.unicode()));
        }
        return s;
    }

    // An XLUnicodeString: a 16-bit (or 8-bit) count, the flags, the characters.
    QString retezec(bool kratkaDelka = false)
    {
        const qsizetype pocet = kratkaDelka ? bajt() : slovo();
        const quint8 priznaky = bajt();
        quint16 behy = 0;
        quint32 fonetika = 0;
        if (priznaky & 0x08)
            behy = slovo();
        if (priznaky & 0x04)
            fonetika = dvojslovo();
        QString s = znaky(pocet, priznaky & 1);
        preskoc(qint64(behy) * 4);
        preskoc(fonetika);
        return s;
    }

private:
    const Useky &m_u;
    int m_i;
    qsizetype m_pos;
};

QString retezecZaznamu(const Zaznam &z, qsizetype od, bool kratkaDelka = false)
{
    Useky u;
    u.append({z.data, z.delka});
    if (od > z.delka)
        poskozeno();
    Kurzor k(u, 0, od);
    return k.retezec(kratkaDelka);
}

// ---------------------------------------------------------------------------------------
// Number formats

const QString &vestavenyFormat(int id)
{
    static const QHash<int, QString> formaty{
        {0, QStringLiteral("General")},
        {1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},
        {5, QStringLiteral("\"$\"#,##0_);(\"$\"#,##0)")},
        {6, QStringLiteral("\"$\"#,##0_);[Red](\"$\"#,##0)")},
        {7, QStringLiteral("\"$\"#,##0.00_);(\"$\"#,##0.00)")},
        {8, QStringLiteral("\"$\"#,##0.00_);[Red](\"$\"#,##0.00)")},
        {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},
        {12, QStringLiteral("# ?/?")},
        {13, QStringLiteral("# ?\?/?\?")},
        {14, QStringLiteral("m/d/yy")},
        {15, QStringLiteral("d-mmm-yy")},
        {16, QStringLiteral("d-mmm")},
        {17, QStringLiteral("mmm-yy")},
        {18, QStringLiteral("h:mm AM/PM")},
        {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("h:mm")},
        {21, QStringLiteral("h:mm:ss")},
        {22, QStringLiteral("m/d/yy h:mm")},
        {37, QStringLiteral("#,##0_);(#,##0)")},
        {38, QStringLiteral("#,##0_);[Red](#,##0)")},
        {39, QStringLiteral("#,##0.00_);(#,##0.00)")},
        {40, QStringLiteral("#,##0.00_);[Red](#,##0.00)")},
        {41, QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)")},
        {42, QStringLiteral("_(\"$\"* #,##0_);_(\"$\"* (#,##0);_(\"$\"* \"-\"_);_(@_)")},
        {43, QStringLiteral("_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)")},
        {44, QStringLiteral("_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"??_);_(@_)")},
        {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")},
        {47, QStringLiteral("mm:ss.0")},
        {48, QStringLiteral("##0.0E+0")},
        {49, QStringLiteral("@")},
    };
    static const QString obecny = QStringLiteral("General");
    const auto it = formaty.constFind(id);
    return it == formaty.cend() ? obecny : *it;
}

struct Token {
    enum class Druh : quint8 {
        Text,
        Rok,
        M, // month or minute, decided after the scan
        Mesic,
        Minuta,
        Den,
        Hodina,
        Sekunda,
        AmPm,
        Zlomek,
        CelkemH,
        CelkemM,
        CelkemS,
        SystemDatum,
        SystemCas,
    };
    Druh druh;
    int delka = 0;
    QString text;
};

// One section of a number format (the text between semicolons), scanned once.
struct Oddil {
    QList<Token> tokeny;
    bool datum = false;
    bool cas = false;
    bool ampm = false;
    int zlomek = 0;  // digits of fractional seconds
    int barva = -1;  // 0xRRGGBB named by the section, or -1
    int paleta = -1; // palette index of [ColorN], or -1
};

struct CiselnyFormat {
    QList<Oddil> oddily;

    // The section that shows a number: positive, negative, zero (conditions are not evaluated).
    const Oddil &pro(double v) const
    {
        if (oddily.size() >= 2 && v < 0)
            return oddily[1];
        if (oddily.size() >= 3 && v == 0)
            return oddily[2];
        return oddily[0];
    }
    const Oddil *proText() const { return oddily.size() >= 4 ? &oddily[3] : nullptr; }
};

QStringList oddilyFormatu(const QString &f)
{
    QStringList casti;
    QString aktualni;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const qsizetype konec = f.indexOf(u'"', i + 1);
            const qsizetype az = konec < 0 ? f.size() : konec + 1;
            aktualni += QStringView(f).mid(i, az - i);
            i = az - 1;
        } else if ((c == u'\\' || c == u'_' || c == u'*') && i + 1 < f.size()) {
            aktualni += QStringView(f).mid(i, 2);
            ++i;
        } else if (c == u'[') {
            const qsizetype konec = f.indexOf(u']', i + 1);
            const qsizetype az = konec < 0 ? f.size() : konec + 1;
            aktualni += QStringView(f).mid(i, az - i);
            i = az - 1;
        } else if (c == u';') {
            casti.append(aktualni);
            aktualni.clear();
        } else {
            aktualni += c;
        }
    }
    casti.append(aktualni);
    return casti;
}

bool jenZnak(QStringView s, QChar znak)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c.toLower() != znak)
            return false;
    return true;
}

Oddil rozebratOddil(const QString &s)
{
    using D = Token::Druh;
    Oddil o;
    auto text = [&o](QStringView t) {
        if (!o.tokeny.isEmpty() && o.tokeny.last().druh == D::Text)
            o.tokeny.last().text += t;
        else
            o.tokeny.append({D::Text, 0, t.toString()});
    };
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        const QChar m = c.toLower();
        if (c == u'"') {
            const qsizetype konec = s.indexOf(u'"', i + 1);
            const qsizetype az = konec < 0 ? n : konec;
            text(QStringView(s).mid(i + 1, az - i - 1));
            i = az;
        } else if (c == u'\\') {
            if (i + 1 < n)
                text(QStringView(s).mid(++i, 1));
        } else if (c == u'_') {
            ++i;
            text(u" ");
        } else if (c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype konec = s.indexOf(u']', i + 1);
            const qsizetype az = konec < 0 ? n : konec;
            const QStringView obsah = QStringView(s).mid(i + 1, az - i - 1);
            i = az;
            if (obsah.startsWith(u"$-")) {
                if (obsah.contains(u"F800", Qt::CaseInsensitive))
                    o.tokeny.append({D::SystemDatum, 0, {}});
                else if (obsah.contains(u"F400", Qt::CaseInsensitive))
                    o.tokeny.append({D::SystemCas, 0, {}});
            } else if (jenZnak(obsah, u'h')) {
                o.tokeny.append({D::CelkemH, int(obsah.size()), {}});
            } else if (jenZnak(obsah, u'm')) {
                o.tokeny.append({D::CelkemM, int(obsah.size()), {}});
            } else if (jenZnak(obsah, u's')) {
                o.tokeny.append({D::CelkemS, int(obsah.size()), {}});
            } else {
                static const QHash<QString, int> barvy{
                    {QStringLiteral("black"), 0x000000},   {QStringLiteral("blue"), 0x0000FF},
                    {QStringLiteral("cyan"), 0x00FFFF},    {QStringLiteral("green"), 0x00FF00},
                    {QStringLiteral("magenta"), 0xFF00FF}, {QStringLiteral("red"), 0xFF0000},
                    {QStringLiteral("white"), 0xFFFFFF},   {QStringLiteral("yellow"), 0xFFFF00},
                };
                const QString jmeno = obsah.toString().toLower();
                if (const auto it = barvy.constFind(jmeno); it != barvy.cend()) {
                    o.barva = *it;
                } else if (jmeno.startsWith(u"color")) {
                    bool ok = false;
                    const int cislo = jmeno.mid(5).toInt(&ok);
                    if (ok && cislo >= 1 && cislo <= 56)
                        o.paleta = cislo + 7;
                }
            }
        } else if (m == u'y' || m == u'd' || m == u'm' || m == u'h' || m == u's') {
            qsizetype j = i;
            while (j < n && s[j].toLower() == m)
                ++j;
            const int delka = int(j - i);
            const D druh = m == u'y'   ? D::Rok
                           : m == u'd' ? D::Den
                           : m == u'm' ? D::M
                           : m == u'h' ? D::Hodina
                                       : D::Sekunda;
            o.tokeny.append({druh, delka, {}});
            i = j - 1;
        } else if (m == u'a' && QStringView(s).mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            o.tokeny.append({D::AmPm, 5, s.mid(i, 5)});
            o.ampm = true;
            i += 4;
        } else if (m == u'a' && QStringView(s).mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            o.tokeny.append({D::AmPm, 3, s.mid(i, 3)});
            o.ampm = true;
            i += 2;
        } else if (c == u'.' && i + 1 < n && s[i + 1] == u'0' && !o.tokeny.isEmpty() &&
                   (o.tokeny.last().druh == D::Sekunda || o.tokeny.last().druh == D::CelkemS)) {
            qsizetype j = i + 1;
            while (j < n && s[j] == u'0')
                ++j;
            const int cifry = int(std::min<qsizetype>(j - i - 1, 3));
            o.tokeny.append({D::Zlomek, cifry, {}});
            o.zlomek = std::max(o.zlomek, cifry);
            i = j - 1;
        } else if (c == u'0' || c == u'#' || c == u'?' || c == u'@') {
            // digit and text placeholders: nothing of a date or a time
        } else {
            text(QStringView(s).mid(i, 1));
        }
    }
    // An m is a minute right after an hour (separators between do not count) or right before a second.
    auto jeCasovy = [](D d) { return d != D::Text; };
    for (qsizetype i = 0; i < o.tokeny.size(); ++i) {
        if (o.tokeny[i].druh != D::M)
            continue;
        D pred = D::Text, po = D::Text;
        for (qsizetype j = i - 1; j >= 0; --j)
            if (jeCasovy(o.tokeny[j].druh)) {
                pred = o.tokeny[j].druh;
                break;
            }
        for (qsizetype j = i + 1; j < o.tokeny.size(); ++j)
            if (jeCasovy(o.tokeny[j].druh)) {
                po = o.tokeny[j].druh;
                break;
            }
        const bool minuta = pred == D::Hodina || pred == D::CelkemH || po == D::Sekunda || po == D::CelkemS;
        o.tokeny[i].druh = minuta ? D::Minuta : D::Mesic;
    }
    for (const Token &t : std::as_const(o.tokeny)) {
        switch (t.druh) {
        case D::Rok:
        case D::Mesic:
        case D::Den:
        case D::SystemDatum:
            o.datum = true;
            break;
        case D::Minuta:
        case D::Hodina:
        case D::Sekunda:
        case D::AmPm:
        case D::CelkemH:
        case D::CelkemM:
        case D::CelkemS:
        case D::SystemCas:
            o.cas = true;
            break;
        default:
            break;
        }
    }
    return o;
}

CiselnyFormat rozebratFormat(const QString &f)
{
    CiselnyFormat cf;
    for (const QString &oddil : oddilyFormatu(f))
        cf.oddily.append(rozebratOddil(oddil));
    return cf;
}

// The time form of the system with seconds and without a time-zone name.
QString formatCasu()
{
    const QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    QString vysledek;
    bool uvozovky = false;
    for (QChar c : f) {
        if (c == u'\'')
            uvozovky = !uvozovky;
        if (!uvozovky && c == u't')
            continue;
        vysledek += c;
    }
    return vysledek.trimmed();
}

// Serial day numbers that a date can stand for (years 1 to 9999).
bool jeRozumneDatum(double v)
{
    return std::isfinite(v) && v > -693500.0 && v < 2958466.0;
}

const QDate kPocatek(1899, 12, 30);

QString naDveCifry(qint64 v, int delka)
{
    return QString::number(v).rightJustified(delka >= 2 ? 2 : 1, u'0');
}

// A number shown by a section that has both a date and a time, with the section's own tokens.
QString formatovatDatumCas(const Oddil &o, double v, bool rok1904)
{
    using D = Token::Druh;
    const QLocale loc = QLocale::system();
    const qint64 jednotka = o.zlomek == 0 ? 1000 : o.zlomek == 1 ? 100 : o.zlomek == 2 ? 10 : 1;
    const qint64 ms = qint64(std::llround(v * 86400000.0 / double(jednotka))) * jednotka;
    const qint64 dny = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    const qint64 denMs = ms - dny * 86400000;
    const QDate datum = kPocatek.addDays(dny + (rok1904 ? 1462 : 0));
    const int hod = int(denMs / 3600000), min = int(denMs / 60000 % 60), sek = int(denMs / 1000 % 60);
    const int zbytekMs = int(denMs % 1000);
    QString ven;
    for (const Token &t : o.tokeny) {
        switch (t.druh) {
        case D::Text:
            ven += t.text;
            break;
        case D::Rok:
            ven += t.delka <= 2 ? naDveCifry(datum.year() % 100, 2) : QString::number(datum.year());
            break;
        case D::Mesic:
            if (t.delka <= 2)
                ven += naDveCifry(datum.month(), t.delka);
            else if (t.delka == 3)
                ven += loc.monthName(datum.month(), QLocale::ShortFormat);
            else if (t.delka == 4)
                ven += loc.monthName(datum.month(), QLocale::LongFormat);
            else
                ven += loc.monthName(datum.month(), QLocale::LongFormat).left(1);
            break;
        case D::Den:
            if (t.delka <= 2)
                ven += naDveCifry(datum.day(), t.delka);
            else
                ven += loc.dayName(datum.dayOfWeek(), t.delka == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case D::Hodina: {
            int h = hod;
            if (o.ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            ven += naDveCifry(h, t.delka);
            break;
        }
        case D::Minuta:
        case D::M:
            ven += naDveCifry(min, t.delka);
            break;
        case D::Sekunda:
            ven += naDveCifry(sek, t.delka);
            break;
        case D::Zlomek:
            ven += u'.' + QString::number(zbytekMs).rightJustified(3, u'0').left(t.delka);
            break;
        case D::AmPm: {
            const bool odpoledne = hod >= 12;
            QString z = t.delka == 5 ? (odpoledne ? QStringLiteral("PM") : QStringLiteral("AM"))
                                     : (odpoledne ? QStringLiteral("P") : QStringLiteral("A"));
            if (t.text.at(0).isLower())
                z = z.toLower();
            ven += z;
            break;
        }
        case D::CelkemH:
            ven += QString::number(ms / 3600000).rightJustified(t.delka, u'0');
            break;
        case D::CelkemM:
            ven += QString::number(ms / 60000).rightJustified(t.delka, u'0');
            break;
        case D::CelkemS:
            ven += QString::number(ms / 1000).rightJustified(t.delka, u'0');
            break;
        case D::SystemDatum:
            ven += loc.toString(datum, QLocale::LongFormat);
            break;
        case D::SystemCas:
            ven += loc.toString(QTime(hod, min, sek), formatCasu());
            break;
        }
    }
    return ven;
}

// ---------------------------------------------------------------------------------------
// Workbook globals

struct Pismo {
    QString jmeno = QStringLiteral("Arial");
    quint16 vyska = 200; // twips
    bool tucne = false;
    bool kurziva = false;
    bool podtrzene = false;
    bool preskrtnute = false;
    quint16 barva = 0x7FFF;
};

struct Xf {
    quint16 pismo = 0;
    quint16 format = 0;
    quint8 zarovnani = 0;
    quint8 otoceni = 0;
    quint8 vzorek = 0;
    quint8 barvaVzorku = 64;
};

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

struct Bunka {
    quint16 radek;
    quint16 sloupec;
    quint16 xf;
    Druh druh;
    quint8 hodnota;   // TRUE/FALSE or the error code
    qint32 text = -1; // index into the shared strings, or (when negative) -2 - index into other texts
    double cislo = 0;
};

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
    explicit Ctenar(const QByteArray &wb) : m_proud(wb) {}

    ObsahRadu cist()
    {
        const qsizetype list = cistGlobalni();
        cistList(list);
        return sestavit();
    }

private:
    static void zkontrolovatBof(const Zaznam &z)
    {
        if (z.typ == 0x0009 || z.typ == 0x0209 || z.typ == 0x0409)
            spatnaVerze(); // BOF of BIFF2, 3 or 4
        if (z.typ != kBof)
            poskozeno();
        if (z.delka < 2 || u16(z.data) != 0x0600)
            spatnaVerze();
    }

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
                break;
            case kSst:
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
        p.vyska = u16(z.data);
        const quint16 priznaky = u16(z.data + 2);
        p.kurziva = priznaky & 0x02;
        p.preskrtnute = priznaky & 0x08;
        p.barva = u16(z.data + 4);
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
        x.zarovnani = z.data[6] & 0x07;
        x.otoceni = z.data[7];
        x.vzorek = quint8(u32(z.data + 14) >> 26);
        x.barvaVzorku = u16(z.data + 18) & 0x7F;
        m_xf.append(x);
    }

    void cistPaletu(const Zaznam &z)
    {
        if (z.delka < 2)
            poskozeno();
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
        k.dvojslovo();
        const quint32 pocet = k.dvojslovo();
        // The count is only a hint: a string takes at least three bytes.
        m_sst.reserve(std::min<qsizetype>(pocet, bajtu / 3));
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
        m_bunky.reserve(std::min<qsizetype>((m_proud.velikost() - pos) / 14, 1 << 20));
        int vnoreni = 0;
        qsizetype cekaNaRetezec = -1; // the formula cell whose text result the next STRING holds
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
                ++vnoreni;
                break;
            case kRow:
                if (z.delka < 16)
                    poskozeno();
                rozsah(u16(z.data) + 1, std::min<int>(u16(z.data + 4), kSloupcuListu));
                if (u16(z.data + 12) & 0x80)
                    m_xfRadku[u16(z.data)] = u16(z.data + 14) & 0x0FFF;
                break;
            case kLabelSst: {
                Bunka &b = bunka(z, 10, Druh::Text);
                const quint32 i = u32(z.data + 6);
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
                Bunka &b = bunka(z, 8, z.delka >= 8 && z.data[7] ? Druh::Chyba : Druh::Logicka);
                b.hodnota = z.data[6];
                break;
            }
            case kFormula:
                cekaNaRetezec = cistVzorec(z);
                break;
            case kString:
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

    void rozsah(int radku, int sloupcu)
    {
        m_radku = std::max(m_radku, radku);
        m_sloupcu = std::max(m_sloupcu, sloupcu);
    }

    Bunka &bunka(const Zaznam &z, int minDelka, Druh druh)
    {
        if (z.delka < minDelka)
            poskozeno();
        return pridat(u16(z.data), u16(z.data + 2), u16(z.data + 4), druh);
    }

    Bunka &pridat(quint16 radek, quint16 sloupec, quint16 xf, Druh druh)
    {
        if (sloupec >= kSloupcuListu)
            poskozeno();
        rozsah(radek + 1, sloupec + 1);
        m_bunky.push_back(Bunka{radek, sloupec, xf, druh, 0});
        return m_bunky.back();
    }

    qint32 jinyText(QString text)
    {
        m_jineTexty.append(std::move(text));
        return -1 - qint32(m_jineTexty.size());
    }

    void cistMulRk(const Zaznam &z)
    {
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
        if (u16(v + 6) != 0xFFFF) {
            bunka(z, 20, Druh::Cislo).cislo = f64(v);
            return -1;
        }
        switch (v[0]) {
        case 0:
            bunka(z, 20, Druh::Text);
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
        const quint16 pocet = u16(z.data + 10);
        Kurzor k(u, 0, z.delka);
        QString text = k.znaky(pocet, false);
        if (objekt >= 0)
            m_textyObjektu.insert(quint16(objekt), std::move(text));
        return pos;
    }

    void cistSloucene(const Zaznam &z)
    {
        if (z.delka < 2)
            poskozeno();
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

    const CiselnyFormat &ciselnyFormat(quint16 xf)
    {
        const quint16 id = xf < m_xf.size() ? m_xf[xf].format : 0;
        auto it = m_ciselneFormaty.find(id);
        if (it == m_ciselneFormaty.end()) {
            const auto t = m_formatyTexty.constFind(id);
            it = m_ciselneFormaty.insert(id, rozebratFormat(t != m_formatyTexty.cend() ? *t : vestavenyFormat(id)));
        }
        return *it;
    }

    QString textCisla(double v, quint16 xf)
    {
        const Oddil &o = ciselnyFormat(xf).pro(v);
        if ((o.datum || o.cas) && jeRozumneDatum(v)) {
            if (o.datum && o.cas)
                return formatovatDatumCas(o, v, m_rok1904);
            if (o.datum) {
                const qint64 dny = qint64(std::floor(v)) + (m_rok1904 ? 1462 : 0);
                return m_locale.toString(kPocatek.addDays(dny), QLocale::ShortFormat);
            }
            qint64 sekundy = std::llround((v - std::floor(v)) * 86400.0);
            if (sekundy >= 86400)
                sekundy = 0;
            if (m_formatCasu.isNull())
                m_formatCasu = formatCasu();
            return m_locale.toString(QTime(0, 0).addSecs(int(sekundy)), m_formatCasu);
        }
        QString s = QString::asprintf("%.2f", v);
        const QString carka = m_locale.decimalPoint();
        if (carka != u".")
            s.replace(u'.', carka);
        return s;
    }

    QString textBunky(const Bunka &b)
    {
        switch (b.druh) {
        case Druh::Prazdna:
            return QString();
        case Druh::Text:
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
            return b.cislo < 0 ? VZaporne : b.cislo == 0 ? VNula : VKladne;
        }
        return VPrazdna;
    }

    quint32 barvaPalety(int i, quint32 jinak) const { return i >= 0 && i < 64 ? m_paleta[i] : jinak; }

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
        const Z obecne = v == VText ? Z::Vlevo : v == VLogicka ? Z::Stred : Z::Vpravo;
        if (xfIndex >= m_xf.size()) {
            f.velikost = int(std::lround(10.0 * m_zoom / 100.0));
            f.zarovnani = obecne;
            return f;
        }
        const Xf &x = m_xf[xfIndex];
        // Font 4 is never stored: indices above it are one off.
        const int pi = x.pismo < 4 ? x.pismo : x.pismo - 1;
        const Pismo p = pi < m_pisma.size() ? m_pisma[pi] : Pismo{};
        f.pismo = p.jmeno;
        f.velikost = int(std::lround(p.vyska / 20.0 * m_zoom / 100.0));
        f.tucne = p.tucne;
        f.kurziva = p.kurziva;
        f.podtrzene = p.podtrzene;
        f.preskrtnute = p.preskrtnute;
        f.barva = barvaPalety(p.barva, 0x000000);
        if (x.vzorek != 0)
            f.vypln = barvaPalety(x.barvaVzorku, 0xFFFFFF);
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
        if (x.otoceni <= 90)
            f.otoceni = x.otoceni;
        else if (x.otoceni <= 180)
            f.otoceni = 90 - x.otoceni;
        else if (x.otoceni == 255)
            f.otoceni = 255;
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

    static void nastavit(ObsahRadu &obsah, int r, int c, QString text)
    {
        TSpoj *s = r == 0 ? nullptr : &obsah.spoje[r - 1];
        if (c == 0)
            (s ? s->odjezd : obsah.odkud) = std::move(text);
        else if (c == 1)
            (s ? s->prijezd : obsah.kam) = std::move(text);
        else if (QMap<int, QString> &dalsi = s ? s->dalsi : obsah.trasaDalsi; !text.isEmpty())
            dalsi.insert(c, std::move(text));
        else
            dalsi.remove(c); // a later record for the same cell that holds nothing
    }

    ObsahRadu sestavit()
    {
        ObsahRadu obsah;
        obsah.sloupcu = std::max(2, m_sloupcu);
        if (m_radku >= 2) {
            obsah.spoje = QList<TSpoj>(m_radku - 1);
            for (int r = 1; r < m_radku; ++r)
                obsah.spoje[r - 1].radekSesitu = r;
        }
        for (const Bunka &b : m_bunky)
            nastavit(obsah, b.radek, b.sloupec, textBunky(b));

        for (const auto &[radek, sloupec, id] : std::as_const(m_poznamky)) {
            // A note object belongs to one note, the first that names it: a file whose
            // notes all name one long text would otherwise cost that text once per note
            // when the timetable is saved again.
            QString text = m_textyObjektu.take(id);
            if (radek >= m_radku || sloupec >= obsah.sloupcu || text.isEmpty())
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
        if (m_radku > 0 && m_sloupcu > 0) {
            m_formaty.bunky.resize(qsizetype(m_radku) * m_sloupcu);
            for (int r = 0; r < m_radku; ++r) {
                const auto it = m_xfRadku.constFind(quint16(r));
                const int xf = it != m_xfRadku.cend() ? *it : kVychoziXf;
                const int i = indexFormatu(quint16(xf), VPrazdna);
                std::fill_n(m_formaty.bunky.begin() + qsizetype(r) * m_sloupcu, m_sloupcu, i);
            }
            for (const Bunka &b : m_bunky)
                m_formaty.bunky[qsizetype(b.radek) * m_sloupcu + b.sloupec] = indexFormatu(b.xf, vzhled(b));
        }
        for (SloucenaOblast o : std::as_const(m_sloucene)) {
            if (o.radek1 >= m_radku || o.sloupec1 >= m_sloupcu)
                continue;
            o.radek2 = std::min(o.radek2, m_radku - 1);
            o.sloupec2 = std::min(o.sloupec2, m_sloupcu - 1);
            m_formaty.sloucene.append(o);
        }
        obsah.formaty = std::move(m_formaty);
        return obsah;
    }

    struct Poznamka {
        quint16 radek;
        quint16 sloupec;
        quint16 objekt;
    };

    Proud m_proud;
    const QLocale m_locale = QLocale::system();
    QString m_formatCasu;
    bool m_rok1904 = false;
    QList<Pismo> m_pisma;
    QList<Xf> m_xf;
    QHash<quint16, QString> m_formatyTexty;
    QHash<quint16, CiselnyFormat> m_ciselneFormaty;
    std::array<quint32, 64> m_paleta = kPaleta;
    QList<QString> m_sst;
    QList<QString> m_jineTexty;

    std::vector<Bunka> m_bunky;
    QHash<quint16, int> m_xfRadku;
    QList<Poznamka> m_poznamky;
    QHash<quint16, QString> m_textyObjektu;
    QList<SloucenaOblast> m_sloucene;
    int m_radku = 0;
    int m_sloupcu = 0;
    int m_zoom = 100;

    FormatyTabulky m_formaty;
    QHash<FormatBunky, int> m_indexy;
    std::vector<int> m_cacheFormatu;
};

} // namespace

ObsahRadu nacistBiff(const QByteArray &workbook)
{
    return Ctenar(workbook).cist();
}
