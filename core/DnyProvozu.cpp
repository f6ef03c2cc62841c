// The marks parser, the test of a day, and the days in words.
#include "DnyProvozu.h"

#include "Svatky.h"

#include <QStringList>

namespace {

constexpr quint8 kVsechnyDny = 0xFE; // bits 1 to 7

// A weekday digit, plain or encircled: 1 to 7, or 0 when the character is none.
int cisliceDne(QChar z)
{
    if (z >= u'1' && z <= u'7')
        return z.unicode() - u'0';
    if (z.unicode() >= 0x2460 && z.unicode() <= 0x2466) // ① to ⑦
        return z.unicode() - 0x2460 + 1;
    return 0;
}

bool jeOddelovac(QChar z)
{
    return z.isSpace() || z == u',';
}

} // namespace

namespace {

bool jePomlcka(QChar z)
{
    return z == u'-' || z == QChar(0x2013) || z == QChar(0x2014) || z == QChar(0x2212); // -, –, —, −
}

// The marks of a text, each in the form the program writes, or nothing when the text holds
// anything else. A range keeps its digits as typed, with "-" between them.
std::optional<QStringList> znacky(const QString &text)
{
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
        while (konec < n && !jeOddelovac(text[konec]) && !(konec > i && jePomlcka(text[konec])))
            ++konec;
        QString znacka = text.mid(i, konec - i);
        i = konec;
        // The hammers may come with the variation selector that asks for the emoji or text form.
        if (znacka.size() == 2 && (znacka[1] == QChar(0xFE0E) || znacka[1] == QChar(0xFE0F)))
            znacka.chop(1);
        if (znacka.size() == 1 && cisliceDne(znacka[0])) {
            // A day, or the start of a range whose dash may stand apart from its digits.
            const qsizetype zpet = i;
            preskocitMezery();
            if (i < n && jePomlcka(text[i])) {
                ++i;
                preskocitMezery();
                if (i >= n || !cisliceDne(text[i]) || (i + 1 < n && !jeOddelovac(text[i + 1])))
                    return std::nullopt;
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
            return std::nullopt;
        }
    }
    return vysledek;
}

} // namespace

std::optional<DnyProvozu> DnyProvozu::zeZnacek(const QString &text)
{
    const std::optional<QStringList> seznam = znacky(text);
    if (!seznam)
        return std::nullopt;
    DnyProvozu dny;
    for (const QString &znacka : *seznam) {
        if (znacka == u"X" || znacka == QStringView(u"\u2692")) {
            dny.m_pracovni = true;
        } else if (znacka == u"+" || znacka == QStringView(u"\u2020")) {
            dny.m_svatky = true;
        } else if (znacka.size() == 1) {
            dny.m_dnyTydne |= quint8(1u << cisliceDne(znacka[0]));
        } else {
            const int od = cisliceDne(znacka[0]);
            const int po = cisliceDne(znacka[2]);
            if (od > po)
                return std::nullopt;
            for (int d = od; d <= po; ++d)
                dny.m_dnyTydne |= quint8(1u << d);
        }
    }
    return dny;
}

std::optional<QString> DnyProvozu::kanonicky(const QString &text)
{
    if (!zeZnacek(text))
        return std::nullopt;
    return znacky(text)->join(QStringLiteral(", "));
}

DnyProvozu DnyProvozu::zeSloupce(const QString &text)
{
    return zeZnacek(text).value_or(DnyProvozu{});
}

QString DnyProvozu::platneZnacky()
{
    return QStringLiteral("Dny provozu se zapisují značkami oddělenými mezerou nebo čárkou: X nebo \u2692 "
                          "(pracovní dny), 1 až 7 nebo \u2460 až \u2466 (pondělí až neděle, také rozsah jako 1-5), "
                          "\u2020 nebo + (neděle a svátky). Prázdné pole: spoj jede denně.");
}

bool DnyProvozu::denne() const
{
    return (m_dnyTydne & kVsechnyDny) == kVsechnyDny || (m_dnyTydne == 0 && !m_pracovni && !m_svatky);
}

bool DnyProvozu::jedeV(int denTydne, bool svatek) const
{
    if (denne() || (m_dnyTydne & (1u << denTydne)))
        return true;
    if (m_pracovni && denTydne <= 5 && !svatek)
        return true;
    return m_svatky && (denTydne == 7 || svatek);
}

bool DnyProvozu::jedeV(QDate den) const
{
    return denne() || jedeV(den.dayOfWeek(), jeStatniSvatek(den));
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
    if ((m_dnyTydne & pondeliAzPatek) == pondeliAzPatek) {
        casti << QStringLiteral("od pondělí do pátku");
        d = 6;
    }
    for (; d <= 7; ++d) {
        // Sunday is said once, with the holidays, when both are marked.
        if ((m_dnyTydne & (1u << d)) && !(d == 7 && m_svatky))
            casti << QString::fromUtf16(dny[d - 1]);
    }
    if (m_svatky)
        casti << QStringLiteral("v neděli a ve svátky");
    return QStringLiteral("Jede ") + casti.join(QStringLiteral(", "));
}
