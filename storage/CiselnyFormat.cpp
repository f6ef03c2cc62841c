// The number-format engine: sections, tokens, and the text of a number by its format.
#include "CiselnyFormat.h"

#include "TJizdniRad.h"

#include <QDate>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace biff {

// Looks an id up in a fixed table of built-in formats; any id not in it, negative ones included,
// gets General. The reference returned points at a static and stays valid for the whole program.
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
    // A static of its own, so the fallback returned by reference outlives the call.
    static const QString obecny = QStringLiteral("General");
    const auto it = formaty.constFind(id);
    return it == formaty.cend() ? obecny : *it;
}

namespace {

// Splits a format at each ; that is not inside quotes, a bracket or the two-character forms \x, _x
// and *x, keeping those characters in the pieces for rozebratOddil. Example: 0;"a;b" gives 0 and
// "a;b". An empty format yields one empty section, and a trailing ; yields an empty last one.
QStringList oddilyFormatu(const QString &f)
{
    QStringList casti;
    QString aktualni;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const qsizetype konec = f.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the format; i lands on the closing quote, so
            // the loop's step moves past it.
            const qsizetype az = konec < 0 ? f.size() : konec + 1;
            aktualni += QStringView(f).mid(i, az - i);
            i = az - 1;
        } else if ((c == u'\\' || c == u'_' || c == u'*') && i + 1 < f.size()) {
            // The escaped or padded character is taken together with its prefix, so \; or _; never
            // splits; a prefix that is the last character falls to the plain branch.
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
    // The last section is appended even when empty, so the result always has at least one entry.
    casti.append(aktualni);
    return casti;
}

// True only for a non-empty view made wholly of znak in either case; znak must be lower case,
// since only the view's characters are folded. Example: HH with h is true, Hm is false.
bool jenZnak(QStringView s, QChar znak)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c.toLower() != znak)
            return false;
    return true;
}

// Turns one section into tokens in a single pass, then decides for each m run whether it is a
// month or a minute, then sets the date and time flags from the resolved tokens.
Oddil rozebratOddil(const QString &s)
{
    using D = Token::Druh;
    Oddil o;
    // Adjacent literal pieces are merged into one Text token, so a run such as " - " becomes a
    // single token.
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
            // Quoted text goes out without its quotes; an unclosed quote takes the rest of the
            // section, and i = az lets the step skip the closing quote.
            const qsizetype az = konec < 0 ? n : konec;
            text(QStringView(s).mid(i + 1, az - i - 1));
            i = az;
        } else if (c == u'\\') {
            // A trailing backslash with nothing after it adds nothing.
            if (i + 1 < n)
                text(QStringView(s).mid(++i, 1));
        } else if (c == u'_') {
            // _x stands for the width of x and is shown as one space; x itself is skipped.
            ++i;
            text(u" ");
        } else if (c == u'*') {
            // The fill character after * is skipped, and nothing takes its place.
            ++i;
        } else if (c == u'[') {
            const qsizetype konec = s.indexOf(u']', i + 1);
            const qsizetype az = konec < 0 ? n : konec;
            const QStringView obsah = QStringView(s).mid(i + 1, az - i - 1);
            i = az;
            // Of the locale codes, only those holding F800 or F400 add a token, the system long
            // date or the system time; any other [$-...] adds nothing.
            if (obsah.startsWith(u"$-")) {
                if (obsah.contains(u"F800", Qt::CaseInsensitive))
                    o.tokeny.append({D::SystemDatum, 0, {}});
                else if (obsah.contains(u"F400", Qt::CaseInsensitive))
                    o.tokeny.append({D::SystemCas, 0, {}});
            } else if (jenZnak(obsah, u'h')) {
                // Elapsed totals: the bracket's length is the minimum width, so [hh] pads 5 hours
                // to 05.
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
                // A named colour sets the RGB value; colorN for N from 1 to 56 sets the palette
                // index N+7, so [Color10] gives 17. Any other bracket, such as a condition, is
                // ignored.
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
            // A run of one letter in any case becomes one token whose length picks the form: yyyy
            // is a Rok of 4, and mm stays an unresolved M of 2 until the pass below.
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
            // The format's own text is kept so that the output can follow its case; ampm switches
            // the hours to the 12-hour clock.
            o.tokeny.append({D::AmPm, 5, s.mid(i, 5)});
            o.ampm = true;
            i += 4;
        } else if (m == u'a' && QStringView(s).mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            o.tokeny.append({D::AmPm, 3, s.mid(i, 3)});
            o.ampm = true;
            i += 2;
        } else if (c == u'.' && i + 1 < n && s[i + 1] == u'0' && !o.tokeny.isEmpty() &&
                   (o.tokeny.last().druh == D::Sekunda || o.tokeny.last().druh == D::CelkemS)) {
            // Only right after a second token: .0 to .000 become a fraction of 1 to 3 digits, and
            // more zeros are consumed but still give 3; o.zlomek records the finest fraction for
            // rounding.
            qsizetype j = i + 1;
            while (j < n && s[j] == u'0')
                ++j;
            const int cifry = int(std::min<qsizetype>(j - i - 1, 3));
            o.tokeny.append({D::Zlomek, cifry, {}});
            o.zlomek = std::max(o.zlomek, cifry);
            i = j - 1;
        } else if (c == u'0' || c == u'#' || c == u'?' || c == u'@') {
            // digit and text placeholders: nothing of a date or a time
        } else if (c == u'/') {
            // A bare "/" is the date separator of the system that shows the workbook, which
            // for this program's users is the Czech dot ("9.12.2025 9:00").
            text(u".");
        } else {
            // Any other character, such as : or a space, is literal.
            text(QStringView(s).mid(i, 1));
        }
    }
    // An m is a minute right after an hour (separators between do not count) or right before a second.
    auto jeCasovy = [](D d) { return d != D::Text; };
    for (qsizetype i = 0; i < o.tokeny.size(); ++i) {
        if (o.tokeny[i].druh != D::M)
            continue;
        // Text here means nothing was found on that side, which decides nothing.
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
    // Zlomek and Text set neither flag, so a section of only literals is treated as a plain
    // number.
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

} // namespace

