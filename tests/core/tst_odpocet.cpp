// The tick: countdown texts, the target train in both modes, the alert moment and its
// texts, and a whole simulated day of ticks that do and do not land on second 0.
#include "Odpocet.h"
#include "Upozorneni.h"

#include <QtTest>

namespace {

// An ordinary Wednesday: the days of these tests have 24 hours in any time zone that has them.
const QDate kDen(2027, 3, 3);

QTime cas(const QString &text)
{
    return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}

QString cil(const Odpocet &o)
{
    return TJizdniRad::text_casu(o.cil_hodiny, o.cil_minuty);
}

// A timetable with one row per departure (arrival an hour later) and a clock the test sets.
struct Stanoviste {
    TJizdniRad rad;
    Odpocet odpocet{rad};
    QDateTime ted{kDen, QTime(0, 0)};

    explicit Stanoviste(const QStringList &odjezdy)
    {
        odpocet.okamzik = [this] { return ted; };
        ObsahRadu obsah;
        obsah.spoje.clear();
        for (const QString &o : odjezdy) {
            TSpoj s;
            s.odjezd = o;
            s.prijezd = TJizdniRad::text_casu((TJizdniRad::hodiny(o) + 1) % 24, TJizdniRad::minuty(o));
            s.poznamka = QStringLiteral("pozn ") + o;
            obsah.spoje.append(s);
        }
        rad.nahradit(obsah);
    }

    // What the loader does: a tick has run, the load clears the flag and chooses the target.
    void nacistV(const QString &hodiny)
    {
        ted = QDateTime(kDen, cas(hodiny));
        odpocet.Obnoveni_casu();
        odpocet.zadny_spoj = false;
        odpocet.Obnovit_upozorneni();
    }

