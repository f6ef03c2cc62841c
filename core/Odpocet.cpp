// The once-a-second tick: the countdown to the target train, the alert before it, and the
// choice of the target.
//
// A tick may come late, the computer may sleep and the clock may be set either way, so nothing
// here waits for a particular second: each tick compares its one reading of the clock with the
// target's departure and its alert moment, both real moments on a date.
#include "Odpocet.h"

#include "SloupecZnacek.h"
#include "Svatky.h"

namespace {

// How long an announced departure is remembered, in running time: as long as a clock set wrong
// by days (a week and a day) could still bring it back inside its alert time.
constexpr qint64 kPametUpozorneniMs = qint64(9) * 24 * 3600 * 1000;

// The departure h:m on a date, in local time; invalid for a time out of range. A departure in
// the hour skipped when summer time starts is taken as late as the skipped hour is long, as the
// clock shows it that night; one in the hour that comes twice when it ends leaves the first time.
QDateTime okamzikOdjezdu(QDate den, int h, int m)
{
    const QTime cas(h, m);
    if (!cas.isValid())
        return {};
    const QDateTime odjezd(den, cas);
    if (!odjezd.isValid())
        return QDateTime::fromSecsSinceEpoch(odjezd.toSecsSinceEpoch());
    const QDateTime poprve = odjezd.addSecs(-3600);
    return poprve.date() == den && poprve.time() == cas ? poprve : odjezd;
}

// The first departure at h:m later than `po` on a day the train runs; invalid when it runs on
// no day ahead. Only the day of `po` can hold a departure that has already left.
QDateTime dalsiOdjezd(int h, int m, const DnyProvozu &dny, const QDateTime &po)
{
    QDate den = po.date();
    for (int pokus = 0; pokus < 2; ++pokus) {
        den = dny.dalsiDen(den);
        if (!den.isValid())
            return {};
        const QDateTime odjezd = okamzikOdjezdu(den, h, m);
        if (!odjezd.isValid())
            return {};
        if (odjezd > po)
            return odjezd;
        den = den.addDays(1);
    }
    return {};
}

} // namespace

Odpocet::Odpocet(TJizdniRad &jizdni_rad, QObject *parent)
    : QObject(parent), okamzik([] { return QDateTime::currentDateTime(); }), m_rad(jizdni_rad)
{
    connect(&m_rad, &TJizdniRad::zadnySpoj, this, [this](bool zadny) { zadny_spoj = zadny; });
    m_beh.start();
}

void Odpocet::nastavitRad(const QString &nazev)
{
    if (nazev.isEmpty())
        m_upozornene.removeIf([](const auto &u) { return u.key().first.isEmpty(); });
    m_nazevRadu = nazev;
}

void Odpocet::prejmenovatRad(const QString &novy)
{
    if (novy == m_nazevRadu)
        return;
    QList<std::pair<QPair<QString, qint64>, qint64>> prevzate;
    for (auto u = m_upozornene.cbegin(); u != m_upozornene.cend(); ++u)
        if (u.key().first == m_nazevRadu)
            prevzate.append({{novy, u.key().second}, u.value()});
    for (const auto &[klic, kdy] : std::as_const(prevzate))
        m_upozornene.insert(klic, kdy);
    m_nazevRadu = novy;
}

void Odpocet::nastavNaPristiVlak(bool zaskrtnuto)
{
    if (zaskrtnuto == m_naPristi)
        return;
    m_naPristi = zaskrtnuto;
    emit naPristiVlakZmenen(zaskrtnuto);
    CheckBox1Click();
}

void Odpocet::CheckBox1Click()
{
    if (m_rad.ma_spoje())
        Obnovit_upozorneni();
}

void Odpocet::Obnovit_upozorneni()
{
    // Copies: a receiver of the field signals may edit the timetable.
    const TSpoj vybrany = m_rad.spoje[m_rad.vybrany_radek];
    emit casovePole(1, TJizdniRad::hodiny(vybrany.odjezd));
    emit casovePole(2, TJizdniRad::minuty(vybrany.odjezd));
    emit casovePole(3, TJizdniRad::hodiny(vybrany.prijezd));
    emit casovePole(4, TJizdniRad::minuty(vybrany.prijezd));

    // Each row's days, read once for this choice.
    QList<DnyProvozu> dny;
    dny.reserve(m_rad.spoje.size());
    for (const TSpoj &s : std::as_const(m_rad.spoje))
        dny.append(DnyProvozu::zeSloupce(znackySpoje(s)));

    if (m_naPristi) {
        vybratPristi(dny);
    } else {
        const QString odjezd = m_rad.spoje[m_rad.vybrany_radek].odjezd;
        cil_hodiny = TJizdniRad::hodiny(odjezd);
        cil_minuty = TJizdniRad::minuty(odjezd);
        m_cilDny = dny[m_rad.vybrany_radek];
        m_cil = dalsiOdjezd(cil_hodiny, cil_minuty, m_cilDny, tedProVyber());
        m_zadnyVlak = !m_cilDny.dalsiDen(tedProVyber().date()).isValid();
    }

    emit poznamkovePole(m_rad.poznamka(m_rad.vybrany_radek));
    emit poleZnacek(znackySpoje(m_rad.spoje[m_rad.vybrany_radek]));
}

