// Reading the sources once through the glance, parsing what may matter, then applying the
// rules for a pair of stations.
#include "ImportCzptt.h"

#include "NazevStanice.h"
#include "PrehledZpravy.h"
#include "TextZeDnu.h"
#include "ZdrojeZprav.h"

#include <QCollator>
#include <QLocale>
#include <QMap>

#include <algorithm>
#include <tuple>

// The message has three wordings: several passenger stations whose keys start with the query make
// it ambiguous and lists them; otherwise it reports an unknown station, adding the nearest names
// when there are any. The list is also kept in nejblizsi.
ChybaStanice::ChybaStanice(const QString &dotaz, const QStringList &blizke, bool nejednoznacna)
    : Chyba(nejednoznacna ? QStringLiteral("Stanice „%1“ není jednoznačná, může to být: %2.")
                                .arg(dotaz, blizke.join(QStringLiteral(", ")))
            : blizke.isEmpty() ? QStringLiteral("Stanici „%1“ zdroje neznají.").arg(dotaz)
                               : QStringLiteral("Stanici „%1“ zdroje neznají. Nejbližší názvy: %2.")
                                     .arg(dotaz, blizke.join(QStringLiteral(", ")))),
      nejblizsi(blizke)
{
}

ImportCzptt::ImportCzptt(QStringList zdroje, QList<QPair<QString, QString>> dvojice)
    : m_zdroje(std::move(zdroje)), m_dvojice(std::move(dvojice))
{
    // m_klice keeps each pair's two station keys at the pair's own index, so zprava compares a
    // point's key with the pair without building it again for every point.
    for (const auto &[a, b] : std::as_const(m_dvojice))
        m_klice.append({klicStanice(a), klicStanice(b)});
}

// Every message the sources yield goes through zprava in reading order. Without a callback the
// progress lambda returns true, so the walk never stops on its account; with one, it gets the
// bytes read so far and the total counted before the walk.
bool ImportCzptt::nacist(const std::function<bool(qint64, qint64)> &prubeh)
{
    ZdrojeZprav zdroje(m_zdroje);
    const qint64 celkem = zdroje.celkem();
    return zdroje.projit([this](const QString &nazev, const QByteArray &xml) { zprava(nazev, xml); },
                         [&](qint64 precteno) { return !prubeh || prubeh(precteno, celkem); });
}

void ImportCzptt::necitelna(const QString &nazev, const QString &duvod)
{
    // Every unreadable message is counted, but only the first one's name and reason are kept for
    // zpravaONecitelnych.
    if (m_necitelnych++ == 0)
        m_prvniNecitelna = nazev + QStringLiteral(" (") + duvod + QLatin1Char(')');
}

void ImportCzptt::zprava(const QString &nazev, const QByteArray &xml)
{
    PrehledZpravy p;
    if (!prehledZpravy(xml, p)) {
        necitelna(nazev, QStringLiteral("chybí identifikátor trasy (PA)"));
        return;
    }
    // Which pair's stations the message names, by code or by name.
    QList<QPair<bool, bool>> nalezeno(m_dvojice.size(), {false, false});
    bool obe = false;
    for (const PrehledZpravy::Bod &b : std::as_const(p.body)) {
        const QByteArray surovy = b.nazev.toByteArray();
        // m_klicNazvu maps a name's raw bytes to its key, so a station named in thousands of
        // messages is decoded and keyed once. The first time a key is seen, its spelling becomes
        // the station's display name.
        auto k = m_klicNazvu.find(surovy);
        if (k == m_klicNazvu.end()) {
            QString nazev = QString::fromUtf8(b.nazev);
            // The glance hands over the name as raw XML bytes, so entity references are turned
            // into characters before the key is made.
            if (nazev.contains(QLatin1Char('&')))
                nazev.replace(QLatin1String("&amp;"), QLatin1String("&"))
                    .replace(QLatin1String("&apos;"), QLatin1String("'"))
                    .replace(QLatin1String("&quot;"), QLatin1String("\""));
            k = m_klicNazvu.insert(surovy, klicStanice(nazev));
            Stanice &s = m_stanice[k.value()];
            if (s.nazev.isEmpty())
                s.nazev = nazev;
        }
        const QString kod = QString::fromLatin1(b.kod);
        // Only a point where passengers may board or alight marks its station as a passenger
        // station and records its code; m_kody then lets najit find the station by that code.
        if (b.cestujici) {
            Stanice &s = m_stanice[k.value()];
            s.cestujici = true;
            if (!kod.isEmpty() && !s.kody.contains(kod)) {
                s.kody.insert(kod);
                m_kody.insert(kod, k.value());
            }
        }
        for (qsizetype i = 0; i < m_dvojice.size(); ++i) {
            // A side of a pair matches by station key, or by the point's code equal to the text of
            // the pair as given, so a pair may name a station by its code.
            if (k.value() == m_klice[i].first || kod == m_dvojice[i].first)
                nalezeno[i].first = true;
            if (k.value() == m_klice[i].second || kod == m_dvojice[i].second)
                nalezeno[i].second = true;
            obe = obe || (nalezeno[i].first && nalezeno[i].second);
        }
    }

    Udalost u{p.vytvoreno, p.pa, p.zruseni, -1};
    // Only cancellations, detours and messages naming both stations of one pair are parsed in
    // full. Other messages still become events with zprava -1 when pairs are wanted, because in
    // spoje such an event replaces its path's earlier message.
    if (p.zruseni || p.objizdka || obe) {
        try {
            m_zpravy << precistZpravu(xml);
        } catch (const ChybaZpravy &e) {
            necitelna(nazev, e.duvod);
            return;
        }
        // The parsed message's path identifier and creation time replace those from the glance.
        u.zprava = int(m_zpravy.size() - 1);
        u.pa = m_zpravy.last().pa.toUtf8();
        u.vytvoreno = m_zpravy.last().vytvoreno.toUtf8();
    } else if (m_dvojice.isEmpty()) {
        return; // only the stations are wanted
    }
    m_udalosti << u;
}

