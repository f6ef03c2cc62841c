// The once-a-second tick: the countdown to the target train, the alert moment, and the
// advance to the next train after each departure.
//
// The tick's timer is not aligned to the clock's seconds, so a tick may land on any second
// or be late. A moment (the alert, or the departure that moves the target on) is therefore
// taken as reached when the tick crosses it, not only when a snapshot hits it exactly.
#include "Odpocet.h"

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

} // namespace

Odpocet::Odpocet(TJizdniRad &jizdni_rad, QObject *parent)
    : QObject(parent), hodiny([] { return QTime::currentTime(); }), m_rad(jizdni_rad)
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

    if (m_naPristi) {
        const QString prvni = m_rad.spoje.first().odjezd;
        cil_hodiny = TJizdniRad::hodiny(prvni);
        cil_minuty = TJizdniRad::minuty(prvni);
        int radek = 0;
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
    }

    emit poznamkovePole(m_rad.poznamka(m_rad.vybrany_radek));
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

void Odpocet::Obnoveni_casu()
{
    const QTime cas = hodiny();
    ted_hodiny = quint16(cas.hour());
    ted_minuty = quint16(cas.minute());
    ted_sekundy = quint16(cas.second());

    const int ted = sekundy(ted_hodiny, ted_minuty, ted_sekundy);
    const std::optional<int> predchozi = m_predchoziSnimek;
    m_predchoziSnimek = ted;
    m_tikuOdUpozorneni = std::min(m_tikuOdUpozorneni + 1, tikuBezOpakovani);
    m_tikuOdPosunu = std::min(m_tikuOdPosunu + 1, tikuBezOpakovani);

    zbyva_sekundy = ted_sekundy != 0 ? 60 - ted_sekundy : 0;
    zbyva_minuty = Odpocet_m(cil_minuty);
    zbyva_hodiny = Odpocet_h(cil_hodiny, cil_minuty);
    if (ted_sekundy != 0)
        zbyva_minuty -= 1;

    if (zadny_spoj) {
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
    if (zadny_spoj)
        return QString();
    return (m_naPristi ? QStringLiteral("Příští ") : QStringLiteral("Vybraný ")) + QStringLiteral("vlak jede za ") +
           QString::number(zbyva_hodiny) + QStringLiteral("h ") + QString::number(zbyva_minuty) + QStringLiteral("m ") +
           QString::number(zbyva_sekundy) + QStringLiteral("s");
}

QString Odpocet::textNapovedy() const
{
    if (zadny_spoj)
        return QStringLiteral("Žádný spoj");
    return QStringLiteral("Vlak jede za") + QChar(13) + QString::number(zbyva_hodiny) + QStringLiteral("h ") +
           QString::number(zbyva_minuty) + QStringLiteral("m ") + QString::number(zbyva_sekundy) + QStringLiteral("s");
}
