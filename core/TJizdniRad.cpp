// The timetable in memory: time texts, the order of the rows, and the edits of the main
// window's edit mode, each reporting to the window through the signals of TJizdniRad.
#include "TJizdniRad.h"

#include "DnyProvozu.h"
#include "SloupecZnacek.h"

#include <algorithm>

namespace {

const QString duplikat = QStringLiteral("Tento spoj již existuje.");

// The number written by the ASCII digits of text from i on, at least `od` and at most `do_`
// of them; i moves past them. Nothing when there are fewer.
std::optional<int> cislo(QStringView text, qsizetype &i, int od, int do_)
{
    int hodnota = 0;
    int cislic = 0;
    while (i < text.size() && cislic < do_ && text[i] >= u'0' && text[i] <= u'9') {
        hodnota = hodnota * 10 + (text[i++].unicode() - u'0');
        ++cislic;
    }
    return cislic >= od ? std::optional<int>(hodnota) : std::nullopt;
}

} // namespace

TJizdniRad::TJizdniRad(QObject *parent) : QObject(parent) {}

QString TJizdniRad::text_casu(int hodiny, int minuty)
{
    // By hand for the usual two digits each: a load makes one for each of up to 131,070
    // cells, and printf's formatting would be most of its time.
    if (hodiny < 0 || hodiny > 99 || minuty < 0 || minuty > 99)
        return QString::asprintf("%.2d:%.2d", hodiny, minuty);
    const char16_t znaky[] = {char16_t(u'0' + hodiny / 10), char16_t(u'0' + hodiny % 10), u':',
                              char16_t(u'0' + minuty / 10), char16_t(u'0' + minuty % 10)};
    return QString(reinterpret_cast<const QChar *>(znaky), 5);
}

bool TJizdniRad::jeTextCasu(QStringView text)
{
    auto cislice = [&](int i) { return text[i] >= u'0' && text[i] <= u'9'; };
    return text.size() == 5 && cislice(0) && cislice(1) && text[2] == u':' && cislice(3) && cislice(4) &&
           (text[0] < u'2' || (text[0] == u'2' && text[1] <= u'3')) && text[3] <= u'5';
}

std::optional<std::pair<int, int>> TJizdniRad::precist_cas(const QString &text)
{
    // Blanks around, a no-break space of a web page among them.
    const QStringView t = QStringView(text).trimmed();
    qsizetype i = 0;
    const std::optional<int> h = cislo(t, i, 1, 2);
    if (!h || i >= t.size() || (t[i] != u':' && t[i] != u'.'))
        return std::nullopt;
    const QChar oddelovac = t[i++];
    const std::optional<int> m = cislo(t, i, 2, 2);
    if (!m)
        return std::nullopt;
    // Seconds, with the same separator: a departure is a whole minute.
    if (i < t.size() && t[i] == oddelovac) {
        const std::optional<int> s = cislo(t, ++i, 2, 2);
        if (!s || *s > 59)
            return std::nullopt;
    }
    int hodin = *h;
    // The twelve-hour clock of an English system's long time form.
    const QStringView zbytek = t.mid(i).trimmed();
    if (!zbytek.isEmpty()) {
        const bool dopoledne = zbytek.compare(u"AM", Qt::CaseInsensitive) == 0;
        if ((!dopoledne && zbytek.compare(u"PM", Qt::CaseInsensitive) != 0) || hodin < 1 || hodin > 12)
            return std::nullopt;
        hodin = hodin % 12 + (dopoledne ? 0 : 12);
    }
    if (hodin > 23 || *m > 59)
        return std::nullopt;
    return std::pair{hodin, *m};
}

bool TJizdniRad::citelny(const TSpoj &spoj)
{
    if (spoj.odjezd.isEmpty() && spoj.prijezd.isEmpty())
        return true;
    return precist_cas(spoj.odjezd) && precist_cas(spoj.prijezd);
}

bool TJizdniRad::ma_spoje() const
{
    return !spoje.first().odjezd.isEmpty();
}

bool TJizdniRad::existuje_prijezd(int dh, int dm)
{
    if (!ma_spoje())
        return false;
    bool nalezen = false;
    for (qsizetype i = 0; i < spoje.size(); ++i) {
        const QString odjezd = spoje[i].odjezd;
        if (hodiny(odjezd) == dh && minuty(odjezd) == dm)
            nalezen = true;
    }
    if (nalezen)
        emit zprava(duplikat);
    return nalezen;
}

