// The parser of marks and clauses, the test of a day, and the days in words.
#include "DnyProvozu.h"

#include "Svatky.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

// Bit 0 stays unused because weekdays are numbered from 1 (Monday). A mask with all seven bits set
// means every weekday is marked.
constexpr quint8 kVsechnyDny = 0xFE; // bits 1 to 7

// A weekday digit, plain or encircled: 1 to 7, or 0 when the character is none.
int cisliceDne(QChar z)
{
    // Only '1' to '7' count as weekdays, so '0', '8' and '9' fall through to 0. Callers use the 0
    // as false.
    if (z >= u'1' && z <= u'7')
        return z.unicode() - u'0';
    // For example '⑤' is 0x2464, and 0x2464 − 0x2460 + 1 gives 5.
    if (z.unicode() >= 0x2460 && z.unicode() <= 0x2466) // ① to ⑦
        return z.unicode() - 0x2460 + 1;
    return 0;
}

// Semicolons between marks are turned into commas by zTextu before this test sees them.
bool jeOddelovac(QChar z)
{
    return z.isSpace() || z == u',';
}

} // namespace

namespace {

// The same four dashes, together with "až", separate the ends of a date range in cistData.
bool jePomlcka(QChar z)
{
    return z == u'-' || z == QChar(0x2013) || z == QChar(0x2014) || z == QChar(0x2212); // -, –, —, −
}

// The marks of a text, each in the form the program writes, or nothing when the text holds
// anything else. A range keeps its digits as typed, with "-" between them.
std::optional<QStringList> znacky(const QString &text)
{
    // Reads the text left to right and cuts out tokens. For example, "1 – 5, +" gives ["1-5",
    // "+"]. One unknown token refuses the whole text.
    QStringList vysledek;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto preskocitMezery = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    while (i < n) {
        if (jeOddelovac(text[i])) {
            ++i;
            continue;
        }
        qsizetype konec = i;
        // A dash ends a token only after its first character. "1-5" therefore splits into "1" and
        // "-5", while a token that begins with a dash is kept whole and is then refused.
        while (konec < n && !jeOddelovac(text[konec]) && !(konec > i && jePomlcka(text[konec])))
            ++konec;
        QString znacka = text.mid(i, konec - i);
        i = konec;
        // The hammers may come with the variation selector that asks for the emoji or text form.
        if (znacka.size() == 2 && (znacka[1] == QChar(0xFE0E) || znacka[1] == QChar(0xFE0F)))
            znacka.chop(1);
        // cisliceDne returns non-zero here, so the token is a single weekday digit.
        if (znacka.size() == 1 && cisliceDne(znacka[0])) {
            // A day, or the start of a range whose dash may stand apart from its digits.
            const qsizetype zpet = i;
            preskocitMezery();
            if (i < n && jePomlcka(text[i])) {
                ++i;
                preskocitMezery();
                // The range's end must be one weekday digit followed by a separator or the end of
                // the text. "1-", "1-9" and "1-56" refuse the whole text.
                if (i >= n || !cisliceDne(text[i]) || (i + 1 < n && !jeOddelovac(text[i + 1])))
                    return std::nullopt;
                // The range keeps both digits as typed, for example "①-5". zTextu later reads them
                // at positions 0 and 2.
                znacka += u'-' + text[i++];
            } else {
                i = zpet;
            }
            vysledek << znacka;
        } else if (znacka == u"X" || znacka == u"x") {
            vysledek << QStringLiteral("X");
        } else if (znacka == QStringView(u"\u2692") || znacka == u"+" || znacka == QStringView(u"\u2020")) {
            vysledek << znacka;
        } else {
            // Any other token, such as a free remark, makes the whole marks part unreadable.
            return std::nullopt;
        }
    }
    // A text that is empty or holds only separators gives an empty list, not nullopt.
    return vysledek;
}

} // namespace

