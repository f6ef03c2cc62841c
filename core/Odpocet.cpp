// The once-a-second tick: the countdown to the target train, the alert moment, and the
// advance to the next train after each departure.
//
// The tick's timer is not aligned to the clock's seconds, so a tick may land on any second
// or be late. A moment (the alert, or the departure that moves the target on) is therefore
// taken as reached when the tick crosses it, not only when a snapshot hits it exactly.
#include "Odpocet.h"

#include "SloupecZnacek.h"
#include "Svatky.h"

#include <algorithm>

namespace {

constexpr int sekundDne = 24 * 3600;
// Two snapshots further apart than this were not consecutive seconds of a running clock
// (a suspend, a clock set forward): nothing in between is replayed.
constexpr int nejdelsiMezera = 60;
// After a moment has fired, it does not fire again for this many ticks, so a clock set
// back a little cannot repeat an alert.
constexpr int tikuBezOpakovani = 120;

int sekundy(int h, int m, int s)
{
    return h * 3600 + m * 60 + s;
}

// Whether the tick at `ted` (seconds of the day) reached hh:mm:00. Times read from a
// workbook may be out of range (25:99); such a moment is never reached.
bool dosazeno(int h, int m, int ted, std::optional<int> predchozi)
{
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    const int okamzik = sekundy(h, m, 0);
    if (ted == okamzik)
        return true;
    if (!predchozi)
        return false;
    const int mezera = (ted - *predchozi + sekundDne) % sekundDne;
    if (mezera == 0 || mezera > nejdelsiMezera)
        return false;
    const int doOkamziku = (okamzik - *predchozi + sekundDne) % sekundDne;
    return doOkamziku > 0 && doOkamziku <= mezera;
}

// The days after today that the target search looks through: every mark holds on one of them.
constexpr int kDnuDopredu = 8;

// The same crossing rule on dates: a departure or alert moment is reached by the tick that
// lands on it or by one that follows its predecessor by at most a minute and passes it.
bool dosazeno(const QDateTime &okamzik, const QDateTime &ted, const std::optional<QDateTime> &predchozi)
{
    if (ted == okamzik)
        return true;
    if (!predchozi)
        return false;
    const qint64 mezera = predchozi->secsTo(ted);
    return mezera > 0 && mezera <= nejdelsiMezera && *predchozi < okamzik && okamzik <= ted;
}

// The departure h:m on a date, in local time; invalid for a time out of range. A departure
// in the hour skipped when summer time starts is taken as late as the skipped hour is long,
// as the clock shows it that night.
QDateTime okamzikOdjezdu(QDate den, int h, int m)
{
    const QTime cas(h, m);
    if (!cas.isValid())
        return {};
    const QDateTime odjezd(den, cas);
    return odjezd.isValid() ? odjezd : QDateTime::fromSecsSinceEpoch(odjezd.toSecsSinceEpoch());
}

// The first departure at h:m later than `po` on a day the train runs, within the days looked at.
QDateTime dalsiOdjezd(int h, int m, const DnyProvozu &dny, const QDateTime &po)
{
    for (int d = 0; d <= kDnuDopredu; ++d) {
        const QDate den = po.date().addDays(d);
        if (!dny.jedeV(den))
            continue;
        const QDateTime odjezd = okamzikOdjezdu(den, h, m);
        if (odjezd.isValid() && odjezd > po)
            return odjezd;
    }
    return {};
}

QDateTime naCeleMinuty(QDateTime t)
{
    return t.addSecs(-t.time().second());
}

} // namespace

Odpocet::Odpocet(TJizdniRad &jizdni_rad, QObject *parent)
    : QObject(parent), okamzik([] { return QDateTime::currentDateTime(); }), m_rad(jizdni_rad)
{
    connect(&m_rad, &TJizdniRad::zadnySpoj, this, [this](bool zadny) { zadny_spoj = zadny; });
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
    m_podleDnu = false;
    for (const TSpoj &s : std::as_const(m_rad.spoje)) {
        dny.append(DnyProvozu::zeSloupce(znackySpoje(s)));
        m_podleDnu = m_podleDnu || !dny.last().denne();
    }

    if (m_naPristi && m_podleDnu) {
        vybratPodleDnu(dny);
    } else if (m_naPristi) {
        // Tomorrow's first train: the first row whose departure can be read.
        const auto prvni = std::find_if(m_rad.spoje.cbegin(), m_rad.spoje.cend(),
                                        [](const TSpoj &s) { return TJizdniRad::precist_cas(s.odjezd).has_value(); });
        int radek = prvni == m_rad.spoje.cend() ? 0 : int(prvni - m_rad.spoje.cbegin());
        cil_hodiny = TJizdniRad::hodiny(m_rad.spoje[radek].odjezd);
        cil_minuty = TJizdniRad::minuty(m_rad.spoje[radek].odjezd);
        for (qsizetype i = 0; i < m_rad.spoje.size(); ++i) {
            const QString odjezd = m_rad.spoje[i].odjezd;
            const int h = TJizdniRad::hodiny(odjezd);
            const int m = TJizdniRad::minuty(odjezd);
            if (h > ted_hodiny || (h == ted_hodiny && m > ted_minuty)) {
                cil_hodiny = h;
                cil_minuty = m;
                radek = int(i);
                break;
            }
        }
        m_rad.nastavVybrany(radek);
    } else {
        const QString odjezd = m_rad.spoje[m_rad.vybrany_radek].odjezd;
        cil_hodiny = TJizdniRad::hodiny(odjezd);
        cil_minuty = TJizdniRad::minuty(odjezd);
        if (m_podleDnu) {
            m_cilDny = dny[m_rad.vybrany_radek];
            m_cilOkamzik = dalsiOdjezd(cil_hodiny, cil_minuty, m_cilDny, tedProVyber());
        }
    }

    emit poznamkovePole(m_rad.poznamka(m_rad.vybrany_radek));
    emit poleZnacek(znackySpoje(m_rad.spoje[m_rad.vybrany_radek]));
}

