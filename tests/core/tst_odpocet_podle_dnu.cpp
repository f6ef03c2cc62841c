// The countdown on real dates: the target is a departure on a date, the countdown the real time
// left in Europe/Prague, and the alerts come only for trains on days they run; and the clock as
// a laptop lives it (sleeps, stalls, hands on the clock, summer time) with and without marks.
#include "Odpocet.h"
#include "SloupecZnacek.h"

#include <QtTest>

namespace {

QDateTime okamzik(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A timetable from rows written "06:40 X" (departure, then the marks), with a clock the test sets.
struct Stanoviste {
    TJizdniRad rad;
    Odpocet odpocet{rad};
    QDateTime ted;

    explicit Stanoviste(const QStringList &radky)
    {
        odpocet.okamzik = [this] { return ted; };
        ObsahRadu obsah;
        obsah.spoje.clear();
        for (const QString &r : radky) {
            TSpoj s;
            s.odjezd = r.left(5);
            s.prijezd = s.odjezd;
            nastavitZnackySpoje(s, r.mid(6));
            obsah.spoje.append(s);
        }
        rad.nahradit(obsah);
    }

    // What the loader does: a tick has run, the load clears the flag and chooses the target.
    void nacistV(const QDateTime &kdy)
    {
        ted = kdy;
        odpocet.Obnoveni_casu();
        odpocet.zadny_spoj = false;
        odpocet.Obnovit_upozorneni();
    }

    QString tik(const QDateTime &kdy)
    {
        ted = kdy;
        QString stav;
        auto spojeni = QObject::connect(&odpocet, &Odpocet::stavovyRadek, [&stav](const QString &t) { stav = t; });
        odpocet.Obnoveni_casu();
        QObject::disconnect(spojeni);
        return stav;
    }
};

const QStringList kCtrnactDni{"00:05 6", "03:05 +", "06:40 X", "07:15 1-5", "22:00 "};

} // namespace

class TstOdpocetPodleDnu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cil_data();
    void cil();
    void prekroceni_data();
    void prekroceni();
    void ctrnactDni_data();
    void ctrnactDni();
    void hodinyNotebooku_data();
    void hodinyNotebooku();
};

void TstOdpocetPodleDnu::initTestCase()
{
    // main() sets the zone before anything reads it; a machine without its data cannot run this.
    QVERIFY2(QDateTime(QDate(2027, 3, 27), QTime(23, 0)).secsTo(QDateTime(QDate(2027, 3, 28), QTime(3, 5))) ==
                 3 * 3600 + 5 * 60,
             "local time is not Central European time with its change to summer time");
}

