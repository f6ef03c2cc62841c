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

std::optional<DnyProvozu> DnyProvozu::zeZnacek(const QString &text)
{
    DnyProvozu dny;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (jeOddelovac(text[i])) {
            ++i;
            continue;
        }
        qsizetype konec = i;
        while (konec < n && !jeOddelovac(text[konec]))
            ++konec;
        QString znacka = text.mid(i, konec - i);
        i = konec;
        // The hammers may come with the variation selector that asks for the emoji or text form.
        if (znacka.size() == 2 && (znacka[1] == QChar(0xFE0E) || znacka[1] == QChar(0xFE0F)))
            znacka.chop(1);
        if (znacka == u"X" || znacka == QStringView(u"\u2692")) {
            dny.m_pracovni = true;
        } else if (znacka == u"+" || znacka == QStringView(u"\u2020")) {
            dny.m_svatky = true;
        } else if (znacka.size() == 1 && cisliceDne(znacka[0])) {
            dny.m_dnyTydne |= quint8(1u << cisliceDne(znacka[0]));
        } else if (znacka.size() == 3 && (znacka[1] == u'-' || znacka[1] == QChar(0x2013))) {
            const int od = cisliceDne(znacka[0]);
            const int po = cisliceDne(znacka[2]);
            if (!od || !po || od > po)
                return std::nullopt;
            for (int d = od; d <= po; ++d)
                dny.m_dnyTydne |= quint8(1u << d);
        } else {
            return std::nullopt;
        }
    }
    return dny;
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