bool TJizdniRad::existuje(int dh, int dm, int ah, int am, const std::optional<QString> &znacky)
{
    if (!ma_spoje())
        return false;
    bool nalezen = false;
    for (qsizetype i = 0; i < spoje.size(); ++i) {
        const TSpoj s = spoje[i];
        if (hodiny(s.odjezd) == dh && minuty(s.odjezd) == dm && hodiny(s.prijezd) == ah && minuty(s.prijezd) == am &&
            (!znacky || DnyProvozu::kanonicky(znackySpoje(s)).value_or(znackySpoje(s).trimmed()) == *znacky))
            nalezen = true;
    }
    if (nalezen)
        emit zprava(duplikat);
    return nalezen;
}

void TJizdniRad::Vybrany(int dh, int dm)
{
    // No early stop: among rows sharing the departure the last one wins.
    for (qsizetype i = 0; i < spoje.size(); ++i) {
        const QString odjezd = spoje[i].odjezd;
        if (hodiny(odjezd) == dh && minuty(odjezd) == dm)
            nastavVybrany(int(i));
    }
}

void TJizdniRad::pridat_spoj(int dh, int dm, int ah, int am, const QString &znacky, const QString &poznamka)
{
    QString chyba;
    const std::optional<DnyProvozu> precteno = DnyProvozu::zTextu(znacky, &chyba);
    if (!precteno) {
        emit zprava(chyba);
        return;
    }
    const QString dny = precteno->text();
    if (existuje_prijezd(dh, dm))
        return;
    if (spoje.size() > 1 || !spoje.first().odjezd.isEmpty())
        spoje.append(TSpoj{});
    TSpoj &posledni = spoje.last();
    posledni.odjezd = text_casu(dh, dm);
    posledni.prijezd = text_casu(ah, am);
    nastavitZnacky(posledni, dny);
    // The placeholder may carry a note of its own; the new row has the one typed with it.
    posledni.poznamka = poznamka;
    seradit();
    if (spoje.size() > 10)
        emit zmensit();
    emit zmeneno();
    emit zadnySpoj(false);
    Vybrany(dh, dm);
    emit fokusNaOdjezd();
}

void TJizdniRad::zmenit_spoj(int dh, int dm, int ah, int am, const QString &znacky,
                             const std::optional<QString> &poznamka)
{
    // A remark that a spreadsheet user wrote into column C stays when the row is changed.
    QString chyba;
    const std::optional<DnyProvozu> precteno = DnyProvozu::zTextu(znacky, &chyba);
    if (!precteno && znacky.trimmed() != znackySpoje(spoje[vybrany_radek]).trimmed()) {
        emit zprava(chyba);
        return;
    }
    const QString dny = precteno ? precteno->text() : znacky.trimmed();
    TSpoj novy = spoje[vybrany_radek];
    if (dh >= 0)
        novy.odjezd = text_casu(dh, dm);
    if (ah >= 0)
        novy.prijezd = text_casu(ah, am);
    nastavitZnacky(novy, dny);
    if (poznamka)
        novy.poznamka = *poznamka;
    // The row itself is no duplicate of what it becomes, unless it stays as it is.
    const TSpoj &puvodni = spoje[vybrany_radek];
    const auto odjezd = cist_cas(novy.odjezd);
    const auto prijezd = cist_cas(novy.prijezd);
    for (qsizetype i = 0; i < spoje.size() && ma_spoje(); ++i) {
        const TSpoj &s = spoje[i];
        if (i != vybrany_radek && cist_cas(s.odjezd) == odjezd && cist_cas(s.prijezd) == prijezd &&
            DnyProvozu::kanonicky(znackySpoje(s)).value_or(znackySpoje(s).trimmed()) == dny) {
            emit zprava(duplikat);
            return;
        }
    }
    if (novy == puvodni) {
        emit zprava(duplikat);
        return;
    }
    spoje[vybrany_radek] = novy;
    seradit();
    emit zmeneno();
    emit zadnySpoj(false);
    if (odjezd.first >= 0)
        Vybrany(odjezd.first, odjezd.second);
    else
        nastavVybrany(int(spoje.indexOf(novy)));
}