// One Oddil per section, in the order written; which one a value uses is chosen later through pro.
CiselnyFormat rozebratFormat(const QString &f)
{
    CiselnyFormat cf;
    for (const QString &oddil : oddilyFormatu(f))
        cf.oddily.append(rozebratOddil(oddil));
    return cf;
}

namespace {

// The time form of the system with seconds and without a time-zone name.
QString systemovyFormatCasu()
{
    // Drops every t outside single-quoted literals, keeping the apostrophes themselves, and trims
    // the space this leaves: HH:mm:ss t becomes HH:mm:ss.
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
    // NaN and infinities fail here as well, so the later QDate arithmetic sees only finite day
    // counts.
    return std::isfinite(v) && v > -693500.0 && v < 2958466.0;
}

// Serial day 0; a value's whole part is added to it as days.
const QDate kPocatek(1899, 12, 30);

QString naDveCifry(qint64 v, int delka)
{
    // Pads to two digits when delka is 2 or more, otherwise not at all, and never cuts: (5, 2)
    // gives 05, (5, 1) gives 5, (123, 2) gives 123.
    return QString::number(v).rightJustified(delka >= 2 ? 2 : 1, u'0');
}

// A number shown by a section that has both a date and a time, with the section's own tokens.
QString formatovatDatumCas(const Oddil &o, double v, bool rok1904)
{
    using D = Token::Druh;
    const QLocale loc = QLocale::system();
    // The rounding step in milliseconds follows the finest fraction shown: 1000 without one, 100
    // for .0, 10 for .00, 1 for .000. Rounding first lets a carry reach the minute, the hour and
    // the day, so 23:59:59.6 under hh:mm:ss shows 00:00:00 of the next day.
    const qint64 jednotka = o.zlomek == 0 ? 1000 : o.zlomek == 1 ? 100 : o.zlomek == 2 ? 10 : 1;
    const qint64 ms = qint64(std::llround(v * 86400000.0 / double(jednotka))) * jednotka;
    // Floor division for negative values: ms = -1 gives dny = -1 and denMs = 86399999, so denMs
    // always lies between 0 and 86399999.
    const qint64 dny = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    const qint64 denMs = ms - dny * 86400000;
    // The 1904 date system counts from 1462 days later.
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
            // y and yy both give the last two digits; yyy and longer give the full year.
            ven += t.delka <= 2 ? naDveCifry(datum.year() % 100, 2) : QString::number(datum.year());
            break;
        case D::Mesic:
            // m and mm give the number, mmm the short name, mmmm the long name, and five or more
            // the long name's first letter.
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
            // d and dd give the day number; ddd gives the short weekday name, and anything longer
            // the long one.
            if (t.delka <= 2)
                ven += naDveCifry(datum.day(), t.delka);
            else
                ven += loc.dayName(datum.dayOfWeek(), t.delka == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case D::Hodina: {
            int h = hod;
            if (o.ampm) {
                // On the 12-hour clock, 0 shows as 12 and 13 as 1.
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
            // The milliseconds are padded to three digits and then cut: 50 ms under .00 gives .05.
            ven += u'.' + QString::number(zbytekMs).rightJustified(3, u'0').left(t.delka);
            break;
        case D::AmPm: {
            // Decided from the 24-hour hod, so noon is PM; the case follows the first letter of
            // the format's own text.
            const bool odpoledne = hod >= 12;
            QString z = t.delka == 5 ? (odpoledne ? QStringLiteral("PM") : QStringLiteral("AM"))
                                     : (odpoledne ? QStringLiteral("P") : QStringLiteral("A"));
            if (t.text.at(0).isLower())
                z = z.toLower();
            ven += z;
            break;
        }
        case D::CelkemH:
            // Totals come from all of ms, days included: v = 1.0625 under [h] gives 25.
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
            // Only whole seconds reach the system time form.
            ven += loc.toString(QTime(hod, min, sek), systemovyFormatCasu());
            break;
        }
    }
    return ven;
}

// A number with two decimals and the given decimal separator.
QString dveDesetinna(double v, const QString &carka)
{
    // "%.2f" by hand: printf takes a fraction of a millisecond for a number near the double's
    // limit (309 digits), and a sheet can hold hundreds of thousands of them.
    char znaky[400];
    // The fixed form with precision 2 rounds to two places; on any error, the same form comes from
    // asprintf. Example: 1234.5 with , gives 1234,50, without grouping.
    const auto [konec, chyba] = std::to_chars(znaky, znaky + sizeof znaky, v, std::chars_format::fixed, 2);
    QString s = chyba == std::errc() ? QString::fromLatin1(znaky, konec - znaky) : QString::asprintf("%.2f", v);
    if (carka != u".")
        s.replace(u'.', carka);
    return s;
}

} // namespace

// Date and time sections are used only for values in range. A section with both goes through its
// own tokens; a date-only one gets the locale's short date, and a time-only one the system time
// form, whatever the section's tokens. Anything else gets two decimals with the locale's
// separator.
QString zobrazeniCisla(const Oddil &o, double v, bool rok1904, const QLocale &loc, QString &formatCasu)
{
    if ((o.datum || o.cas) && jeRozumneDatum(v)) {
        if (o.datum && o.cas)
            return formatovatDatumCas(o, v, rok1904);
        if (o.datum) {
            // floor sends a negative fraction to the earlier day.
            const qint64 dny = qint64(std::floor(v)) + (rok1904 ? 1462 : 0);
            return loc.toString(kPocatek.addDays(dny), QLocale::ShortFormat);
        }
        // A remainder that rounds up to 86400 s, as 0.999999 does, becomes midnight rather than an
        // invalid time.
        qint64 sekundy = std::llround((v - std::floor(v)) * 86400.0);
        if (sekundy >= 86400)
            sekundy = 0;
        // formatCasu is a cache owned by the caller: a null string is filled at the first
        // time-only value and reused after that.
        if (formatCasu.isNull())
            formatCasu = systemovyFormatCasu();
        return loc.toString(QTime(0, 0).addSecs(int(sekundy)), formatCasu);
    }
    return dveDesetinna(v, loc.decimalPoint());
}

QString textCasoveBunky(const CiselnyFormat &cf, double v, bool rok1904)
{
    using D = Token::Druh;
    // The section that cf.pro gives for v; its flags decide the path below.
    const Oddil &o = cf.pro(v);
    const bool rozumne = jeRozumneDatum(v);
    // A non-negative value in range whose section has no date part may be read as a time of day:
    // with time tokens unless it is a duration, and with none only when below 1. So General at
    // 0.375 gives 9 hours and 0 minutes, while General at 5 goes on to 5,00.
    if (rozumne && v >= 0 && !o.datum) {
        // Elapsed hours past a day ("[h]:mm" at 25:30) are a duration, not a time of day.
        const bool trvani = v >= 1 && std::any_of(o.tokeny.cbegin(), o.tokeny.cend(), [](const Token &t) {
                                return t.druh == D::CelkemH || t.druh == D::CelkemM || t.druh == D::CelkemS;
                            });
        if (o.cas ? !trvani : v < 1) {
            // To the second as the spreadsheet shows it, then the whole minute it began in.
            qint64 sekundy = std::llround((v - std::floor(v)) * 86400.0);
            if (sekundy >= 86400)
                sekundy = 0;
            // Seconds are dropped: 32459 s gives hour 9 and minute 0.
            return TJizdniRad::text_casu(int(sekundy / 3600), int(sekundy / 60 % 60));
        }
    }
    // Sections with no date or time flag, and values out of range, get two decimals with a comma.
    if (!(o.datum || o.cas) || !rozumne)
        return dveDesetinna(v, QStringLiteral(","));
    // The absolute value is formatted and the sign put back in front, so -1.5 under a
    // date-and-time section shows as - followed by the text for 1.5.
    const double a = std::abs(v);
    const QDate den = kPocatek.addDays(qint64(std::floor(a)) + (rok1904 ? 1462 : 0));
    // A date-only section ignores its own tokens and always gives dd.MM.yyyy.
    QString text = o.datum && !o.cas ? den.toString(u"dd.MM.yyyy") : formatovatDatumCas(o, a, rok1904);
    if (v < 0)
        return text.prepend(u'-');
    // A format of its own may still put a day and a month where an hour and a minute go.
    if (TJizdniRad::precist_cas(text))
        text = den.toString(u"dd.MM.yyyy") + u' ' +
               formatovatDatumCas(rozebratFormat(QStringLiteral("hh:mm")).oddily[0], a, rok1904);
    // Either the section's text or, when precist_cas accepted it, the day as dd.MM.yyyy, a space,
    // and the value's hh:mm from a freshly parsed one-section format.
    return text;
}

} // namespace biff