void TstOdpocetPodleDnu::cil_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QString>("ted");
    QTest::addColumn<int>("vybrany"); // -1: next-train mode; else the row the user picks
    QTest::addColumn<QString>("stav");
    QTest::addColumn<int>("radek"); // the selected row afterwards
    // The tray hint's countdown where it differs from the status line's: more than a day
    // ahead the status line counts days, the hint keeps its hours.
    QTest::addColumn<QString>("hodinyNapovedy");

    const QStringList ranni{"06:40 X", "07:15 1-5", "09:00 6"};
    QTest::newRow("Saturday: the working-day trains are skipped")
        << ranni << "2027-03-27 06:00:30" << -1 << "Příští vlak jede za 2h 59m 30s" << 2 << "";
    QTest::newRow("working day: the first train")
        << ranni << "2027-03-25 06:00:30" << -1 << "Příští vlak jede za 0h 39m 30s" << 0 << "";
    QTest::newRow("Good Friday: no working-day train, the weekday digit runs")
        << ranni << "2027-03-26 06:00:30" << -1 << "Příští vlak jede za 1h 14m 30s" << 1 << "";
    QTest::newRow("Friday 23:50: 00:10 belongs to Saturday")
        << QStringList{"00:10 6", "12:00 X"} << "2027-04-02 23:50:00" << -1 << "Příští vlak jede za 0h 20m 0s" << 0
        << "";
    QTest::newRow("Thursday 23:50: the Saturday train is more than a day ahead")
        << QStringList{"00:10 6"} << "2027-04-01 23:50:00" << -1 << "Příští vlak jede za 1 d 0 h 20 m" << 0
        << "24h 20m 0s";
    QTest::newRow("Sunday train seen on Wednesday") << QStringList{"08:00 7"} << "2027-03-31 07:50:00" << -1
                                                    << "Příští vlak jede za 4 d 0 h 10 m" << 0 << "96h 10m 0s";
    QTest::newRow("the night summer time starts has 23 hours")
        << QStringList{"03:05 +"} << "2027-03-27 23:00:00" << -1 << "Příští vlak jede za 3h 5m 0s" << 0 << "";
    QTest::newRow("a departure in the skipped hour leaves as the clock shows it")
        << QStringList{"02:30 7"} << "2027-03-27 23:00:00" << -1 << "Příští vlak jede za 3h 30m 0s" << 0 << "";
    QTest::newRow("a remark in column C runs daily")
        << QStringList{"06:40 X", "07:00 jen v létě"} << "2027-03-27 06:00:30" << -1 << "Příští vlak jede za 0h 59m 30s"
        << 1 << "";
    QTest::newRow("a picked Saturday train, picked on Wednesday")
        << QStringList{"06:40 X", "09:00 6"} << "2027-03-31 08:50:00" << 1 << "Vybraný vlak jede za 3 d 0 h 10 m" << 1
        << "72h 10m 0s";
    QTest::newRow("no departure that can run: no connection")
        << QStringList{"25:99 6"} << "2027-03-31 08:50:00" << -1 << "" << 0 << "";

    // Clauses with dates, over the timetable year from 13 December 2026 to 11 December 2027.
    const QStringList vanoce{"06:40 1-5; nejede 24.12.2026\u20131.1.2027", "09:00 6, +"};
    QTest::newRow("23 December: the weekday train still runs")
        << vanoce << "2026-12-23 06:00:30" << -1 << "Příští vlak jede za 0h 39m 30s" << 0 << "";
    QTest::newRow("24 December: nejede stops even a weekday digit, the holiday train runs")
        << vanoce << "2026-12-24 06:00:30" << -1 << "Příští vlak jede za 2h 59m 30s" << 1 << "";
    QTest::newRow("the day after the period: no train runs any more")
        << QStringList{"06:40 jede 13.12.2026\u201311.12.2027", "07:10 X; jede 13.12.2026\u201311.12.2027"}
        << "2027-12-12 06:00:00" << -1 << "Žádný spoj už nejede" << 0 << "";
    QTest::newRow("the last evening of a period: the next period's first train")
        << QStringList{"06:40 jede 13.12.2026\u201311.12.2027", "07:10 jede od 12.12.2027 do 9.12.2028"}
        << "2027-12-11 23:00:00" << -1 << "Příští vlak jede za 8h 10m 0s" << 1 << "";
    QTest::newRow("the day before the period starts")
        << QStringList{"06:40 jede od 13.12.2026 do 11.12.2027"} << "2026-12-12 06:00:00" << -1
        << "Příští vlak jede za 1 d 0 h 40 m" << 0 << "24h 40m 0s";
    QTest::newRow("a period a year ahead counts to its first train")
        << QStringList{"06:40 X; jede 13.12.2027\u20139.12.2028"} << "2026-12-12 06:40:00" << -1
        << "Příští vlak jede za 366 d 0 h 0 m" << 0 << "8783h 60m 0s";
    QTest::newRow("jede také on a Sunday") << QStringList{"06:40 X; jede také 27.12.2026", "10:00 6"}
                                           << "2026-12-27 06:00:00" << -1 << "Příští vlak jede za 0h 40m 0s" << 0 << "";
    QTest::newRow("Good Friday: a weekday digit runs, the working days do not")
        << QStringList{"06:40 X; jede 13.12.2026\u201311.12.2027", "07:15 1-5; nejede 29.3.2027"}
        << "2027-03-26 06:00:30" << -1 << "Příští vlak jede za 1h 14m 30s" << 1 << "";
    QTest::newRow("Easter Monday: nejede, and the working-day train on Tuesday")
        << QStringList{"06:40 X; jede 13.12.2026\u201311.12.2027", "07:15 1-5; nejede 29.3.2027"}
        << "2027-03-29 06:00:30" << -1 << "Příští vlak jede za 1 d 0 h 39 m" << 0 << "24h 39m 30s";
    QTest::newRow("the night summer time starts, under a period")
        << QStringList{"03:05 +; jede 13.12.2026\u201311.12.2027"} << "2027-03-27 23:00:00" << -1
        << "Příští vlak jede za 3h 5m 0s" << 0 << "";
    QTest::newRow("the night summer time ends has 25 hours")
        << QStringList{"03:05 7; nejede 24.10.2027"} << "2027-10-30 23:00:00" << -1 << "Příští vlak jede za 5h 5m 0s"
        << 0 << "";
    QTest::newRow("a picked train whose period has ended")
        << QStringList{"06:40 jede 13.12.2026\u201311.12.2027", "07:10 "} << "2027-12-20 06:00:00" << 0
        << "Vybraný spoj už nejede" << 0 << "";
}

