// The import rules over hand-made messages, one fixture per rule, and over the official
// messages of the shared folder.
#include "ImportCzptt.h"
#include "TextZeDnu.h"

#include <QDir>
#include <QTest>

// Qt Test runs each private slot as one test; spoje_data fills the table that spoje reads row by
// row through QFETCH.
class TestImport : public QObject {
    Q_OBJECT
private slots:
    void spoje_data();
    void spoje();
    void necitelneZpravy();
    void stanice();
    void sloupecDnu();
};

namespace {

// "name": a hand-made fixture; "@name": a file of the shared official messages.
QStringList zdroje(const QStringList &jmena)
{
    // The names keep their order. For an '@' name, the '@' is dropped and the rest is joined to
    // PENDLOVKA_CZPTT, so "@x.zip" becomes PENDLOVKA_CZPTT "/x.zip".
    QStringList v;
    for (const QString &j : jmena)
        v << (j.startsWith(QLatin1Char('@')) ? QStringLiteral(PENDLOVKA_CZPTT "/") + j.mid(1)
                                             : QStringLiteral(PENDLOVKA_TEST_DATA "/czptt/") + j);
    return v;
}

// Days as runs: "2027-03-01..2027-03-03 2027-03-05".
QString behy(const QList<QDate> &dny)
{
    QStringList v;
    // Each pass grows j while the next date is exactly one day later, then starts the next run
    // after j. The dates must be sorted with no repeats for runs to merge, since a repeated date
    // has daysTo 0 and starts a new run. Example: 1, 2, 3 and 5 March give i=0 and j=2, so
    // "2027-03-01..2027-03-03", then i=3 gives "2027-03-05". An empty list gives an empty string.
    for (qsizetype i = 0; i < dny.size();) {
        qsizetype j = i;
        while (j + 1 < dny.size() && dny[j].daysTo(dny[j + 1]) == 1)
            ++j;
        v << (j == i ? dny[i].toString(Qt::ISODate)
                     : dny[i].toString(Qt::ISODate) + QStringLiteral("..") + dny[j].toString(Qt::ISODate));
        i = j + 1;
    }
    return v.join(QLatin1Char(' '));
}

// "07:00 07:40 Os 1234 | 2027-03-01..2027-03-05"
QStringList radky(const VysledekImportu &v)
{
    // The first line is the route as the import names it, not as typed. The connection rows follow
    // in the import's order, so QCOMPARE checks the order as well.
    QStringList r{v.odkud + QStringLiteral(" - ") + v.kam};
    for (const SpojImportu &s : v.spoje)
        r << s.odjezd + QLatin1Char(' ') + s.prijezd + QLatin1Char(' ') + s.poznamka + QStringLiteral(" | ") +
                 behy(s.dny);
    return r;
}

// The whole of March 2027 is the default period for the hand-made rows.
const QDate kOd(2027, 3, 1);
const QDate kDo(2027, 3, 31);

} // namespace

