// Departure and arrival cells that a spreadsheet user filled with numbers: a number is a train
// only when it is a time, and the same workbook gives the same trains under every system
// locale. CTest runs this suite under cs_CZ, en_US and C; the expectations do not change.
// Fixtures in tests/data/cteni were made by Gnumeric from the sources beside them (make.sh).
#include "Sesit.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kData = QStringLiteral(PENDLOVKA_TEST_DATA "/cteni/");

} // namespace

class TstCteniCasu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qInfo("system locale: %s", qPrintable(QLocale::system().name())); }

    void cislaVeSloupcichCasu_data()
    {
        QTest::addColumn<int>("radek");
        QTest::addColumn<QString>("odjezd");
        QTest::addColumn<QString>("prijezd");
        QTest::addColumn<bool>("citelny");
        QTest::newRow("a time-formatted time") << 0 << "07:05"
                                               << "07:45" << true;
        QTest::newRow("a date dd.mm.yyyy is no 07:05") << 1 << "07.05.2026"
                                                       << "08:00" << false;
        QTest::newRow("a date dd.mm.yy is no 01:01") << 2 << "01.01.2027"
                                                     << "09:00" << false;
        QTest::newRow("a negative time is no 18:00") << 3 << "-6:00"
                                                     << "10:00" << false;
        QTest::newRow("General fractions of a day are times") << 4 << "10:30"
                                                              << "11:15" << true;
        QTest::newRow("General 7.5 is no 07:50") << 5 << "7,50"
                                                 << "12:00" << false;
        QTest::newRow("a date and time with / is no time") << 6 << "9.12.2025 9:00"
                                                           << "12:30" << false;
    }
    void cislaVeSloupcichCasu()
    {
        QFETCH(int, radek);
        QFETCH(QString, odjezd);
        QFETCH(QString, prijezd);
        QFETCH(bool, citelny);
        TJizdniRad rad;
        QSignalSpy necitelne(&rad, &TJizdniRad::casyNelzePrecist);
        Nacist_sesit(kData + QStringLiteral("casy.xls"), rad);
        QCOMPARE(rad.spoje.size(), 7);
        QCOMPARE(rad.spoje[radek].odjezd, odjezd);
        QCOMPARE(rad.spoje[radek].prijezd, prijezd);
        QCOMPARE(TJizdniRad::citelny(rad.spoje[radek]), citelny);
        // The load names every row that is no train, for the message; the countdown skips them.
        QCOMPARE(necitelne.size(), 1);
        QCOMPARE(necitelne[0][0].value<QList<int>>().contains(radek), !citelny);
        if (!citelny)
            QCOMPARE(TJizdniRad::hodiny(rad.spoje[radek].odjezd), -1);

        // A save writes the text it shows, never a time made of the date.
        TJizdniRad zpet;
        zpet.nahradit(nacistXls(zapsatXls(rad), QStringLiteral("zpet.xls")));
        QCOMPARE(zpet.spoje[radek].odjezd, odjezd);
    }

    // What a save would drop is known after the load: the further sheet and the merged range.
    void listyAsloucene()
    {
        TJizdniRad rad;
        Nacist_sesit(kData + QStringLiteral("casy.xls"), rad);
        QCOMPARE(rad.listy, QStringList({QStringLiteral("Jízdní řád"), QStringLiteral("Zpět")}));
        QCOMPARE(rad.formaty.sloucene.size(), 1);
    }

    // The user's own sheet put first is not shown as a timetable of unreadable rows.
    void ciziListPrvni()
    {
        TJizdniRad rad;
        ObsahRadu puvodni;
        puvodni.odkud = QStringLiteral("Kolín");
        puvodni.spoje = {TSpoj{QStringLiteral("06:10"), QStringLiteral("07:02"), {}, {}, {}, -1}};
        rad.nahradit(puvodni);
        const QString cesta = kData + QStringLiteral("cizi_prvni.xls");
        try {
            Nacist_sesit(cesta, rad);
            QFAIL("the read took a sheet without times as a timetable");
        } catch (const Chyba &e) {
            QCOMPARE(e.zprava(), QStringLiteral("První list „Jízdné“ sešitu „%1“ není jízdní řád: v jeho řádcích "
                                                "není žádný čas odjezdu ani příjezdu. Jízdní řád musí být "
                                                "v sešitu prvním listem.")
                                     .arg(cesta));
        }
        QCOMPARE(rad.odkud, QStringLiteral("Kolín"));
        QCOMPARE(rad.spoje.first().odjezd, QStringLiteral("06:10"));
    }
};

QTEST_GUILESS_MAIN(TstCteniCasu)
#include "tst_cteni_casu.moc"