void TstOdpocetPodleDnu::cil()
{
    QFETCH(QStringList, radky);
    QFETCH(QString, ted);
    QFETCH(int, vybrany);
    QFETCH(QString, stav);
    QFETCH(int, radek);
    QFETCH(QString, hodinyNapovedy);

    Stanoviste s(radky);
    s.nacistV(okamzik(ted));
    if (vybrany >= 0) {
        s.rad.nastavVybrany(vybrany);
        s.odpocet.vyber_vlaku();
    }
    QSignalSpy napoveda(&s.odpocet, &Odpocet::napovedaIkony);
    QCOMPARE(s.tik(okamzik(ted)), stav);
    QCOMPARE(s.rad.vybrany_radek, radek);
    const QString zbyva =
        hodinyNapovedy.isEmpty() ? stav.mid(stav.indexOf(QStringLiteral(" za ")) + 4) : hodinyNapovedy;
    if (stav.endsWith(QStringLiteral("už nejede")))
        QCOMPARE(napoveda.last().at(0).toString(), stav);
    else
        QCOMPARE(napoveda.last().at(0).toString(),
                 stav.isEmpty() ? QStringLiteral("Žádný spoj") : QStringLiteral("Vlak jede za\r") + zbyva);
}

void TstOdpocetPodleDnu::prekroceni_data()
{
    QTest::addColumn<QStringList>("tiky"); // times of day on Thursday 25 March 2027
    QTest::addColumn<QStringList>("upozorneni");
    QTest::addColumn<QString>("stav"); // the status line of the last tick

    QTest::newRow("a late tick crosses the alert; the clock set back over it again repeats nothing")
        << QStringList{"07:49:58", "07:50:03", "07:49:40", "07:50:05"}
        << QStringList{"07:50:03 Příští vlak jede za 0h 9m 57s"} << "Příští vlak jede za 0h 9m 55s";
    QTest::newRow("a gap of more than a minute over the alert: announced late")
        << QStringList{"07:49:30", "07:50:45"} << QStringList{"07:50:45 Příští vlak jede za 0h 9m 15s"}
        << "Příští vlak jede za 0h 9m 15s";
    // Good Friday and Easter Monday have no working-day train; the summer time comes between.
    // The first tick, late in the alert time, announces the train still ahead.
    QTest::newRow("a late tick crosses the departure: on to Tuesday")
        << QStringList{"07:59:58", "08:00:04", "08:00:05"} << QStringList{"07:59:58 Příští vlak jede za 0h 0m 2s"}
        << "Příští vlak jede za 4 d 22 h 59 m";
    QTest::newRow("the computer slept over the departure: chosen again at the next tick")
        << QStringList{"07:59:00", "09:30:00"} << QStringList{"07:59:00 Příští vlak jede za 0h 1m 0s"}
        << "Příští vlak jede za 4 d 21 h 30 m";
}

// Late ticks, for a working-day train at 08:00 with lead time 10.
void TstOdpocetPodleDnu::prekroceni()
{
    QFETCH(QStringList, tiky);
    QFETCH(QStringList, upozorneni);
    QFETCH(QString, stav);

    Stanoviste s({QStringLiteral("08:00 X")});
    s.nacistV(okamzik(QStringLiteral("2027-03-25 07:00:00")));
    QStringList udalosti;
    QString posledni;
    connect(&s.odpocet, &Odpocet::stavovyRadek, this, [&posledni](const QString &t) { posledni = t; });
    connect(&s.odpocet, &Odpocet::spustit_upozorneni, this,
            [&] { udalosti << s.ted.toString(QStringLiteral("HH:mm:ss")) + u' ' + posledni; });
    for (const QString &t : tiky)
        s.tik(okamzik(QStringLiteral("2027-03-25 ") + t));
    QCOMPARE(udalosti, upozorneni);
    QCOMPARE(posledni, stav);
}