// Next-train mode by the days: today and then each following day, the first row in table
// order that runs on that day and leaves later than now (the current minute is not later).
void Odpocet::vybratPodleDnu(const QList<DnyProvozu> &dny)
{
    const QDateTime ted = tedProVyber();
    for (int d = 0; d <= kDnuDopredu; ++d) {
        const QDate den = ted.date().addDays(d);
        const int denTydne = den.dayOfWeek();
        const bool svatek = jeStatniSvatek(den);
        for (qsizetype i = 0; i < m_rad.spoje.size(); ++i) {
            if (!dny[i].jedeV(denTydne, svatek))
                continue;
            const QString odjezd = m_rad.spoje[i].odjezd;
            const int h = TJizdniRad::hodiny(odjezd);
            const int m = TJizdniRad::minuty(odjezd);
            const QDateTime kdy = okamzikOdjezdu(den, h, m);
            if (kdy.isValid() && kdy > ted) {
                cil_hodiny = h;
                cil_minuty = m;
                m_cilOkamzik = kdy;
                m_cilDny = dny[i];
                m_rad.nastavVybrany(int(i));
                return;
            }
        }
    }
    // No train within the days looked at: nothing to count down to.
    m_cilOkamzik = QDateTime();
    m_rad.nastavVybrany(0);
}

int Odpocet::Odpocet_h(int hodiny, int minuty) const
{
    int zaklad;
    if (ted_hodiny < hodiny || (ted_hodiny == hodiny && ted_minuty < minuty))
        zaklad = hodiny - ted_hodiny;
    else
        zaklad = hodiny + 24 - ted_hodiny;
    return ted_minuty >= minuty ? zaklad - 1 : zaklad;
}

int Odpocet::Odpocet_m(int minuty) const
{
    return ted_minuty < minuty ? minuty - ted_minuty : minuty - ted_minuty + 60;
}

QDateTime Odpocet::snimek() const
{
    // One reading of the clock gives both the date and the time, so a tick at midnight cannot
    // pair one day's date with the other day's time.
    QDateTime ted = okamzik();
    if (hodiny)
        ted = QDateTime(ted.date(), hodiny());
    return ted.addMSecs(-ted.time().msec());
}

// Now, for a choice of the target: the latest tick's snapshot, not a fresh reading of the
// clock, and to the minute, since a train that leaves in the current minute is not later.
QDateTime Odpocet::tedProVyber() const
{
    return naCeleMinuty(m_tedOkamzik.isValid() ? m_tedOkamzik : snimek());
}

QTime Odpocet::casDne() const
{
    return hodiny ? hodiny() : okamzik().time();
}

void Odpocet::Obnoveni_casu()
{
    const QDateTime okamzikTiku = snimek();
    const QTime cas = okamzikTiku.time();
    ted_hodiny = quint16(cas.hour());
    ted_minuty = quint16(cas.minute());
    ted_sekundy = quint16(cas.second());

    const int ted = sekundy(ted_hodiny, ted_minuty, ted_sekundy);
    const std::optional<int> predchozi = m_predchoziSnimek;
    m_predchoziSnimek = ted;
    m_tikuOdUpozorneni = std::min(m_tikuOdUpozorneni + 1, tikuBezOpakovani);
    m_tikuOdPosunu = std::min(m_tikuOdPosunu + 1, tikuBezOpakovani);
    const bool zmenaDne = okamzikTiku.date() != m_tedOkamzik.date();
    m_predchoziOkamzik = m_tedOkamzik.isValid() ? std::optional<QDateTime>(m_tedOkamzik) : std::nullopt;
    m_tedOkamzik = okamzikTiku;
    if (zmenaDne)
        emit novyDen(okamzikTiku.date());

    if (m_podleDnu) {
        tikPodleDnu(m_predchoziOkamzik);
        return;
    }

    zbyva_sekundy = ted_sekundy != 0 ? 60 - ted_sekundy : 0;
    zbyva_minuty = Odpocet_m(cil_minuty);
    zbyva_hodiny = Odpocet_h(cil_hodiny, cil_minuty);
    if (ted_sekundy != 0)
        zbyva_minuty -= 1;

    if (zadnyCil()) {
        emit stavovyRadek(QString());
        emit napovedaIkony(QStringLiteral("Žádný spoj"));
        return;
    }

    emit stavovyRadek(stavovyText());

    nastav_upozorneni();
    const int upozorneni = sekundy(upoz_hodiny, upoz_minuty, 0);
    if (dosazeno(upoz_hodiny, upoz_minuty, ted, predchozi) &&
        !(m_posledniUpozorneni == upozorneni && m_tikuOdUpozorneni < tikuBezOpakovani)) {
        m_posledniUpozorneni = upozorneni;
        m_tikuOdUpozorneni = 0;
        emit spustit_upozorneni();
    }

    if (m_naPristi) {
        const int odjezd = sekundy(cil_hodiny, cil_minuty, 0);
        if (dosazeno(cil_hodiny, cil_minuty, ted, predchozi) &&
            !(m_posledniPosun == odjezd && m_tikuOdPosunu < tikuBezOpakovani)) {
            m_posledniPosun = odjezd;
            m_tikuOdPosunu = 0;
            Obnovit_upozorneni();
        }
    }

    emit napovedaIkony(textNapovedy());
}