QStringList ImportCzptt::stanice() const
{
    QStringList v;
    for (const Stanice &s : m_stanice)
        if (s.cestujici)
            v << s.nazev;
    QCollator c{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::sort(v.begin(), v.end(), c);
    return v;
}

const ImportCzptt::Stanice &ImportCzptt::najit(const QString &dotaz) const
{
    const QString kod = dotaz.trimmed();
    // The lookup order is an exact code after trimming, then a passenger station with the same
    // key. Anything else throws, so a return always names a passenger station. An empty key
    // matches no prefix.
    if (const auto k = m_kody.constFind(kod); k != m_kody.cend())
        return m_stanice.find(k.value()).value();
    const QString klic = klicStanice(dotaz);
    if (const auto s = m_stanice.constFind(klic); s != m_stanice.cend() && s->cestujici)
        return s.value();
    QStringList zacinajici, vsechny;
    for (const Stanice &s : m_stanice) {
        if (!s.cestujici)
            continue;
        vsechny << s.nazev;
        if (!klic.isEmpty() && klicStanice(s.nazev).startsWith(klic))
            zacinajici << s.nazev;
    }
    QCollator c{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::sort(zacinajici.begin(), zacinajici.end(), c);
    if (!zacinajici.isEmpty())
        throw ChybaStanice(dotaz, zacinajici.mid(0, 10), true);
    throw ChybaStanice(dotaz, nejblizsiNazvy(dotaz, vsechny), false);
}

VysledekImportu ImportCzptt::spoje(const QString &odkud, const QString &kam, QDate od, QDate doKdy) const
{
    const Stanice &a = najit(odkud);
    const Stanice &b = najit(kam);
    const auto je = [](const BodTrasy &bod, const Stanice &s) {
        return s.kody.contains(bod.kod) || klicStanice(bod.nazev) == klicStanice(s.nazev);
    };

    // Each path's message in force and the days taken from it.
    QList<int> poradi(m_udalosti.size());
    for (qsizetype i = 0; i < poradi.size(); ++i)
        poradi[i] = int(i);
    // Events are replayed in creation order; the stable sort keeps reading order for equal times.
    std::stable_sort(poradi.begin(), poradi.end(),
                     [&](int x, int y) { return m_udalosti[x].vytvoreno < m_udalosti[y].vytvoreno; });
    struct Stav {
        int zprava = -1;
        QSet<QDate> odebrane;
    };
    QHash<QByteArray, Stav> trasy;
    for (const int i : std::as_const(poradi)) {
        const Udalost &u = m_udalosti[i];
        // A cancellation always has a parsed message, because zprava parses every one. Its days
        // are added to the path's removed days without replacing the message in force.
        if (u.zruseni) {
            for (const QDate &d : m_zpravy[u.zprava].kalendar.dny())
                trasy[u.pa].odebrane.insert(d);
            continue;
        }
        // Any later event resets the path, clearing the days earlier cancellations removed. An
        // unparsed event leaves zprava at -1, so the path yields no rows.
        trasy[u.pa] = Stav{u.zprava, {}};
        // A detour takes its original calendar's days away from the original path.
        if (u.zprava >= 0 && m_zpravy[u.zprava].objizdka) {
            const ZpravaCzptt &z = m_zpravy[u.zprava];
            for (const QDate &d : z.puvodniKalendar.dny())
                trasy[z.puvodniPa.toUtf8()].odebrane.insert(d);
        }
    }

    // (departure, arrival, note) -> the days; the map keeps the rows in time order.
    QMap<std::tuple<int, int, QString>, QSet<QDate>> radky;
    for (const Stav &stav : std::as_const(trasy)) {
        if (stav.zprava < 0)
            continue;
        const ZpravaCzptt &z = m_zpravy[stav.zprava];
        if (z.druh != ZpravaCzptt::Druh::Trasa)
            continue;
        for (qsizetype i = 0; i < z.body.size(); ++i) {
            const BodTrasy &bodA = z.body[i];
            // For each point where one can board at A with a departure, the first later point
            // where one can alight at B with an arrival ends the row; a train passing A twice
            // gives a row for each boarding.
            if (!bodA.nastup || bodA.odjezd < 0 || !je(bodA, a))
                continue;
            qsizetype j = i + 1;
            while (j < z.body.size() && !(z.body[j].vystup && z.body[j].prijezd >= 0 && je(z.body[j], b)))
                ++j;
            if (j == z.body.size())
                continue;
            // The note is the category abbreviation, the train number and the train name, with the
            // replacement bus text after a comma when needed.
            QString poznamka = zkratkaKategorie(bodA.kategorie);
            if (!bodA.cislo.isEmpty())
                poznamka += (poznamka.isEmpty() ? QString() : QStringLiteral(" ")) + bodA.cislo;
            if (!z.nazevVlaku.isEmpty())
                poznamka += QLatin1Char(' ') + z.nazevVlaku;
            // A replacement bus on any section from A to B.
            bool bus = false;
            for (qsizetype k = i; k < j; ++k)
                bus = bus || z.body[k].nahradniBus;
            if (bus)
                poznamka += (poznamka.isEmpty() ? QString() : QStringLiteral(", ")) +
                            QStringLiteral("náhradní autobusová doprava");
            // Times are minutes from the start of the calendar day, and may pass midnight: 1530
            // gives posun 1 and a departure of 90, 01:30, on the day after each calendar day. The
            // arrival is only wrapped into the day.
            const int posun = bodA.odjezd / (24 * 60);
            // Paths with the same departure, arrival and note share one row, and their days merge.
            QSet<QDate> &dny = radky[{bodA.odjezd % (24 * 60), z.body[j].prijezd % (24 * 60), poznamka}];
            const QList<QDate> jede = z.kalendar.dny();
            for (const QDate &d : jede) {
                if (stav.odebrane.contains(d))
                    continue;
                const QDate odjezd = d.addDays(posun);
                // Each date is compared after the shift; an invalid bound does not limit it.
                if ((od.isValid() && odjezd < od) || (doKdy.isValid() && odjezd > doKdy))
                    continue;
                dny.insert(odjezd);
            }
        }
    }

    VysledekImportu v{a.nazev, b.nazev, {}};
    for (auto it = radky.cbegin(); it != radky.cend(); ++it) {
        // A row whose days were all removed or filtered out is dropped; if none remain the call
        // throws.
        if (it.value().isEmpty())
            continue;
        const auto &[odjezd, prijezd, poznamka] = it.key();
        SpojImportu s{TJizdniRad::text_casu(odjezd / 60, odjezd % 60),
                      TJizdniRad::text_casu(prijezd / 60, prijezd % 60), poznamka, it.value().values()};
        std::sort(s.dny.begin(), s.dny.end());
        v.spoje << s;
    }
    if (v.spoje.isEmpty())
        throw Chyba(QStringLiteral("Mezi stanicemi %1 a %2 nejede žádný přímý vlak.").arg(a.nazev, b.nazev));
    return v;
}

ObsahRadu obsahImportu(const VysledekImportu &v)
{
    ObsahRadu obsah;
    obsah.odkud = v.odkud;
    obsah.kam = v.kam;
    // The placeholder row is removed, and each connection carries its days in column 2 as text.
    obsah.spoje.clear();
    obsah.sloupcu = 3;
    for (const SpojImportu &s : v.spoje) {
        TSpoj t;
        t.odjezd = s.odjezd;
        t.prijezd = s.prijezd;
        t.poznamka = s.poznamka;
        t.dalsi.insert(2, textZeDnu(s.dny));
        obsah.spoje << t;
    }
    return obsah;
}

QString ImportCzptt::zpravaONecitelnych() const
{
    if (m_necitelnych == 0)
        return {};
    // Czech word form: zprávu for 1, zprávy for 2 to 4, zpráv from 5 on.
    const QString tvar = m_necitelnych == 1  ? QStringLiteral("zprávu")
                         : m_necitelnych < 5 ? QStringLiteral("zprávy")
                                             : QStringLiteral("zpráv");
    return QStringLiteral("%1 %2 nešlo přečíst, první: %3").arg(m_necitelnych).arg(tvar, m_prvniNecitelna);
}