void TstOdpocetPodleDnu::ctrnactDni_data()
{
    QTest::addColumn<int>("vybrany"); // -1: next-train mode
    QTest::addColumn<QStringList>("upozorneni");

    // Worked out by hand from the timetable and the calendar, lead time 10 minutes. Fri 26
    // March is Good Friday, Sun 28 Easter Sunday, when the clocks go from 02:00 to 03:00, Mon 29
    // Easter Monday. The 03:05 train that Sunday is called at 01:55, ten real minutes before it.
    QTest::newRow("next train") << -1
                                << QStringList{
                                       // Wed 24, Thu 25: working days.
                                       "2027-03-24 06:30",
                                       "2027-03-24 07:05",
                                       "2027-03-24 21:50",
                                       "2027-03-25 06:30",
                                       "2027-03-25 07:05",
                                       "2027-03-25 21:50",
                                       // Good Friday: the holiday train, no working-day train, the Saturday
                                       // 00:05 train the evening before.
                                       "2027-03-26 02:55",
                                       "2027-03-26 07:05",
                                       "2027-03-26 21:50",
                                       "2027-03-26 23:55",
                                       "2027-03-27 21:50",
                                       // Easter Sunday across the change to summer time.
                                       "2027-03-28 01:55",
                                       "2027-03-28 21:50",
                                       // Easter Monday.
                                       "2027-03-29 02:55",
                                       "2027-03-29 07:05",
                                       "2027-03-29 21:50",
                                       "2027-03-30 06:30",
                                       "2027-03-30 07:05",
                                       "2027-03-30 21:50",
                                       "2027-03-31 06:30",
                                       "2027-03-31 07:05",
                                       "2027-03-31 21:50",
                                       "2027-04-01 06:30",
                                       "2027-04-01 07:05",
                                       "2027-04-01 21:50",
                                       "2027-04-02 06:30",
                                       "2027-04-02 07:05",
                                       "2027-04-02 21:50",
                                       "2027-04-02 23:55",
                                       "2027-04-03 21:50",
                                       "2027-04-04 02:55",
                                       "2027-04-04 21:50",
                                       "2027-04-05 06:30",
                                       "2027-04-05 07:05",
                                       "2027-04-05 21:50",
                                       "2027-04-06 06:30",
                                       "2027-04-06 07:05",
                                       "2027-04-06 21:50",
                                   };
    QTest::newRow("the picked Saturday train") << 0 << QStringList{"2027-03-26 23:55", "2027-04-02 23:55"};
}

// A fortnight of ticks every ten seconds of real time, from Wednesday 24 March 2027 00:00 to
// Wednesday 7 April: the alerts come at the hand-worked moments, each with the countdown at
// ten minutes, and at no other moment.
void TstOdpocetPodleDnu::ctrnactDni()
{
    QFETCH(int, vybrany);
    QFETCH(QStringList, upozorneni);

    Stanoviste s(kCtrnactDni);
    const QDateTime zacatek = okamzik(QStringLiteral("2027-03-24 00:00:00"));
    s.nacistV(zacatek);
    if (vybrany >= 0) {
        s.rad.nastavVybrany(vybrany);
        s.odpocet.vyber_vlaku();
    }
    const QString mod = vybrany >= 0 ? QStringLiteral("Vybraný") : QStringLiteral("Příští");

    QStringList udalosti;
    QString stav;
    connect(&s.odpocet, &Odpocet::stavovyRadek, this, [&stav](const QString &t) { stav = t; });
    connect(&s.odpocet, &Odpocet::spustit_upozorneni, this,
            [&] { udalosti << s.ted.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + u' ' + stav; });
    const qint64 konec = okamzik(QStringLiteral("2027-04-07 00:00:00")).toSecsSinceEpoch();
    for (qint64 t = zacatek.toSecsSinceEpoch() + 10; t < konec; t += 10) {
        s.ted = QDateTime::fromSecsSinceEpoch(t);
        s.odpocet.Obnoveni_casu();
    }

    QStringList ocekavane;
    for (const QString &u : upozorneni)
        ocekavane << u + u' ' + mod + QStringLiteral(" vlak jede za 0h 10m 0s");
    QCOMPARE(udalosti, ocekavane);
}