    // A tick at that time of the day `den` days after the first.
    QString tik(const QString &hodiny, int den = 0) { return tik(QDateTime(kDen.addDays(den), cas(hodiny))); }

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

} // namespace

class TstOdpocet : public QObject {
    Q_OBJECT
private slots:
    void odpocet_data();
    void odpocet();
    void okamzikUpozorneni_data();
    void okamzikUpozorneni();
    void pristiVlak_data();
    void pristiVlak();
    void vyberVlaku();
    void chybaVRadku();
    void zadnySpoj();
    void pametUpozorneni_data();
    void pametUpozorneni();
    void tvaryMinut_data();
    void tvaryMinut();
    void minutyDoOdjezdu_data();
    void minutyDoOdjezdu();
    void celyDen();
};

void TstOdpocet::odpocet_data()
{
    QTest::addColumn<QString>("hodiny");
    QTest::addColumn<QString>("odjezd");
    QTest::addColumn<QString>("zbyva");

    QTest::newRow("seconds into the minute") << "07:20:30"
                                             << "07:30"
                                             << "0h 9m 30s";
    QTest::newRow("whole hour at second 0 reads 60 minutes") << "07:00:00"
                                                             << "08:00"
                                                             << "0h 60m 0s";
    QTest::newRow("three whole hours") << "05:00:00"
                                       << "08:00"
                                       << "2h 60m 0s";
    QTest::newRow("one second later") << "07:00:01"
                                      << "08:00"
                                      << "0h 59m 59s";
    QTest::newRow("departure now counts to tomorrow") << "07:30:00"
                                                      << "07:30"
                                                      << "23h 60m 0s";
    QTest::newRow("a second after the departure") << "07:30:01"
                                                  << "07:30"
                                                  << "23h 59m 59s";
    QTest::newRow("across midnight") << "23:50:00"
                                     << "00:10"
                                     << "0h 20m 0s";
    QTest::newRow("target earlier today") << "08:10:00"
                                          << "08:05"
                                          << "23h 55m 0s";
}

void TstOdpocet::odpocet()
{
    QFETCH(QString, hodiny);
    QFETCH(QString, odjezd);
    QFETCH(QString, zbyva);

    Stanoviste s({odjezd});
    s.nacistV(QStringLiteral("00:00:00"));
    s.odpocet.vyber_vlaku();
    QString napoveda;
    connect(&s.odpocet, &Odpocet::napovedaIkony, this, [&napoveda](const QString &t) { napoveda = t; });

    QCOMPARE(s.tik(hodiny), QStringLiteral("Vybraný vlak jede za ") + zbyva);
    QCOMPARE(napoveda, QStringLiteral("Vlak jede za\r") + zbyva);
}

void TstOdpocet::okamzikUpozorneni_data()
{
    QTest::addColumn<QString>("odjezd");
    QTest::addColumn<int>("predstih");
    QTest::addColumn<QString>("okamzik");
    QTest::addColumn<QString>("zbyva"); // empty: no alert

    QTest::newRow("on the hour") << "08:00" << 10 << "07:50:00"
                                 << "0h 10m 0s";
    QTest::newRow("into the previous hour") << "07:03" << 10 << "06:53:00"
                                            << "0h 10m 0s";
    QTest::newRow("shortly after midnight: the evening before") << "00:05" << 10 << "23:55:00"
                                                                << "0h 10m 0s";
    QTest::newRow("one minute") << "08:00" << 1 << "07:59:00"
                                << "0h 1m 0s";
    // The alert moment is the departure itself, and a train that leaves is no longer ahead.
    QTest::newRow("empty lead-time field: none") << "08:00" << 0 << "08:00:00"
                                                 << "";
}

// The alert comes at its moment and not a second before, in selected-train mode every day,
// once a day.
void TstOdpocet::okamzikUpozorneni()
{
    QFETCH(QString, odjezd);
    QFETCH(int, predstih);
    QFETCH(QString, okamzik);
    QFETCH(QString, zbyva);

    Stanoviste s({odjezd});
    s.nacistV(QStringLiteral("00:00:00"));
    s.odpocet.vyber_vlaku();
    s.odpocet.predstih = predstih;
    QSignalSpy upozorneni(&s.odpocet, &Odpocet::spustit_upozorneni);

    const int kolik = zbyva.isEmpty() ? 0 : 1;
    for (int den = 0; den < 2; ++den) {
        const QDateTime moment(kDen.addDays(den), cas(okamzik));
        s.tik(moment.addSecs(-1));
        QCOMPARE(upozorneni.size(), den * kolik);
        const QString stav = s.tik(moment);
        QCOMPARE(upozorneni.size(), (den + 1) * kolik);
        if (kolik) {
            QCOMPARE(stav, QStringLiteral("Vybraný vlak jede za ") + zbyva);
            QCOMPARE(TJizdniRad::text_casu(s.odpocet.upoz_hodiny, s.odpocet.upoz_minuty), okamzik.left(5));
        }
        s.tik(moment.addSecs(1));
        s.tik(moment.addSecs(3600));
        QCOMPARE(upozorneni.size(), (den + 1) * kolik);
    }
}

void TstOdpocet::pristiVlak_data()
{
    QTest::addColumn<QStringList>("odjezdy");
    QTest::addColumn<QString>("hodiny");
    QTest::addColumn<QString>("cil");
    QTest::addColumn<int>("vybrany");
    QTest::addColumn<QString>("stav");

    QTest::newRow("the train of the current minute is not later") << QStringList{"07:30", "07:45"} << "07:30:20"
                                                                  << "07:45" << 1 << "Příští vlak jede za 0h 14m 40s";
    QTest::newRow("after the last departure: the first one tomorrow")
        << QStringList{"07:30", "07:45"} << "23:00:00"
        << "07:30" << 0 << "Příští vlak jede za 8h 30m 0s";
    QTest::newRow("a minute before the first") << QStringList{"07:30", "07:45"} << "07:29:59"
                                               << "07:30" << 0 << "Příští vlak jede za 0h 0m 1s";
}

void TstOdpocet::pristiVlak()
{
    QFETCH(QStringList, odjezdy);
    QFETCH(QString, hodiny);
    QFETCH(QString, cil);
    QFETCH(int, vybrany);
    QFETCH(QString, stav);

    Stanoviste s(odjezdy);
    s.rad.nastavVybrany(int(odjezdy.size()) - 1);
    QString poznamka;
    connect(&s.odpocet, &Odpocet::poznamkovePole, this, [&poznamka](const QString &t) { poznamka = t; });

    s.nacistV(hodiny);

    QCOMPARE(::cil(s.odpocet), cil);
    QCOMPARE(s.rad.vybrany_radek, vybrany);
    QCOMPARE(poznamka, QStringLiteral("pozn ") + cil);
    QCOMPARE(s.tik(hodiny), stav);
}

// A pick in next-train mode switches to the picked train, remembers the mode, and keeps
// counting to that train after it has left.
void TstOdpocet::vyberVlaku()
{
    Stanoviste s({QStringLiteral("07:00"), QStringLiteral("08:00")});
    s.nacistV(QStringLiteral("06:00:00"));
    QCOMPARE(::cil(s.odpocet), QStringLiteral("07:00"));
    QSignalSpy rezim(&s.odpocet, &Odpocet::naPristiVlakZmenen);
    QList<int> pole;
    QString poznamka;
    connect(&s.odpocet, &Odpocet::casovePole, this, [&pole](int i, int v) { pole << i << v; });
    connect(&s.odpocet, &Odpocet::poznamkovePole, this, [&poznamka](const QString &t) { poznamka = t; });

    s.rad.nastavVybrany(1);
    s.odpocet.vyber_vlaku();

    QVERIFY(s.odpocet.byl_pristi);
    QVERIFY(!s.odpocet.naPristiVlak());
    QCOMPARE(rezim.size(), 1);
    QCOMPARE(::cil(s.odpocet), QStringLiteral("08:00"));
    QCOMPARE(pole.mid(pole.size() - 8), (QList<int>{1, 8, 2, 0, 3, 9, 4, 0}));
    QCOMPARE(poznamka, QStringLiteral("pozn 08:00"));
    QCOMPARE(s.tik(QStringLiteral("08:00:01")), QStringLiteral("Vybraný vlak jede za 23h 59m 59s"));
    QCOMPARE(::cil(s.odpocet), QStringLiteral("08:00"));

    // Setting the mode it already has runs nothing.
    s.odpocet.nastavNaPristiVlak(false);
    QCOMPARE(rezim.size(), 1);
    s.odpocet.nastavNaPristiVlak(true);
    QCOMPARE(::cil(s.odpocet), QStringLiteral("07:00"));
}

// An arrival that is no time of day stops nothing: the fields get what no field holds
// (each limits it to its range) and the choice goes on to the note.
void TstOdpocet::chybaVRadku()
{
    Stanoviste s({QStringLiteral("07:00")});
    s.nacistV(QStringLiteral("06:00:00"));
    s.rad.spoje[0].prijezd = QStringLiteral("ab:cd");
    QList<int> pole;
    QSignalSpy poznamka(&s.odpocet, &Odpocet::poznamkovePole);
    connect(&s.odpocet, &Odpocet::casovePole, this, [&pole](int i, int v) { pole << i << v; });

    s.odpocet.vyber_vlaku();
    // Twice: the pick turns "na příští vlak" off, which chooses the target, and then chooses it.
    QCOMPARE(pole, (QList<int>{1, 7, 2, 0, 3, -1, 4, -1, 1, 7, 2, 0, 3, -1, 4, -1}));
    QCOMPARE(poznamka.size(), 2);
    QCOMPARE(s.odpocet.cil_hodiny, 7);
}

// No connection: no countdown text, the hint says so, and no alert even at its moment;
// removing the only connection raises the flag without the window's help.
void TstOdpocet::zadnySpoj()
{
    Stanoviste s({QStringLiteral("08:00")});
    s.nacistV(QStringLiteral("07:00:00"));
    QVERIFY(!s.odpocet.zadny_spoj);
    s.rad.odebrat_spoj();
    QVERIFY(s.odpocet.zadny_spoj);

    QSignalSpy upozorneni(&s.odpocet, &Odpocet::spustit_upozorneni);
    QSignalSpy napoveda(&s.odpocet, &Odpocet::napovedaIkony);
    s.tik(QStringLiteral("07:49:59"));
    QCOMPARE(s.tik(QStringLiteral("07:50:00")), QString());
    QCOMPARE(s.tik(QStringLiteral("07:55:00")), QString());
    QCOMPARE(napoveda.last().at(0).toString(), QStringLiteral("Žádný spoj"));
    QCOMPARE(upozorneni.size(), 0);
}

void TstOdpocet::pametUpozorneni_data()
{
    // Steps: "rad N" loads timetable N (every one has a train at 07:20), "jako N" saves it
    // as N, "HH:mm:ss" or "+D HH:mm:ss" ticks at that time (D days later).
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QStringList>("upozorneni"); // "time timetable minutes-left"

    QTest::newRow("another timetable's train at the same minute is its own")
        << QStringList{"rad A", "07:10:00", "rad B", "07:15:30", "rad A", "07:16:00"}
        << QStringList{"07:10:00 A 10", "07:15:30 B 4"};
    QTest::newRow("the same timetable loaded again is not announced again")
        << QStringList{"rad A", "07:10:00", "rad A", "07:12:00"} << QStringList{"07:10:00 A 10"};
    QTest::newRow("saved under another name it stays announced")
        << QStringList{"rad A", "07:10:00", "jako C", "07:12:00"} << QStringList{"07:10:00 A 10"};
    QTest::newRow("a new timetable is another one each time")
        << QStringList{"rad ", "07:10:00", "rad ", "07:12:00"} << QStringList{"07:10:00  10", "07:12:00  8"};
    QTest::newRow("the clock nine days ahead and put right again")
        << QStringList{"rad A", "07:10:00", "+9 07:10:00", "+9 07:21:00", "07:12:00"}
        << QStringList{"07:10:00 A 10", "07:10:00 A 10"};
}

// An announced departure is remembered by its timetable and its moment.
void TstOdpocet::pametUpozorneni()
{
    QFETCH(QStringList, kroky);
    QFETCH(QStringList, upozorneni);

    Stanoviste s({QStringLiteral("07:20")});
    QString rad;
    QStringList zaznam;
    connect(&s.odpocet, &Odpocet::spustit_upozorneni, this, [&](const QDateTime &odjezd) {
        zaznam << s.ted.toString(QStringLiteral("HH:mm:ss")) + u' ' + rad + u' ' +
                      QString::number(celeMinuty(s.ted, odjezd));
    });
    for (const QString &krok : kroky) {
        if (krok.startsWith(QLatin1String("rad "))) {
            rad = krok.mid(4);
            s.odpocet.nastavitRad(rad);
            s.odpocet.zadny_spoj = false;
            s.odpocet.nastavNaPristiVlak(true);
            s.odpocet.Obnovit_upozorneni();
        } else if (krok.startsWith(QLatin1String("jako "))) {
            s.odpocet.prejmenovatRad(krok.mid(5));
        } else {
            const int den = krok.startsWith(u'+') ? krok.section(u' ', 0, 0).toInt() : 0;
            s.tik(krok.section(u' ', -1), den);
        }
    }
    QCOMPARE(zaznam, upozorneni);
}

void TstOdpocet::minutyDoOdjezdu_data()
{
    QTest::addColumn<qint64>("msPred");
    QTest::addColumn<int>("minut");
    QTest::newRow("on time, the tick a little late") << qint64(599'980) << 10;
    QTest::newRow("exactly the lead time") << qint64(600'000) << 10;
    QTest::newRow("a second past it") << qint64(599'000) << 9;
    QTest::newRow("woken two and a half minutes before") << qint64(150'000) << 2;
    QTest::newRow("under a minute") << qint64(59'000) << 0;
    QTest::newRow("the train has left") << qint64(-1'000) << 0;
}

// The whole minutes an alert tells: those really left, a started second counted whole.
void TstOdpocet::minutyDoOdjezdu()
{
    QFETCH(qint64, msPred);
    QFETCH(int, minut);
    const QDateTime odjezd(QDate(2027, 3, 26), QTime(7, 20));
    QCOMPARE(celeMinuty(odjezd.addMSecs(-msPred), odjezd), minut);
}

void TstOdpocet::tvaryMinut_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("tvar");
    QTest::addColumn<QString>("veta");

    QTest::newRow("0: empty lead-time field") << 0 << " minuty"
                                              << "minuty předem";
    QTest::newRow("1") << 1 << " minutu"
                       << "minutu předem";
    QTest::newRow("2") << 2 << " minuty"
                       << "minuty předem";
    QTest::newRow("4") << 4 << " minuty"
                       << "minuty předem";
    QTest::newRow("5") << 5 << " minut"
                       << "minut předem";
    QTest::newRow("59") << 59 << " minut"
                        << "minut předem";
    QTest::newRow("negative") << -3 << " minuty"
                              << "minuty předem";
}

void TstOdpocet::tvaryMinut()
{
    QFETCH(int, n);
    QFETCH(QString, tvar);
    QFETCH(QString, veta);

    QCOMPARE(tvar_minut(n), tvar);
    QCOMPARE(textPredstihu(n), QStringLiteral("Upozorňovat:") + QString(40, u' ') + veta);
    // Under a minute left the alert says so rather than "0 minuty".
    const QString za = n < 1 ? QStringLiteral("za méně než minutu") : QStringLiteral("za %1").arg(n) + tvar;
    QCOMPARE(textBubliny(n), QStringLiteral("Vlak jede ") + za);
    QCOMPARE(textRadkuUpozorneni(n), za);
}

// A day and a bit in next-train mode, lead time 10. Each stretch ticks from its start, in
// steps of its size, while before its end; a start earlier than the previous tick sets the
// clock back, a start more than a minute after it is a gap.
void TstOdpocet::celyDen()
{
    Stanoviste s({QStringLiteral("00:10"), QStringLiteral("07:03"), QStringLiteral("07:30"), QStringLiteral("12:00"),
                  QStringLiteral("23:58")});
    s.nacistV(QStringLiteral("06:00:00"));
    QCOMPARE(::cil(s.odpocet), QStringLiteral("07:03"));

    struct Usek {
        int zacatek; // seconds from the first midnight
        int konec;
        int krok;
    };
    auto t = [](int den, const char *hodiny) { return den * 86400 + QTime(0, 0).secsTo(cas(QLatin1String(hodiny))); };
    const QList<Usek> useky{
        // Late ticks cross the alert at 06:53:00 and the departure at 07:03:00.
        {t(0, "06:00:30"), t(0, "07:10:00"), 59},
        {t(0, "07:10:00"), t(0, "07:19:50"), 13},
        {t(0, "07:19:50"), t(0, "07:20:10"), 1}, // second 0 of the alert
        {t(0, "07:20:10"), t(0, "07:29:50"), 7},
        {t(0, "07:29:50"), t(0, "07:30:30"), 1}, // second 0 of the departure
        {t(0, "07:30:30"), t(0, "11:49:30"), 59},
        {t(0, "11:49:30"), t(0, "11:49:31"), 1},
        {t(0, "11:50:45"), t(0, "12:10:00"), 59}, // a 75 s gap over the alert at 11:50:00: late
        {t(0, "12:10:00"), t(0, "23:47:50"), 59},
        {t(0, "23:47:50"), t(0, "23:48:06"), 1},  // the alert at 23:48:00, then
        {t(0, "23:47:35"), t(0, "23:48:10"), 1},  // the clock set back 30 s over it: not again
        {t(0, "23:48:10"), t(0, "23:59:58"), 13}, // crosses the departure at 23:58:00
        {t(0, "23:59:58"), t(1, "00:00:30"), 5},  // crosses the alert at 00:00:00 at midnight
        {t(1, "00:00:30"), t(1, "00:20:00"), 7},  // crosses the departure at 00:10:00
        {t(1, "00:20:00"), t(1, "06:52:30"), 59},
        {t(1, "06:52:30"), t(1, "07:10:00"), 10}, // lands on 06:53:00 and 07:03:00
    };

    QStringList udalosti;
    connect(&s.odpocet, &Odpocet::spustit_upozorneni, this, [&] {
        udalosti << s.ted.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" upozorneni ") +
                        QString::number(s.odpocet.zbyva_hodiny) + QStringLiteral("h ") +
                        QString::number(s.odpocet.zbyva_minuty) + QStringLiteral("m ") +
                        QString::number(s.odpocet.zbyva_sekundy) + u's';
    });
    QString posledniCil = ::cil(s.odpocet);
    for (const Usek &usek : useky) {
        for (int tik = usek.zacatek; tik < usek.konec; tik += usek.krok) {
            s.ted = QDateTime(kDen, QTime(0, 0)).addSecs(tik);
            s.odpocet.Obnoveni_casu();
            if (::cil(s.odpocet) != posledniCil) {
                posledniCil = ::cil(s.odpocet);
                udalosti << s.ted.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" cil ") + posledniCil;
            }
        }
    }

    const QStringList ocekavane{
        "06:53:36 upozorneni 0h 9m 24s", "07:03:26 cil 07:30", "07:20:00 upozorneni 0h 10m 0s", "07:30:00 cil 12:00",
        "11:50:45 upozorneni 0h 9m 15s", "12:00:35 cil 23:58", "23:48:00 upozorneni 0h 10m 0s", "23:58:08 cil 00:10",
        "00:00:03 upozorneni 0h 9m 57s", "00:10:04 cil 07:03", "06:53:00 upozorneni 0h 10m 0s", "07:03:00 cil 07:30",
    };
    QCOMPARE(udalosti, ocekavane);
}

QTEST_GUILESS_MAIN(TstOdpocet)
#include "tst_odpocet.moc"