void Odpocet::nastavitZbyva(qint64 sekund)
{
    if (sekund <= 0) {
        zbyva_hodiny = zbyva_minuty = zbyva_sekundy = 0;
        return;
    }
    zbyva_hodiny = qint32(sekund / 3600);
    zbyva_minuty = qint32(sekund % 3600 / 60);
    zbyva_sekundy = qint32(sekund % 60);
    // As by the time of day: a whole number of hours reads as the hour before and 60 minutes.
    if (zbyva_minuty == 0 && zbyva_sekundy == 0) {
        zbyva_hodiny -= 1;
        zbyva_minuty = 60;
    }
}

// The tick for a target on a date: the same steps as by the time of day, on real moments.
void Odpocet::tikPodleDnu(const std::optional<QDateTime> &predchozi)
{
    const QDateTime &ted = m_tedOkamzik;
    // A departure passed while no tick ran (the computer slept, the clock was set forward):
    // the train is gone, so the target is chosen again before anything is shown.
    if (!zadny_spoj && m_cilOkamzik.isValid() && ted > m_cilOkamzik && !dosazeno(m_cilOkamzik, ted, predchozi)) {
        if (m_naPristi)
            Obnovit_upozorneni();
        else
            m_cilOkamzik = dalsiOdjezd(cil_hodiny, cil_minuty, m_cilDny, naCeleMinuty(ted));
    }

    if (zadnyCil()) {
        zbyva_hodiny = zbyva_minuty = zbyva_sekundy = 0;
        emit stavovyRadek(QString());
        emit napovedaIkony(QStringLiteral("Žádný spoj"));
        return;
    }

    nastavitZbyva(ted.secsTo(m_cilOkamzik));
    emit stavovyRadek(stavovyText());

    const QDateTime upozorneni = m_cilOkamzik.addSecs(-60 * qint64(predstih));
    upoz_hodiny = upozorneni.time().hour();
    upoz_minuty = upozorneni.time().minute();
    if (dosazeno(upozorneni, ted, predchozi) && upozorneni != m_posledniUpozorneniOkamzik) {
        m_posledniUpozorneniOkamzik = upozorneni;
        emit spustit_upozorneni();
    }

    if (dosazeno(m_cilOkamzik, ted, predchozi)) {
        if (m_naPristi)
            Obnovit_upozorneni();
        else
            m_cilOkamzik = dalsiOdjezd(cil_hodiny, cil_minuty, m_cilDny, m_cilOkamzik);
    }

    emit napovedaIkony(textNapovedy());
}

bool Odpocet::zadnyCil() const
{
    // A departure that cannot be read is no moment to count down to.
    return zadny_spoj || (m_podleDnu ? !m_cilOkamzik.isValid() : cil_hodiny < 0);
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

void Odpocet::nastav_upozorneni()
{
    upoz_hodiny = cil_hodiny;
    upoz_minuty = cil_minuty - predstih;
    if (upoz_minuty < 0) {
        upoz_hodiny -= 1;
        upoz_minuty += 60;
    }
    if (upoz_hodiny < 0)
        upoz_hodiny = 23;
}

QString Odpocet::stavovyText() const
{
    if (zadnyCil())
        return QString();
    return (m_naPristi ? QStringLiteral("Příští ") : QStringLiteral("Vybraný ")) + QStringLiteral("vlak jede za ") +
           QString::number(zbyva_hodiny) + QStringLiteral("h ") + QString::number(zbyva_minuty) + QStringLiteral("m ") +
           QString::number(zbyva_sekundy) + QStringLiteral("s");
}

QString Odpocet::textNapovedy() const
{
    if (zadnyCil())
        return QStringLiteral("Žádný spoj");
    return QStringLiteral("Vlak jede za") + QChar(13) + QString::number(zbyva_hodiny) + QStringLiteral("h ") +
           QString::number(zbyva_minuty) + QStringLiteral("m ") + QString::number(zbyva_sekundy) + QStringLiteral("s");
}