// Next-train mode: the earliest departure later than now among the rows that run, today and
// then each following day; of rows leaving at the same moment, the first in table order.
void Odpocet::vybratPristi(const QList<DnyProvozu> &dny)
{
    const QDateTime ted = tedProVyber();
    // Until a row is found, a time that does not convert leaves no target behind it.
    m_cil = QDateTime();
    m_zadnyVlak = true;
    qsizetype radek = -1;
    QDateTime nejdriv;
    for (qsizetype i = 0; i < m_rad.spoje.size(); ++i) {
        // A row that runs on no day ahead is passed over before its time is converted.
        const QDate den = dny[i].dalsiDen(ted.date());
        if (!den.isValid())
            continue;
        m_zadnyVlak = false;
        if (radek >= 0 && den > nejdriv.date())
            continue;
        const QString odjezd = m_rad.spoje[i].odjezd;
        const QDateTime kdy = dalsiOdjezd(TJizdniRad::hodiny(odjezd), TJizdniRad::minuty(odjezd), dny[i], ted);
        if (kdy.isValid() && (radek < 0 || kdy < nejdriv)) {
            radek = i;
            nejdriv = kdy;
        }
    }
    if (radek >= 0) {
        const QString odjezd = m_rad.spoje[radek].odjezd;
        cil_hodiny = TJizdniRad::hodiny(odjezd);
        cil_minuty = TJizdniRad::minuty(odjezd);
        m_cil = nejdriv;
        m_cilDny = dny[radek];
        m_rad.nastavVybrany(int(radek));
        return;
    }
    // No train runs on any day ahead: nothing to count down to.
    m_rad.nastavVybrany(0);
}

QDateTime Odpocet::snimek() const
{
    // One reading of the clock gives both the date and the time, so a tick at midnight cannot
    // pair one day's date with the other day's time.
    const QDateTime ted = okamzik();
    return ted.addMSecs(-ted.time().msec());
}

// Now, for a choice of the target: the latest tick's snapshot, not a fresh reading of the clock,
// so that the choice and the countdown of one tick agree.
QDateTime Odpocet::tedProVyber() const
{
    return m_tedOkamzik.isValid() ? m_tedOkamzik : snimek();
}

// The target chosen again from now, in the mode that is on. The old target is dropped first:
// a row whose time does not convert stops the choice once, not at every tick after it.
void Odpocet::vybratZnovu()
{
    if (!m_naPristi) {
        m_cil = dalsiOdjezd(cil_hodiny, cil_minuty, m_cilDny, m_tedOkamzik);
        m_zadnyVlak = !m_cilDny.dalsiDen(m_tedOkamzik.date()).isValid();
        return;
    }
    m_cil = QDateTime();
    if (m_rad.ma_spoje())
        Obnovit_upozorneni();
}

void Odpocet::Obnoveni_casu()
{
    const QDateTime ted = snimek();
    const QDateTime predchozi = m_tedOkamzik;
    const QTime cas = ted.time();
    ted_hodiny = quint16(cas.hour());
    ted_minuty = quint16(cas.minute());
    ted_sekundy = quint16(cas.second());
    m_tedOkamzik = ted;
    if (ted.date() != predchozi.date())
        emit novyDen(ted.date());

    if (zadny_spoj) {
        ukazatStav();
        return;
    }

    // The train has left, at this second or while no tick ran (the computer slept, the clock
    // was set forward), or the clock was set back, so an earlier train may come first: the
    // target is chosen again from now before anything is shown or announced.
    const bool odjel = m_cil.isValid() && ted >= m_cil;
    const bool zpet = predchozi.isValid() && ted < predchozi;
    // When no train ran any more, a new date may still bring one (the clock was set forward).
    const bool znovuZitra = m_zadnyVlak && !m_cil.isValid() && ted.date() != predchozi.date();
    if (odjel || zpet || znovuZitra)
        vybratZnovu();

    if (zadnyCil()) {
        ukazatStav();
        return;
    }

    nastavitZbyva(ted.secsTo(m_cil));
    emit stavovyRadek(stavovyText());

    // Due from the alert moment until the departure, so a tick that comes late, or the first
    // one after a sleep, still announces the train ahead; the trains missed meanwhile are not.
    const QDateTime upozorneni = m_cil.addSecs(-60 * qint64(predstih));
    upoz_hodiny = upozorneni.time().hour();
    upoz_minuty = upozorneni.time().minute();
    if (ted >= upozorneni && ted < m_cil && !m_upozornene.contains({m_nazevRadu, m_cil.toSecsSinceEpoch()})) {
        zapamatovatUpozorneni(m_cil);
        emit spustit_upozorneni(m_cil);
    }

    emit napovedaIkony(textNapovedy());
}