// Each row expects the route line and then one line per connection from radky, or a single line
// with the Chyba message when the import refuses.
void TestImport::spoje_data()
{
    QTest::addColumn<QStringList>("soubory");
    QTest::addColumn<QString>("odkud");
    QTest::addColumn<QString>("kam");
    QTest::addColumn<QDate>("od");
    QTest::addColumn<QDate>("doKdy");
    QTest::addColumn<QStringList>("ocekavane"); // the route, then the rows; or the error's text

    // This is the expected row for zakladni.xml, shared by the first two rows.
    const QString zakladni = QStringLiteral("07:00 07:40 Os 1234 | 2027-03-01..2027-03-05");
    QTest::newRow("a plain path, a point passed between")
        << QStringList{"zakladni.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo << QStringList{"Praha hl. n. - Beroun", zakladni};
    // Typed loosely or given as a code, the stations resolve to the same pair as in the row above,
    // and the route line still shows the names from the message.
    QTest::newRow("names without case, diacritics, blanks, dots; code")
        << QStringList{"zakladni.xml"} << "praha hl n"
        << "54100" << kOd << kDo << QStringList{"Praha hl. n. - Beroun", zakladni};
    // The newer message is listed first, so its replacing the older one cannot come from reading
    // order alone.
    QTest::newRow("the later message of a path replaces the earlier, whatever the order read")
        << QStringList{"nahrada_nova.xml", "nahrada_stara.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo
        << QStringList{"Praha hl. n. - Beroun", "07:10 07:50 Os 2000 | 2027-03-01..2027-03-03"};
    // The cancellation removes 2 and 3 March from the run 1..5, which leaves "2027-03-01
    // 2027-03-04..2027-03-05".
    QTest::newRow("a cancellation takes its days")
        << QStringList{"zakladni.xml", "zruseni.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo
        << QStringList{"Praha hl. n. - Beroun", "07:00 07:40 Os 1234 | 2027-03-01 2027-03-04..2027-03-05"};
    // The detour's days 4 and 5 move to their own row with the 07:55 arrival, and the path keeps
    // 1..3.
    QTest::newRow("a detour takes its original days from the path")
        << QStringList{"zakladni.xml", "objizdka.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo
        << QStringList{"Praha hl. n. - Beroun", "07:00 07:40 Os 1234 | 2027-03-01..2027-03-03",
                       "07:00 07:55 Os 1234 | 2027-03-04..2027-03-05"};
    QTest::newRow("boarding only") << QStringList{"nastup_vystup.xml"} << "Karlštejn"
                                   << "Praha hl. n." << kOd << kDo
                                   << QStringList{"Karlštejn - Praha hl. n.",
                                                  "05:00 05:30 Os 3000 | 2027-03-01..2027-03-07"};
    // This is the same fixture as the row above, asked in the opposite direction, which yields
    // only the error text.
    QTest::newRow("alighting only: no boarding there")
        << QStringList{"nastup_vystup.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo << QStringList{"Mezi stanicemi Praha hl. n. a Beroun nejede žádný přímý vlak."};
    QTest::newRow("a point passed is no station")
        << QStringList{"prujezd.xml", "nastup_vystup.xml"} << "Praha hl. n."
        << "Karlštejn" << kOd << kDo << QStringList{"Mezi stanicemi Praha hl. n. a Karlštejn nejede žádný přímý vlak."};
    // The train leaves at 00:31, and the listed dates are the dates of that departure.
    QTest::newRow("over midnight: the days of the departure")
        << QStringList{"pulnoc.xml"} << "Beroun"
        << "Králův Dvůr" << kOd << kDo
        << QStringList{"Beroun - Králův Dvůr", "00:31 00:40 Os 5000 | 2027-03-02..2027-03-06"};
    // A period of 3..5 March clips the departures of 2..6 March to 3..5.
    QTest::newRow("the period bounds the departure dates")
        << QStringList{"pulnoc.xml"} << "Beroun"
        << "Králův Dvůr" << QDate(2027, 3, 3) << QDate(2027, 3, 5)
        << QStringList{"Beroun - Králův Dvůr", "00:31 00:40 Os 5000 | 2027-03-03..2027-03-05"};
    // The two paths give identical rows, which merge into one. The days are the union, 1..2 and 6
    // March, and the note carries the train's name.
    QTest::newRow("equal rows of two paths are one, with the train's name")
        << QStringList{"sjednoceni_a.xml", "sjednoceni_b.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo
        << QStringList{"Praha hl. n. - Beroun", "09:00 09:40 R 800 Berounka | 2027-03-01..2027-03-02 2027-03-06"};
    // The same bus.xml is used in the next row. Here the note gains the replacement-bus text;
    // toward Karlštejn it does not, and the arrival is 10:20.
    QTest::newRow("a replacement bus between the stations")
        << QStringList{"bus.xml"} << "Praha hl. n."
        << "Beroun" << kOd << kDo
        << QStringList{"Praha hl. n. - Beroun",
                       "10:00 10:40 Os 1240, náhradní autobusová doprava | 2027-03-01..2027-03-07"};
    QTest::newRow("a replacement bus beyond them")
        << QStringList{"bus.xml"} << "Praha hl. n."
        << "Karlštejn" << kOd << kDo
        << QStringList{"Praha hl. n. - Karlštejn", "10:00 10:20 Os 1240 | 2027-03-01..2027-03-07"};
    // The error lists the nearest known names. The second row below shows that a point only passed
    // is not among the known stations.
    QTest::newRow("unknown station: the nearest names")
        << QStringList{"zakladni.xml"} << "Berun"
        << "Praha hl. n." << kOd << kDo
        << QStringList{"Stanici „Berun“ zdroje neznají. Nejbližší názvy: Beroun, Praha hl. n.."};
    QTest::newRow("a point only passed is unknown")
        << QStringList{"zakladni.xml"} << "Srbsko"
        << "Beroun" << kOd << kDo
        << QStringList{"Stanici „Srbsko“ zdroje neznají. Nejbližší názvy: Beroun, Praha hl. n.."};

    // The official messages.
    const QString rok = QStringLiteral("@GVD2022-oprava_poznamek_KJR_vybranych_tras20220126.zip");
    // These rows read the shared official archives and are skipped by spoje when that folder is
    // absent.
    QTest::newRow("official: a detour takes its days from a path of the year's archive")
        << QStringList{rok, "@PA_0054_--KADR016882_01_2022.xml.zip"} << "praha hl n"
        << "Pardubice hl. n." << QDate(2022, 1, 10) << QDate(2022, 1, 20)
        << QStringList{"Praha hl. n. - Pardubice hl. n.", "20:36 21:50 EN 97443 Slovakia | 2022-01-16..2022-01-20",
                       "22:05 23:19 EN 443 Slovakia | 2022-01-10..2022-01-13 2022-01-15"};
    // The end date is a null QDate, and the row still yields the single day 2021-12-14.
    QTest::newRow("official: alighting only")
        << QStringList{"@PA_0054_--KADR016755_01_2022.xml.zip"} << "Nepomuk"
        << "Hluboká nad Vltavou" << QDate(2021, 12, 1) << QDate()
        << QStringList{"Nepomuk - Hluboká nad Vltavou", "08:31 09:47 93663 | 2021-12-14"};
    QTest::newRow("official: no boarding where one only alights")
        << QStringList{"@PA_0054_--KADR016755_01_2022.xml.zip"} << "Hluboká nad Vltavou"
        << "České Budějovice" << QDate(2021, 12, 1) << QDate()
        << QStringList{"Mezi stanicemi Hluboká nad Vltavou a České Budějovice nejede žádný přímý vlak."};
}

void TestImport::spoje()
{
    QFETCH(QStringList, soubory);
    QFETCH(QString, odkud);
    QFETCH(QString, kam);
    QFETCH(QDate, od);
    QFETCH(QDate, doKdy);
    QFETCH(QStringList, ocekavane);
    // Only the first file is checked for '@'. Every official row here starts with an '@' name, so
    // those rows are skipped together when the folder is missing.
    if (soubory.first().startsWith(QLatin1Char('@')) && !QDir(QStringLiteral(PENDLOVKA_CZPTT)).exists())
        QSKIP("the shared official messages are not here");
    ImportCzptt imp(zdroje(soubory), {{odkud, kam}});
    // The load must succeed, and for these rows no message may be unreadable, since
    // zpravaONecitelnych stays empty.
    QVERIFY(imp.nacist());
    QCOMPARE(imp.zpravaONecitelnych(), QString());
    QStringList v;
    // A Chyba thrown by spoje becomes a one-element list, so error rows and result rows compare
    // the same way.
    try {
        v = radky(imp.spoje(odkud, kam, od, doKdy));
    } catch (const Chyba &e) {
        v = QStringList{e.zprava()};
    }
    QCOMPARE(v, ocekavane);
}

// A message that is not well-formed, or whose bitmap disagrees with its period, is skipped
// and counted; the rest is imported.
void TestImport::necitelneZpravy()
{
    // The two bad messages come before the good one, which shows that a skipped message does not
    // stop the load.
    ImportCzptt imp(zdroje({"spatne_utvorena.xml", "kratka_bitmapa.xml", "zakladni.xml"}),
                    {{"Praha hl. n.", "Beroun"}});
    QVERIFY(imp.nacist());
    QCOMPARE(imp.necitelnych(), 2);
    QVERIFY2(imp.zpravaONecitelnych().startsWith(QStringLiteral("2 zprávy nešlo přečíst, první: ")),
             qPrintable(imp.zpravaONecitelnych()));
    // The report names the first unreadable message, which is the first in the list of sources.
    QVERIFY(imp.zpravaONecitelnych().contains(QStringLiteral("spatne_utvorena.xml")));
    QCOMPARE(imp.spoje("Praha hl. n.", "Beroun", kOd, kDo).spoje.size(), 1);
}

// The stations where one boards or alights, in Czech order (ch after h, č after c).
void TestImport::stanice()
{
    // The empty list of station pairs still lets stanice list every station.
    ImportCzptt imp(zdroje({"zakladni.xml", "pulnoc.xml", "nastup_vystup.xml"}), {});
    QVERIFY(imp.nacist());
    // Karlštejn comes before Králův Dvůr by its second letter. Among the stations a train only
    // passes, none appear.
    QCOMPARE(imp.stanice(), (QStringList{"Beroun", "Karlštejn", "Králův Dvůr", "Praha hl. n."}));

    if (!QDir(QStringLiteral(PENDLOVKA_CZPTT)).exists())
        QSKIP("the shared official messages are not here");
    ImportCzptt rok(zdroje({"@GVD2022-oprava_poznamek_KJR_vybranych_tras20220126.zip"}), {});
    QVERIFY(rok.nacist());
    const QStringList s = rok.stanice();
    QVERIFY(s.size() > 100);
    const auto index = [&](const char *n) { return s.indexOf(QString::fromUtf8(n)); };
    // Ordering of "ch": Hlubočky must sort after Bohumín, and Choceň after Hlubočky, so "ch"
    // follows "h".
    QVERIFY(index("Bohumín") >= 0 && index("Hlubočky-Mariánské Údolí") > index("Bohumín"));
    QVERIFY(index("Choceň") > index("Hlubočky-Mariánské Údolí"));
    // Ordering of "č": Čadca sorts after Bzenec, and Davle after Čejč, so "č" lies between "c" and
    // "d".
    QVERIFY(index("Bzenec") >= 0 && index("Čadca") > index("Bzenec") && index("Davle") > index("Čejč"));
    QVERIFY(!s.contains(QStringLiteral("Praha-Eden"))); // a point trains only pass
}

// Column C holds the days in the program's own text; read back, they are the same days.
void TestImport::sloupecDnu()
{
    ImportCzptt imp(zdroje({"zakladni.xml", "zruseni.xml"}), {{"Praha hl. n.", "Beroun"}});
    QVERIFY(imp.nacist());
    const VysledekImportu v = imp.spoje("Praha hl. n.", "Beroun", kOd, kDo);
    // obsahImportu turns the import result into the table content that the program shows.
    const ObsahRadu o = obsahImportu(v);
    QCOMPARE(o.odkud, QStringLiteral("Praha hl. n."));
    QCOMPARE(o.spoje.size(), 1);
    QCOMPARE(o.spoje[0].poznamka, QStringLiteral("Os 1234"));
    // Column C, index 2, must hold the text for 1, 4 and 5 March, the days left after zruseni.xml
    // cancels 2 and 3 March.
    QCOMPARE(o.spoje[0].dalsi.value(2), textZeDnu({QDate(2027, 3, 1), QDate(2027, 3, 4), QDate(2027, 3, 5)}));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