namespace {

// How far ahead a day is looked for: marks and days that repeat every year hold within two
// years, or never.
constexpr int kHorizont = 2 * 366 + 7;

using Usek = DnyProvozu::Usek;

// Matches "jede" and "nejede" only as whole words. The look-behind stops the "jede" inside
// "nejede" from matching a second time. Each match starts a clause.
const QRegularExpression &slovoDolozky()
{
    static const QRegularExpression re(QStringLiteral("(?<!\\p{L})(?:nejede|jede)(?!\\p{L})"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Something that looks like a day: a number, a dot and a month.
bool maDatum(const QString &text)
{
    // Used only to choose an error message. For example, "24.12" and "24. XII" both match.
    static const QRegularExpression re(QStringLiteral("\\d\\s*\\.\\s*(?:\\d|[IVX])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

int rimskyMesic(const QString &text)
{
    static const QStringList mesice{QStringLiteral("i"),   QStringLiteral("ii"),   QStringLiteral("iii"),
                                    QStringLiteral("iv"),  QStringLiteral("v"),    QStringLiteral("vi"),
                                    QStringLiteral("vii"), QStringLiteral("viii"), QStringLiteral("ix"),
                                    QStringLiteral("x"),   QStringLiteral("xi"),   QStringLiteral("xii")};
    // An unknown numeral such as "XIII" makes indexOf return −1, so the month becomes 0. QDate
    // then rejects it as a day that does not exist.
    return int(mesice.indexOf(text.toLower())) + 1;
}

struct Den {
    QDate datum; // in 2000 for a day of every year
    bool kazdyRok = false;
};

QString uvozovky(const QString &text)
{
    return u'\u201E' + text.trimmed() + u'\u201C';
}

std::optional<Den> cistDen(const QString &text, QString &chyba)
{
    // The year needs its own dot before it. "24.12.2026" is dated, "24.12." and "24.12" mean every
    // year, and "24.12 2026" is refused.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})\\s*\\.\\s*(\\d{1,2}|[IVX]+)\\s*(?:\\.\\s*(\\d{4})?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        chyba = QStringLiteral("Části %1 nerozumím: den se píše jako 24.12.2026, 24.XII.2026 nebo 24.12. (každý rok).")
                    .arg(uvozovky(text));
        return std::nullopt;
    }
    const QString mesicText = m.captured(2);
    const int mesic = mesicText.front().isDigit() ? mesicText.toInt() : rimskyMesic(mesicText);
    // A day without a year is placed in the leap year 2000, so "29.2." is accepted while
    // "29.2.2027" is not.
    const bool kazdyRok = m.captured(3).isEmpty();
    const QDate datum(kazdyRok ? 2000 : m.captured(3).toInt(), mesic, m.captured(1).toInt());
    if (!datum.isValid()) {
        chyba = QStringLiteral("Datum %1 neexistuje.").arg(uvozovky(text));
        return std::nullopt;
    }
    return Den{datum, kazdyRok};
}

// The first end that fails leaves its message in chyba, and the second end is not read.
std::optional<Usek> cistUsek(const QString &odText, const QString &poText, const QString &cely, QString &chyba)
{
    const std::optional<Den> od = cistDen(odText, chyba);
    if (!od)
        return std::nullopt;
    const std::optional<Den> po = cistDen(poText, chyba);
    if (!po)
        return std::nullopt;
    // Mixing the two kinds of day, as in "20.12.–6.1.2027", is refused.
    if (od->kazdyRok != po->kazdyRok) {
        chyba = QStringLiteral("Úsek %1 musí mít rok u obou dnů, nebo u žádného.").arg(uvozovky(cely));
        return std::nullopt;
    }
    // A range of every year may run over New Year ("20.12.–6.1."); a dated one may not end first.
    if (!od->kazdyRok && po->datum < od->datum) {
        chyba = QStringLiteral("Úsek %1 končí dřív, než začíná.").arg(uvozovky(cely));
        return std::nullopt;
    }
    // An every-year range whose end comes before its start is kept as it is. Usek::obsahuje reads
    // it as wrapping over New Year.
    return Usek{od->datum, po->datum, od->kazdyRok};
}

// Days and ranges separated by commas.
std::optional<QList<Usek>> cistData(const QString &text, const QString &dolozka, QString &chyba)
{
    // Within one clause, semicolons split items just as commas do.
    static const QRegularExpression carka(QStringLiteral("[,;]"));
    static const QRegularExpression pomlcka(QStringLiteral("\\s*[-\\x{2013}\\x{2014}\\x{2212}]\\s*|\\s+až\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<Usek> useky;
    for (const QString &polozka : text.split(carka)) {
        if (polozka.trimmed().isEmpty())
            continue;
        // A single end becomes a one-day range with od equal to po.
        const QStringList konce = polozka.trimmed().split(pomlcka);
        std::optional<Usek> usek;
        if (konce.size() == 1)
            usek = cistUsek(konce[0], konce[0], polozka, chyba);
        else if (konce.size() == 2)
            usek = cistUsek(konce[0], konce[1], polozka, chyba);
        else
            chyba = QStringLiteral("Části %1 nerozumím.").arg(uvozovky(polozka));
        // This also stops on the branch above, which sets chyba without producing a range.
        if (!usek)
            return std::nullopt;
        useky << *usek;
    }
    // A clause word followed by nothing, or by commas only, is refused.
    if (useky.isEmpty()) {
        chyba = QStringLiteral("Za %1 chybí dny.").arg(uvozovky(dolozka));
        return std::nullopt;
    }
    return useky;
}

// Lets neighbouring ranges join. For example, 1.1.–5.1. and 6.1.–9.1. become 1.1.–9.1.
QDate dalsi(const Usek &u)
{
    return u.po.addDays(1);
}

// Sorted, overlapping and neighbouring ranges joined: dated ranges first, then those of every
// year, and those that run over New Year last, as they came.
QList<Usek> seradit(QList<Usek> useky)
{
    // The sort key puts dated ranges first, then every-year ranges that do not wrap, then wrapping
    // ones. Within each group, ranges are ordered by start and then by end.
    std::stable_sort(useky.begin(), useky.end(), [](const Usek &a, const Usek &b) {
        const auto klic = [](const Usek &u) { return std::tuple(u.kazdyRok, u.kazdyRok && u.po < u.od, u.od, u.po); };
        return klic(a) < klic(b);
    });
    QList<Usek> vysledek;
    for (const Usek &u : std::as_const(useky)) {
        // A wrapping range never merges into the range before it.
        const bool pres = u.kazdyRok && u.po < u.od;
        if (!vysledek.isEmpty() && !pres) {
            Usek &p = vysledek.last();
            // A range merges only into a range of the same kind that does not wrap and that it
            // overlaps or touches. For example, 23.12.2026–28.12.2026 and 27.12.2026–2.1.2027 give
            // 23.12.2026–2.1.2027.
            if (p.kazdyRok == u.kazdyRok && !(p.kazdyRok && p.po < p.od) && u.od <= dalsi(p)) {
                p.po = std::max(p.po, u.po);
                continue;
            }
        }
        // An exact repeat of the range just kept, such as the same wrapping range given twice, is
        // dropped.
        if (!vysledek.isEmpty() && vysledek.last() == u)
            continue;
        vysledek << u;
    }
    return vysledek;
}

bool obsahuje(const QList<Usek> &useky, QDate den)
{
    return std::any_of(useky.cbegin(), useky.cend(), [den](const Usek &u) { return u.obsahuje(den); });
}

QString textDne(QDate d, bool kazdyRok, bool mezery)
{
    // The spaced form "24. 12. 2026" is used by popis, and the compact form "24.12.2026" by text.
    // Every-year days end with a dot, as in "24.12.".
    if (mezery)
        return kazdyRok ? d.toString(QStringLiteral("d. M.")) : d.toString(QStringLiteral("d. M. yyyy"));
    return kazdyRok ? d.toString(QStringLiteral("d.M.")) : d.toString(QStringLiteral("d.M.yyyy"));
}

QString textSeznamu(const QList<Usek> &useky, bool mezery)
{
    QStringList casti;
    for (const Usek &u : useky) {
        QString t = textDne(u.od, u.kazdyRok, mezery);
        // A one-day range is written once. Otherwise its ends are joined by an en dash, with
        // blanks around it in the spaced form.
        if (u.po != u.od)
            t += (mezery ? QStringLiteral(" \u2013 ") : QStringLiteral("\u2013")) + textDne(u.po, u.kazdyRok, mezery);
        casti << t;
    }
    return casti.join(QStringLiteral(", "));
}

// The first day two lists share, or nothing; a day of every year is tried in the years around.
std::optional<QString> spolecnyDen(const QList<Usek> &a, const QList<Usek> &b)
{
    for (const Usek &u : a) {
        for (const Usek &v : b) {
            // The walk runs over the dated range of the pair. When both ranges repeat every year,
            // the whole year 2000 is walked.
            const Usek &pevny = u.kazdyRok ? v : u;
            const Usek &druhy = u.kazdyRok ? u : v;
            if (!pevny.kazdyRok) {
                // At most a year of the dated range is needed to meet every day of a year.
                const QDate konec = std::min(pevny.po, pevny.od.addDays(366));
                // The first day found is reported in the order of a's ranges, then b's, in the
                // dated form.
                for (QDate d = pevny.od; d <= konec; d = d.addDays(1))
                    if (druhy.obsahuje(d))
                        return textDne(d, false, false);
            } else {
                // Walking the leap year 2000 covers 29.2. too. The day is reported without a year.
                for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
                    if (u.obsahuje(d) && v.obsahuje(d))
                        return textDne(d, true, false);
            }
        }
    }
    return std::nullopt;
}

bool vseDatovane(const QList<Usek> &useky)
{
    // Also true for an empty list, so zTextu treats an empty m_take as dated.
    return std::none_of(useky.cbegin(), useky.cend(), [](const Usek &u) { return u.kazdyRok; });
}

} // namespace

bool DnyProvozu::Usek::obsahuje(QDate den) const
{
    if (!kazdyRok)
        return od <= den && den <= po;
    // Maps any day into 2000. For the wrapping range 20.12.–6.1., 3.1. holds through d <= po,
    // while 15.6. fails both tests.
    const QDate d(2000, den.month(), den.day());
    return od <= po ? od <= d && d <= po : od <= d || d <= po;
}

std::optional<DnyProvozu> DnyProvozu::zTextu(const QString &text, QString *chyba)
{
    QString zprava;
    // Returns std::nullopt, which converts to the empty result at each return.
    const auto chybne = [&](const QString &z) {
        if (chyba)
            *chyba = z;
        return std::nullopt;
    };
    // Strips trailing blanks, semicolons and commas, so "X; jede 1.1.2027;" still reads.
    static const QRegularExpression konec(QStringLiteral("[\\s;,]+$"));

    // The marks stand before the first clause word; each clause runs to the next one.
    QList<qsizetype> zacatky;
    // Collects the start of every clause word. Each clause runs from its word to the next one, and
    // the marks are what comes before the first.
    for (QRegularExpressionMatchIterator it = slovoDolozky().globalMatch(text); it.hasNext();)
        zacatky << it.next().capturedStart();
    const qsizetype konecZnacek = zacatky.isEmpty() ? text.size() : zacatky.first();
    QString znackyText = text.left(konecZnacek);
    znackyText.remove(konec);

    DnyProvozu dny;
    const std::optional<QStringList> seznam = znacky(QString(znackyText).replace(u';', u','));
    if (!seznam) {
        // With no clause word and nothing date-like, as in "denně", the user gets the list of
        // valid marks. A text such as "5.1." is named instead, with a hint about the clause words.
        if (zacatky.isEmpty() && !maDatum(text))
            return chybne(platneZnacky());
        return chybne(QStringLiteral("Části %1 nerozumím: značky jsou X, 1 až 7, + a doložky začínají slovy "
                                     "jede, jede také, nejede nebo jede jen.")
                          .arg(uvozovky(znackyText)));
    }
    for (const QString &znacka : *seznam) {
        if (znacka == u"X" || znacka == QStringView(u"\u2692")) {
            dny.m_pracovni = true;
        } else if (znacka == u"+" || znacka == QStringView(u"\u2020")) {
            dny.m_svatky = true;
        } else if (znacka.size() == 1) {
            dny.m_dnyTydne |= quint8(1u << cisliceDne(znacka[0]));
        } else {
            // A range token always has the form "d-d" from znacky, so its digits sit at positions
            // 0 and 2.
            const int od = cisliceDne(znacka[0]);
            const int po = cisliceDne(znacka[2]);
            // A range cannot wrap over Sunday: "5-1" is refused.
            if (od > po)
                return chybne(QStringLiteral("Rozsah dnů %1 končí dřív, než začíná.").arg(uvozovky(znacka)));
            // For example, "1-5" sets bits 1 to 5, giving the mask 0x3E.
            for (int d = od; d <= po; ++d)
                dny.m_dnyTydne |= quint8(1u << d);
        }
    }
    dny.m_znacky = seznam->join(QStringLiteral(", "));

    // DotMatchesEverything lets the days of a clause run over line breaks.
    static const auto vzor = [](const char *v) {
        return QRegularExpression(QString::fromUtf8(v), QRegularExpression::CaseInsensitiveOption |
                                                            QRegularExpression::UseUnicodePropertiesOption |
                                                            QRegularExpression::DotMatchesEverythingOption);
    };
    // These are tried in the order below. "jede jen", "jede také" and "jede od … do …" all also
    // match the plain "jede" pattern, which must therefore come last.
    static const QRegularExpression nejede = vzor("^nejede(?!\\p{L})\\s*(.*)$");
    static const QRegularExpression jen = vzor("^jede\\s+jen(?!\\p{L})\\s*(.*)$");
    // "take" without its accent is accepted as well.
    static const QRegularExpression take = vzor("^jede\\s+tak[eé](?!\\p{L})\\s*(.*)$");
    // The lazy first group splits at the first " do ", so the "od … do" form yields exactly one
    // range.
    static const QRegularExpression odDo = vzor("^jede\\s+od\\s+(.+?)\\s+do\\s+(.+)$");
    static const QRegularExpression jede = vzor("^jede(?!\\p{L})\\s*(.*)$");
    for (qsizetype i = 0; i < zacatky.size(); ++i) {
        // The clause runs from its word to the next clause word, or to the end of the text.
        const qsizetype po = i + 1 < zacatky.size() ? zacatky[i + 1] : text.size();
        QString dolozka = text.mid(zacatky[i], po - zacatky[i]);
        dolozka.remove(konec);
        QRegularExpressionMatch m;
        std::optional<QList<Usek>> data;
        QList<Usek> *kam = nullptr;
        if ((m = nejede.match(dolozka)).hasMatch()) {
            kam = &dny.m_nejede;
            data = cistData(m.captured(1), QStringLiteral("nejede"), zprava);
        } else if ((m = jen.match(dolozka)).hasMatch()) {
            kam = &dny.m_jen;
            data = cistData(m.captured(1), QStringLiteral("jede jen"), zprava);
        } else if ((m = take.match(dolozka)).hasMatch()) {
            kam = &dny.m_take;
            data = cistData(m.captured(1), QStringLiteral("jede také"), zprava);
        } else if ((m = odDo.match(dolozka)).hasMatch()) {
            kam = &dny.m_obdobi;
            if (const std::optional<Usek> u = cistUsek(m.captured(1), m.captured(2), dolozka, zprava))
                data = QList<Usek>{*u};
        } else if ((m = jede.match(dolozka)).hasMatch()) {
            kam = &dny.m_obdobi;
            data = cistData(m.captured(1), QStringLiteral("jede"), zprava);
        } else {
            zprava = QStringLiteral("Části %1 nerozumím.").arg(uvozovky(dolozka));
        }
        // The first clause that cannot be read ends the parse, with the message its reader left.
        if (!data)
            return chybne(zprava);
        *kam << *data;
    }
    // Sorting and joining happen only after every clause is in, so text() writes each list in one
    // order whatever order it was typed in.
    for (QList<Usek> *seznamUseku : {&dny.m_obdobi, &dny.m_take, &dny.m_nejede, &dny.m_jen})
        *seznamUseku = seradit(*seznamUseku);
    // For example, "jede také 24.12.2026; nejede 20.12.2026–31.12.2026" is refused with the
    // message naming 24.12.2026.
    if (const std::optional<QString> den = spolecnyDen(dny.m_take, dny.m_nejede))
        return chybne(QStringLiteral("Den %1 stojí v doložce „jede také“ i v doložce „nejede“.").arg(*den));

    // The days the connection can run on are bounded when its base and its extra days are dated.
    const QList<Usek> &zaklad = dny.m_jen.isEmpty() ? dny.m_obdobi : dny.m_jen;
    // "nejede" can only remove days, so it does not widen the bounds. With "jede jen" the period
    // is ignored and the listed days form the base. Without any dated base, nothing is bounded and
    // dalsiDen searches the full horizon.
    if (!zaklad.isEmpty() && vseDatovane(zaklad) && vseDatovane(dny.m_take)) {
        const QList<Usek> vse = seradit(zaklad + dny.m_take);
        // The merged dated list is sorted by start, so its first range begins on the earliest day.
        dny.m_prvni = vse.first().od;
        for (const Usek &u : vse)
            dny.m_posledni = std::max(dny.m_posledni, u.po);
    }
    return dny;
}

std::optional<QString> DnyProvozu::kanonicky(const QString &text)
{
    // Reading the text and writing it back turns, for example, "jede od 12.12.2026 do 11.12.2027"
    // into "jede 12.12.2026–11.12.2027".
    const std::optional<DnyProvozu> dny = zTextu(text);
    if (!dny)
        return std::nullopt;
    return dny->text();
}

DnyProvozu DnyProvozu::zeSloupce(const QString &text)
{
    // The default value has no marks and no clauses, so its denne() is true.
    return zTextu(text).value_or(DnyProvozu{});
}

QString DnyProvozu::platneZnacky()
{
    return QStringLiteral("Dny provozu se zapisují značkami oddělenými mezerou nebo čárkou: X nebo \u2692 "
                          "(pracovní dny), 1 až 7 nebo \u2460 až \u2466 (pondělí až neděle, také rozsah jako 1-5), "
                          "\u2020 nebo + (neděle a svátky). Prázdné pole: spoj jede denně. Za značkami mohou "
                          "následovat doložky oddělené středníkem: jede od 12.12.2026 do 11.12.2027, "
                          "jede také 28.12.2026, nejede 24.12.2026\u201326.12.2026, jede jen 2.1.2027 "
                          "(den bez roku, např. 24.12., platí každý rok).");
}

bool DnyProvozu::denne() const
{
    // "X, 6, +" also covers every day, but it is not reported as daily, so jedeV goes through
    // znackyV for it.
    const bool znackyDenne = (m_dnyTydne & kVsechnyDny) == kVsechnyDny || (m_dnyTydne == 0 && !m_pracovni && !m_svatky);
    return znackyDenne && !maKlauzule();
}

bool DnyProvozu::maKlauzule() const
{
    return !m_obdobi.isEmpty() || !m_take.isEmpty() || !m_nejede.isEmpty() || !m_jen.isEmpty();
}

bool DnyProvozu::znackyV(int denTydne, bool svatek) const
{
    if ((m_dnyTydne & kVsechnyDny) == kVsechnyDny || (m_dnyTydne == 0 && !m_pracovni && !m_svatky))
        return true;
    // A weekday bit holds on public holidays as well. For example, "3" holds on a Wednesday
    // holiday, while "X" alone does not.
    if (m_dnyTydne & (1u << denTydne))
        return true;
    if (m_pracovni && denTydne <= 5 && !svatek)
        return true;
    // "+" holds on every Sunday and on a public holiday of any weekday.
    return m_svatky && (denTydne == 7 || svatek);
}

bool DnyProvozu::jedeV(QDate den) const
{
    // Returning here skips the public-holiday lookup for daily connections.
    if (denne())
        return true;
    // With "jede jen", only the listed days count and the marks are ignored. Otherwise the marks
    // must hold and, when there are periods, the day must lie in one.
    const bool zaklad = m_jen.isEmpty() ? znackyV(den.dayOfWeek(), jeStatniSvatek(den)) &&
                                              (m_obdobi.isEmpty() || obsahuje(m_obdobi, den))
                                        : obsahuje(m_jen, den);
    // Extra days are added first, and "nejede" then wins over both.
    return (zaklad || obsahuje(m_take, den)) && !obsahuje(m_nejede, den);
}

QDate DnyProvozu::dalsiDen(QDate od) const
{
    QDate konec = od.addDays(kHorizont);
    if (m_posledni.isValid())
        konec = std::min(konec, m_posledni);
    // This walks day by day, at most kHorizont + 1 days. For example, with m_posledni 11.12.2027
    // and od 1.1.2027, the search stops at 11.12.2027. When m_posledni lies before od the loop
    // does not run and the result is an invalid date.
    for (QDate d = m_prvni.isValid() ? std::max(od, m_prvni) : od; d <= konec; d = d.addDays(1)) {
        if (jedeV(d))
            return d;
    }
    return {};
}

QString DnyProvozu::textZnacek(quint8 dnyTydne, bool pracovni, bool svatky)
{
    QStringList casti;
    if (pracovni)
        casti << QStringLiteral("X");
    // Runs of set weekday bits become ranges. For example, bits 1, 2, 3 and 5 give "1-3, 5". The
    // parts come in the order "X", weekdays, "+".
    for (int d = 1; d <= 7; ++d) {
        if (!(dnyTydne & (1u << d)))
            continue;
        int po = d;
        while (po < 7 && (dnyTydne & (1u << (po + 1))))
            ++po;
        casti << (po > d ? QStringLiteral("%1-%2").arg(d).arg(po) : QString::number(d));
        d = po;
    }
    if (svatky)
        casti << QStringLiteral("+");
    return casti.join(QStringLiteral(", "));
}

QString DnyProvozu::textUseku(QList<Usek> useky)
{
    // Sorts and joins the ranges first, so overlapping input is written once in the compact form.
    return textSeznamu(seradit(std::move(useky)), false);
}

// The clauses that name days: "jede také …", "nejede …", "jede jen …".
QStringList DnyProvozu::vyjimky(bool mezery) const
{
    QStringList casti;
    // The exceptions come in a fixed order: "jede také", "nejede", "jede jen".
    if (!m_take.isEmpty())
        casti << QStringLiteral("jede také ") + textSeznamu(m_take, mezery);
    if (!m_nejede.isEmpty())
        casti << QStringLiteral("nejede ") + textSeznamu(m_nejede, mezery);
    if (!m_jen.isEmpty())
        casti << QStringLiteral("jede jen ") + textSeznamu(m_jen, mezery);
    return casti;
}

QString DnyProvozu::text() const
{
    QStringList casti;
    if (!m_znacky.isEmpty())
        casti << m_znacky;
    if (!m_obdobi.isEmpty())
        casti << QStringLiteral("jede ") + textSeznamu(m_obdobi, false);
    // Marks, the period and the exceptions are joined by "; ".
    return (casti + vyjimky(false)).join(QStringLiteral("; "));
}

QString DnyProvozu::popis() const
{
    if (denne())
        return QString();
    QStringList casti;
    if (m_pracovni)
        casti << QStringLiteral("v pracovní dny");
    static const char16_t *const dny[] = {u"v pondělí", u"v úterý",  u"ve středu", u"ve čtvrtek",
                                          u"v pátek",   u"v sobotu", u"v neděli"};
    int d = 1;
    constexpr quint8 pondeliAzPatek = 0x3E; // bits 1 to 5
    // When Monday to Friday are all marked but not the whole week, they are said at once and the
    // loop resumes at Saturday. For example, "1-5, 7, +" gives "od pondělí do pátku, v neděli a ve
    // svátky".
    if ((m_dnyTydne & pondeliAzPatek) == pondeliAzPatek && (m_dnyTydne & kVsechnyDny) != kVsechnyDny) {
        casti << QStringLiteral("od pondělí do pátku");
        d = 6;
    }
    // When all seven weekdays are marked, neither the single days nor the holidays are said.
    for (; d <= 7 && (m_dnyTydne & kVsechnyDny) != kVsechnyDny; ++d) {
        // Sunday is said once, with the holidays, when both are marked.
        if ((m_dnyTydne & (1u << d)) && !(d == 7 && m_svatky))
            casti << QString::fromUtf16(dny[d - 1]);
    }
    if (m_svatky && (m_dnyTydne & kVsechnyDny) != kVsechnyDny)
        casti << QStringLiteral("v neděli a ve svátky");
    QString veta = casti.join(QStringLiteral(", "));
    // A period is said after the marks: "v pracovní dny od 12. 12. 2026 do 11. 12. 2027".
    QStringList obdobi;
    for (const Usek &u : m_obdobi) {
        obdobi << (u.od == u.po ? textDne(u.od, u.kazdyRok, true)
                                : QStringLiteral("od %1 do %2")
                                      .arg(textDne(u.od, u.kazdyRok, true), textDne(u.po, u.kazdyRok, true)));
    }
    if (!obdobi.isEmpty())
        veta += (veta.isEmpty() ? QString() : QStringLiteral(" ")) + obdobi.join(QStringLiteral(", "));
    QStringList vety;
    // The "jede" sentence is written only when marks or a period give it words. The exceptions are
    // appended after it.
    if (!veta.isEmpty())
        vety << QStringLiteral("jede ") + veta;
    QString vysledek = (vety + vyjimky(true)).join(QStringLiteral(", "));
    // Capitalises the first letter, for example "jede v pracovní dny" becomes "Jede v pracovní
    // dny".
    vysledek[0] = vysledek[0].toUpper();
    return vysledek;
}