void Odpocet::ukazatStav()
{
    if (zadny_spoj) {
        zbyva_hodiny = zbyva_minuty = zbyva_sekundy = 0;
        emit stavovyRadek(QString());
        emit napovedaIkony(QStringLiteral("Žádný spoj"));
        return;
    }
    if (zadnyCil())
        zbyva_hodiny = zbyva_minuty = zbyva_sekundy = 0;
    else
        nastavitZbyva(tedProVyber().secsTo(m_cil));
    emit stavovyRadek(stavovyText());
    emit napovedaIkony(textNapovedy());
}

void Odpocet::zapamatovatUpozorneni(const QDateTime &odjezd)
{
    const qint64 ted = m_beh.elapsed();
    m_upozornene.removeIf([ted](const auto &u) { return ted - u.value() > kPametUpozorneniMs; });
    m_upozornene.insert({m_nazevRadu, odjezd.toSecsSinceEpoch()}, ted);
}

void Odpocet::nastavitZbyva(qint64 sekund)
{
    m_zbyvaSekund = sekund;
    if (sekund <= 0) {
        zbyva_hodiny = zbyva_minuty = zbyva_sekundy = 0;
        return;
    }
    zbyva_hodiny = qint32(sekund / 3600);
    zbyva_minuty = qint32(sekund % 3600 / 60);
    zbyva_sekundy = qint32(sekund % 60);
    // A whole number of hours reads as the hour before and 60 minutes, as the countdown always
    // has: "0h 60m 0s" an hour ahead.
    if (zbyva_minuty == 0 && zbyva_sekundy == 0) {
        zbyva_hodiny -= 1;
        zbyva_minuty = 60;
    }
}

bool Odpocet::zadnyCil() const
{
    return zadny_spoj || !m_cil.isValid();
}

bool Odpocet::zadnyVlak() const
{
    return !zadny_spoj && !m_cil.isValid() && m_zadnyVlak;
}

QString Odpocet::textZadnehoVlaku() const
{
    return m_naPristi ? QStringLiteral("Žádný spoj už nejede") : QStringLiteral("Vybraný spoj už nejede");
}

void Odpocet::vyber_vlaku()
{
    if (!m_rad.ma_spoje())
        return;
    if (m_naPristi)
        byl_pristi = true;
    nastavNaPristiVlak(false);
    Obnovit_upozorneni();
}

QString Odpocet::stavovyText() const
{
    if (zadnyVlak())
        return textZadnehoVlaku();
    if (zadnyCil())
        return QString();
    const QString vlak = m_naPristi ? QStringLiteral("Příští vlak jede za ") : QStringLiteral("Vybraný vlak jede za ");
    // Days ahead read as days rather than a hundred and more hours; the seconds say nothing then.
    if (m_zbyvaSekund > 24 * 3600)
        return vlak + QStringLiteral("%1 d %2 h %3 m")
                          .arg(m_zbyvaSekund / 86400)
                          .arg(m_zbyvaSekund % 86400 / 3600)
                          .arg(m_zbyvaSekund % 3600 / 60);
    return vlak + QString::number(zbyva_hodiny) + QStringLiteral("h ") + QString::number(zbyva_minuty) +
           QStringLiteral("m ") + QString::number(zbyva_sekundy) + QStringLiteral("s");
}

QString Odpocet::textNapovedy() const
{
    if (zadnyVlak())
        return textZadnehoVlaku();
    if (zadnyCil())
        return QStringLiteral("Žádný spoj");
    return QStringLiteral("Vlak jede za") + QChar(13) + QString::number(zbyva_hodiny) + QStringLiteral("h ") +
           QString::number(zbyva_minuty) + QStringLiteral("m ") + QString::number(zbyva_sekundy) + QStringLiteral("s");
}