// A script of the clock: "do MOMENT KROK" ticks every KROK seconds of real time until MOMENT;
// "skok MOMENT" or "skok ±N[smhd]" sets the clock there (a suspend, a stall, a hand on the
// clock) and ticks once. Each alert is listed with its moment, the UTC offset and the countdown
// of the status line; each jump, marked "skok", with the countdown after it, to show which train
// it counts to. Every status line in between is that of next-train mode.
void TstOdpocetPodleDnu::hodinyNotebooku_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<int>("predstih");
    QTest::addColumn<QString>("zacatek");
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QStringList>("udalosti");

    // Mon 10 to Mon 24 May 2027, no public holiday in it.
    const QStringList dvaTydny{
        "do 2027-05-10 07:15:00 10",
        "skok +2h", // the lid closed and opened again: the 09:20 train is announced at once
        "do 2027-05-10 20:00:00 10",
        "skok +3d",
        "do 2027-05-14 07:12:00 10",
        "skok -10m", // after the 07:20 train's alert: it is not given again
        "do 2027-05-14 07:30:00 10",
        "skok 2027-05-14 09:17:30", // woken 2.5 minutes before a train
        "do 2027-05-14 17:49:20 10",
        "skok +90s", // a stall over the alert moment
        "do 2027-05-15 10:00:00 10",
        "skok -1d", // the alerts already given stay given
        "do 2027-05-17 08:00:00 10",
        "skok +3d",
        "do 2027-05-24 08:00:00 10",
    };
    QTest::newRow("a fortnight, without marks")
        << QStringList{"07:20 ", "09:20 ", "09:50 ", "18:00 "} << 10 << "2027-05-10 06:00:00" << dvaTydny
        << QStringList{
               // Monday.
               "2027-05-10 07:10:00+02 0h 10m 0s",
               "2027-05-10 09:15:00+02 0h 5m 0s",
               "2027-05-10 09:15:00+02 skok 0h 5m 0s",
               "2027-05-10 09:40:00+02 0h 10m 0s",
               "2027-05-10 17:50:00+02 0h 10m 0s",
               // Thursday evening to Friday 07:20.
               "2027-05-13 20:00:00+02 skok 11h 20m 0s",
               "2027-05-14 07:10:00+02 0h 10m 0s",
               "2027-05-14 07:02:00+02 skok 0h 18m 0s",
               "2027-05-14 09:17:30+02 0h 2m 30s",
               "2027-05-14 09:17:30+02 skok 0h 2m 30s",
               "2027-05-14 09:40:00+02 0h 10m 0s",
               "2027-05-14 17:50:50+02 0h 9m 10s",
               "2027-05-14 17:50:50+02 skok 0h 9m 10s",
               // Saturday morning, then back to Friday 10:00: only the Saturday 18:00 is new.
               "2027-05-15 07:10:00+02 0h 10m 0s",
               "2027-05-15 09:10:00+02 0h 10m 0s",
               "2027-05-15 09:40:00+02 0h 10m 0s",
               "2027-05-14 10:00:00+02 skok 7h 60m 0s",
               "2027-05-15 17:50:00+02 0h 10m 0s",
               "2027-05-16 07:10:00+02 0h 10m 0s",
               "2027-05-16 09:10:00+02 0h 10m 0s",
               "2027-05-16 09:40:00+02 0h 10m 0s",
               "2027-05-16 17:50:00+02 0h 10m 0s",
               "2027-05-17 07:10:00+02 0h 10m 0s",
               // Thursday 08:00 to Monday 08:00.
               "2027-05-20 08:00:00+02 skok 1h 20m 0s",
               "2027-05-20 09:10:00+02 0h 10m 0s",
               "2027-05-20 09:40:00+02 0h 10m 0s",
               "2027-05-20 17:50:00+02 0h 10m 0s",
               "2027-05-21 07:10:00+02 0h 10m 0s",
               "2027-05-21 09:10:00+02 0h 10m 0s",
               "2027-05-21 09:40:00+02 0h 10m 0s",
               "2027-05-21 17:50:00+02 0h 10m 0s",
               "2027-05-22 07:10:00+02 0h 10m 0s",
               "2027-05-22 09:10:00+02 0h 10m 0s",
               "2027-05-22 09:40:00+02 0h 10m 0s",
               "2027-05-22 17:50:00+02 0h 10m 0s",
               "2027-05-23 07:10:00+02 0h 10m 0s",
               "2027-05-23 09:10:00+02 0h 10m 0s",
               "2027-05-23 09:40:00+02 0h 10m 0s",
               "2027-05-23 17:50:00+02 0h 10m 0s",
               "2027-05-24 07:10:00+02 0h 10m 0s",
           };
    QTest::newRow("a fortnight, with marks")
        << QStringList{"07:20 X", "09:20 X", "09:50 6", "18:00 "} << 10 << "2027-05-10 06:00:00" << dvaTydny
        << QStringList{
               // Monday: the 09:50 runs on Saturdays only.
               "2027-05-10 07:10:00+02 0h 10m 0s",
               "2027-05-10 09:15:00+02 0h 5m 0s",
               "2027-05-10 09:15:00+02 skok 0h 5m 0s",
               "2027-05-10 17:50:00+02 0h 10m 0s",
               // Thursday evening to Friday 07:20.
               "2027-05-13 20:00:00+02 skok 11h 20m 0s",
               "2027-05-14 07:10:00+02 0h 10m 0s",
               "2027-05-14 07:02:00+02 skok 0h 18m 0s",
               "2027-05-14 09:17:30+02 0h 2m 30s",
               "2027-05-14 09:17:30+02 skok 0h 2m 30s",
               "2027-05-14 17:50:50+02 0h 9m 10s",
               "2027-05-14 17:50:50+02 skok 0h 9m 10s",
               // Saturday morning, then back to Friday 10:00, chosen again: 8 hours to 18:00.
               "2027-05-15 09:40:00+02 0h 10m 0s",
               "2027-05-14 10:00:00+02 skok 7h 60m 0s",
               "2027-05-15 17:50:00+02 0h 10m 0s",
               "2027-05-16 17:50:00+02 0h 10m 0s",
               "2027-05-17 07:10:00+02 0h 10m 0s",
               // Thursday 08:00 to Monday 08:00.
               "2027-05-20 08:00:00+02 skok 1h 20m 0s",
               "2027-05-20 09:10:00+02 0h 10m 0s",
               "2027-05-20 17:50:00+02 0h 10m 0s",
               "2027-05-21 07:10:00+02 0h 10m 0s",
               "2027-05-21 09:10:00+02 0h 10m 0s",
               "2027-05-21 17:50:00+02 0h 10m 0s",
               "2027-05-22 09:40:00+02 0h 10m 0s",
               "2027-05-22 17:50:00+02 0h 10m 0s",
               "2027-05-23 17:50:00+02 0h 10m 0s",
               "2027-05-24 07:10:00+02 0h 10m 0s",
           };

    // The same night for a timetable without marks and for one with them.
    auto obe = [](const char *noc, const QStringList &radky, const QStringList &znacky, int predstih,
                  const QString &zacatek, const QString &konec, const QStringList &udalosti) {
        auto doKonce = QStringList{QStringLiteral("do ") + konec + QStringLiteral(" 10")};
        QStringList bez;
        QStringList se;
        for (qsizetype i = 0; i < radky.size(); ++i) {
            bez << radky[i] + u' ';
            se << radky[i] + u' ' + znacky[i];
        }
        QTest::addRow("%s, without marks", noc) << bez << predstih << zacatek << doKonce << udalosti;
        QTest::addRow("%s, with marks", noc) << se << predstih << zacatek << doKonce << udalosti;
    };
    // Sunday 28 March 2027: the clocks go from 02:00 to 03:00. The 03:01 train is called five
    // real minutes before it, at 01:56; the 02:30 train leaves as the clock shows it, at 03:30,
    // after the 03:10 one.
    obe("summer time starts", {"02:30", "03:01", "03:10"}, {"7", "+", ""}, 5, "2027-03-27 23:00:00",
        "2027-03-28 05:00:00",
        {
            "2027-03-28 01:56:00+01 0h 5m 0s",
            "2027-03-28 03:05:00+02 0h 5m 0s",
            "2027-03-28 03:25:00+02 0h 5m 0s",
        });
    // Sunday 31 October 2027: the clocks go from 03:00 back to 02:00. The 02:30 train leaves
    // the first time the clock shows 02:30; the hour that comes again announces nothing again.
    obe("summer time ends", {"02:30", "03:10"}, {"7", "+"}, 5, "2027-10-30 23:00:00", "2027-10-31 05:00:00",
        {
            "2027-10-31 02:25:00+02 0h 5m 0s",
            "2027-10-31 03:05:00+01 0h 5m 0s",
        });
    // Each train's alert moment is the second its predecessor leaves, Friday night into Saturday.
    obe("trains the lead apart", {"23:59", "00:00", "00:01"}, {"X", "6", "6"}, 1, "2027-05-14 23:00:00",
        "2027-05-15 01:00:00",
        {
            "2027-05-14 23:58:00+02 0h 1m 0s",
            "2027-05-14 23:59:00+02 0h 1m 0s",
            "2027-05-15 00:00:00+02 0h 1m 0s",
        });
}