void TJizdniRad::odebrat_spoj()
{
    if (spoje.size() < 2) {
        // The placeholder it becomes holds nothing of the removed connection: no marks, no
        // further columns, no format of the row it was read from.
        spoje.first() = TSpoj{};
        emit obsahZmenen();
        emit zadnySpoj(true);
    } else {
        spoje.removeAt(vybrany_radek);
        if (vybrany_radek >= spoje.size())
            nastavVybrany(int(spoje.size()) - 1);
        emit obsahZmenen();
    }
    if (spoje.size() <= 10)
        emit zvetsit();
    emit zmeneno();
}

void TJizdniRad::nastavit_odkud(const QString &text)
{
    if (odkud == text)
        return;
    odkud = text;
    emit obsahZmenen();
}

void TJizdniRad::nastavit_kam(const QString &text)
{
    if (kam == text)
        return;
    kam = text;
    emit obsahZmenen();
}

void TJizdniRad::nastavit_poznamku(const QString &text)
{
    QString &poznamka = spoje[vybrany_radek].poznamka;
    if (poznamka == text)
        return;
    poznamka = text;
    emit obsahZmenen();
}

QString TJizdniRad::poznamka(int i) const
{
    return i >= 0 && i < spoje.size() ? spoje[i].poznamka : QString();
}

void TJizdniRad::vymazat()
{
    static_cast<ObsahRadu &>(*this) = ObsahRadu{};
    nastavVybrany(0);
    emit obsahZmenen();
}

void TJizdniRad::sjednotitDny()
{
    bool zmena = false;
    for (TSpoj &spoj : spoje) {
        const QString text = znackySpoje(spoj);
        const std::optional<QString> kanonicke = DnyProvozu::kanonicky(text);
        if (kanonicke && *kanonicke != text) {
            nastavitZnackySpoje(spoj, *kanonicke);
            zmena = true;
        }
    }
    if (zmena)
        emit obsahZmenen();
}

void TJizdniRad::nastavitZnacky(TSpoj &spoj, const QString &znacky)
{
    if (znackySpoje(spoj).trimmed() == znacky)
        return;
    nastavitZnackySpoje(spoj, znacky);
    // The marks are the table's third column.
    if (!znacky.isEmpty())
        sloupcu = std::max(sloupcu, 3);
}

bool TJizdniRad::kontrola()
{
    if (!odkud.isEmpty() && !kam.isEmpty() && ma_spoje())
        return true;
    emit zprava(QStringLiteral("Je třeba vyplnit odkud, kam a spoje."));
    return false;
}

void TJizdniRad::seradit()
{
    std::stable_sort(spoje.begin(), spoje.end(), [](const TSpoj &a, const TSpoj &b) {
        const int o = QString::compare(a.odjezd, b.odjezd, Qt::CaseSensitive);
        if (o != 0)
            return o < 0;
        return QString::compare(a.prijezd, b.prijezd, Qt::CaseSensitive) < 0;
    });
    emit obsahZmenen();
}

void TJizdniRad::nastavVybrany(int radek)
{
    radek = std::clamp(radek, 0, int(spoje.size()) - 1);
    if (radek == vybrany_radek)
        return;
    vybrany_radek = radek;
    emit vyberZmenen(radek);
}

void TJizdniRad::nahradit(ObsahRadu obsah)
{
    if (obsah.spoje.isEmpty())
        obsah.spoje.append(TSpoj{});
    // A timetable typed in a spreadsheet holds its times as their author wrote them; here and
    // in the next save they are time texts, which sort and compare as times.
    QList<int> necitelne;
    for (qsizetype i = 0; i < obsah.spoje.size(); ++i) {
        TSpoj &s = obsah.spoje[i];
        bool citelne = true;
        for (QString *cas : {&s.odjezd, &s.prijezd}) {
            if (jeTextCasu(*cas))
                continue; // already a time text, as the workbook reader gives every time cell
            if (const auto hm = precist_cas(*cas))
                *cas = text_casu(hm->first, hm->second);
            else
                citelne = false;
        }
        if (!citelne && !(s.odjezd.isEmpty() && s.prijezd.isEmpty()))
            necitelne.append(int(i));
    }
    static_cast<ObsahRadu &>(*this) = std::move(obsah);
    // The old index may lie beyond the new rows: put it in range before anyone reads it.
    const int stary = vybrany_radek;
    vybrany_radek = 0;
    if (stary != 0)
        emit vyberZmenen(0);
    emit obsahZmenen();
    emit casyNelzePrecist(necitelne);
}
