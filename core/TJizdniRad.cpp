// The timetable in memory: time texts, the order of the rows, and the edits of the main
// window's edit mode, each reporting to the window through the signals of TJizdniRad.
#include "TJizdniRad.h"

#include "DnyProvozu.h"
#include "SloupecZnacek.h"

#include <algorithm>
#include <limits>

namespace {

const QString duplikat = QStringLiteral("Tento spoj již existuje.");

[[noreturn]] void chybaPrevodu(const QString &dil)
{
    throw Chyba(QStringLiteral("''%1'' is not a valid integer value").arg(dil));
}

int hexCislice(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

TJizdniRad::TJizdniRad(QObject *parent) : QObject(parent) {}

QString TJizdniRad::text_casu(int hodiny, int minuty)
{
    return QString::asprintf("%.2d:%.2d", hodiny, minuty);
}

int TJizdniRad::prevest_cislo(const QString &dil)
{
    qsizetype i = 0;
    const qsizetype n = dil.size();
    while (i < n && (dil[i] == u' ' || dil[i] == u'\t'))
        ++i;
    bool zaporne = false;
    if (i < n && (dil[i] == u'-' || dil[i] == u'+')) {
        zaporne = dil[i] == u'-';
        ++i;
    }
    int zaklad = 10;
    if (i < n && (dil[i] == u'$' || dil[i] == u'x' || dil[i] == u'X')) {
        zaklad = 16;
        ++i;
    } else if (i + 1 < n && dil[i] == u'0' && (dil[i + 1] == u'x' || dil[i + 1] == u'X')) {
        zaklad = 16;
        i += 2;
    }
    if (i >= n)
        chybaPrevodu(dil);
    // The magnitude may reach 2^31 only for a negative number.
    const qint64 mez = qint64(std::numeric_limits<int>::max()) + (zaporne ? 1 : 0);
    qint64 hodnota = 0;
    for (; i < n; ++i) {
        const int c = hexCislice(dil[i]);
        if (c < 0 || c >= zaklad)
            chybaPrevodu(dil);
        hodnota = hodnota * zaklad + c;
        if (hodnota > mez)
            chybaPrevodu(dil);
    }
    return int(zaporne ? -hodnota : hodnota);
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
            (!znacky || znackySpoje(s).trimmed() == *znacky))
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

void TJizdniRad::pridat_spoj(int dh, int dm, int ah, int am, const QString &znacky)
{
    const QString dny = znacky.trimmed();
    if (!DnyProvozu::zeZnacek(dny)) {
        emit zprava(DnyProvozu::platneZnacky());
        return;
    }
    if (existuje_prijezd(dh, dm))
        return;
    if (spoje.size() > 1 || !spoje.first().odjezd.isEmpty())
        spoje.append(TSpoj{});
    TSpoj &posledni = spoje.last();
    posledni.odjezd = text_casu(dh, dm);
    posledni.prijezd = text_casu(ah, am);
    nastavitZnacky(posledni, dny);
    // The placeholder may carry a note typed before there was a connection; a new one has none.
    posledni.poznamka.clear();
    seradit();
    if (spoje.size() > 10)
        emit zmensit();
    emit zmeneno();
    emit zadnySpoj(false);
    Vybrany(dh, dm);
    emit fokusNaOdjezd();
}

void TJizdniRad::zmenit_spoj(int dh, int dm, int ah, int am, const QString &znacky)
{
    const QString dny = znacky.trimmed();
    // A remark that a spreadsheet user wrote into column C stays when the row is changed.
    if (!DnyProvozu::zeZnacek(dny) && dny != znackySpoje(spoje[vybrany_radek]).trimmed()) {
        emit zprava(DnyProvozu::platneZnacky());
        return;
    }
    if (existuje(dh, dm, ah, am, dny))
        return;
    TSpoj &vybrany = spoje[vybrany_radek];
    vybrany.odjezd = text_casu(dh, dm);
    vybrany.prijezd = text_casu(ah, am);
    nastavitZnacky(vybrany, dny);
    seradit();
    emit zmeneno();
    emit zadnySpoj(false);
    Vybrany(dh, dm);
}

void TJizdniRad::odebrat_spoj()
{
    if (spoje.size() < 2) {
        TSpoj &jediny = spoje.first();
        jediny.odjezd.clear();
        jediny.prijezd.clear();
        jediny.poznamka.clear();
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
    static_cast<ObsahRadu &>(*this) = std::move(obsah);
    // The old index may lie beyond the new rows: put it in range before anyone reads it.
    const int stary = vybrany_radek;
    vybrany_radek = 0;
    if (stary != 0)
        emit vyberZmenen(0);
    emit obsahZmenen();
}