void TstOdpocetPodleDnu::hodinyNotebooku()
{
    QFETCH(QStringList, radky);
    QFETCH(int, predstih);
    QFETCH(QString, zacatek);
    QFETCH(QStringList, kroky);
    QFETCH(QStringList, udalosti);

    Stanoviste s(radky);
    s.odpocet.predstih = predstih;
    s.nacistV(okamzik(zacatek));

    auto popis = [&s] {
        const int posun = s.ted.offsetFromUtc() / 3600;
        return s.ted.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + (posun < 0 ? u'-' : u'+') +
               QStringLiteral("%1").arg(std::abs(posun), 2, 10, QLatin1Char('0')) + u' ';
    };
    QStringList zaznam;
    QString zbyva;
    const QString pristi = QStringLiteral("Příští vlak jede za ");
    connect(&s.odpocet, &Odpocet::stavovyRadek, this, [&](const QString &t) {
        QVERIFY2(t.startsWith(pristi), qPrintable(t));
        zbyva = t.mid(pristi.size());
    });
    connect(&s.odpocet, &Odpocet::spustit_upozorneni, this, [&] { zaznam << popis() + zbyva; });

    const QHash<QChar, qint64> jednotky{{u's', 1}, {u'm', 60}, {u'h', 3600}, {u'd', 86400}};
    for (const QString &krok : kroky) {
        const QStringList casti = krok.split(u' ');
        if (casti[0] == QLatin1String("do")) {
            const QDateTime konec = okamzik(casti[1] + u' ' + casti[2]);
            const int po = casti[3].toInt();
            QVERIFY2(konec.isValid() && po > 0, qPrintable(krok));
            while (s.ted.secsTo(konec) >= po)
                s.tik(s.ted.addSecs(po));
        } else {
            QDateTime kam;
            if (casti.size() == 3) {
                kam = okamzik(casti[1] + u' ' + casti[2]);
            } else {
                const QString o = casti[1];
                kam = s.ted.addSecs(o.chopped(1).toLongLong() * jednotky.value(o.back()));
            }
            QVERIFY2(kam.isValid() && kam != s.ted, qPrintable(krok));
            s.tik(kam);
            zaznam << popis() + QStringLiteral("skok ") + zbyva;
        }
    }
    QCOMPARE(zaznam, udalosti);
}

int main(int argc, char *argv[])
{
    // The fortnight and its change to summer time are told in the Czech clock.
#ifdef Q_OS_WIN
    // Windows keeps local time in the system's zone (under Wine: the zone of the host, which
    // the test's environment sets). Its C runtime would read a TZ variable in a format of its
    // own, "CET-1CEST" with the American change dates, and take "Europe/Prague" for a zone
    // with no summer time: none may reach it.
    qunsetenv("TZ");
#else
    qputenv("TZ", "Europe/Prague");
#endif
    QCoreApplication app(argc, argv);
    TstOdpocetPodleDnu test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_odpocet_podle_dnu.moc"
