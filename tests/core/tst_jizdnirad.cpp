// The timetable in memory: time texts, their conversion, the order of the rows, and the
// edits with the signals each of them sends to the window.
#include "TJizdniRad.h"

#include <QtTest>

namespace {

// A row written as "06:30-07:30#note"; "-" is the placeholder row.
TSpoj radek(const QString &zapis)
{
    const QStringList casti = zapis.split(u'#');
    const QStringList casy = casti[0].split(u'-');
    TSpoj s;
    s.odjezd = casy.value(0);
    s.prijezd = casy.value(1);
    s.poznamka = casti.value(1);
    return s;
}

QString zapis(const TSpoj &s)
{
    QString z = s.odjezd + u'-' + s.prijezd;
    if (!s.poznamka.isEmpty())
        z += u'#' + s.poznamka;
    return z;
}

// A timetable as read from a workbook: rows in the given order, the given row selected.
void nacist(TJizdniRad &rad, const QStringList &radky, int vybrany)
{
    ObsahRadu obsah;
    obsah.odkud = QStringLiteral("Praha");
    obsah.kam = QStringLiteral("Beroun");
    obsah.spoje.clear();
    for (const QString &r : radky)
        obsah.spoje.append(radek(r));
    rad.nahradit(obsah);
    rad.nastavVybrany(vybrany);
}

QStringList zapisy(const TJizdniRad &rad)
{
    QStringList z;
    for (const TSpoj &s : rad.spoje)
        z << zapis(s);
    return z;
}

// Every signal to the window but obsahZmenen, in the order it came.
struct Zaznam {
    QStringList udalosti;
    int zmenObsahu = 0;

    explicit Zaznam(TJizdniRad &rad)
    {
        QObject::connect(&rad, &TJizdniRad::zprava,
                         [this](const QString &t) { udalosti << QStringLiteral("zprava:") + t; });
        QObject::connect(&rad, &TJizdniRad::zmeneno, [this] { udalosti << QStringLiteral("zmeneno"); });
        QObject::connect(&rad, &TJizdniRad::zadnySpoj,
                         [this](bool z) { udalosti << QStringLiteral("zadnySpoj:%1").arg(int(z)); });
        QObject::connect(&rad, &TJizdniRad::zmensit, [this] { udalosti << QStringLiteral("zmensit"); });
        QObject::connect(&rad, &TJizdniRad::zvetsit, [this] { udalosti << QStringLiteral("zvetsit"); });
        QObject::connect(&rad, &TJizdniRad::fokusNaOdjezd, [this] { udalosti << QStringLiteral("fokus"); });
        QObject::connect(&rad, &TJizdniRad::vyberZmenen,
                         [this](int r) { udalosti << QStringLiteral("vyber:%1").arg(r); });
        QObject::connect(&rad, &TJizdniRad::obsahZmenen, [this] { ++zmenObsahu; });
    }
};

QStringList radkyOd6(int pocet)
{
    QStringList r;
    for (int i = 0; i < pocet; ++i)
        r << TJizdniRad::text_casu(6, i) + u'-' + TJizdniRad::text_casu(7, i);
    return r;
}

} // namespace

class TstJizdniRad : public QObject {
    Q_OBJECT
private slots:
    void prevest_cislo_data();
    void prevest_cislo();
    void cist_cas_data();
    void cist_cas();
    void upravy_data();
    void upravy();
    void kontrola_data();
    void kontrola();
    void vymazat();
};

void TstJizdniRad::prevest_cislo_data()
{
    QTest::addColumn<QString>("dil");
    QTest::addColumn<bool>("platne");
    QTest::addColumn<int>("hodnota");

    QTest::newRow("two digits") << "07" << true << 7;
    QTest::newRow("leading blank") << " 12" << true << 12;
    QTest::newRow("leading tab") << "\t5" << true << 5;
    QTest::newRow("minus") << "-3" << true << -3;
    QTest::newRow("plus") << "+4" << true << 4;
    QTest::newRow("dollar hex") << "$1F" << true << 31;
    QTest::newRow("x hex lower digits") << "x1f" << true << 31;
    QTest::newRow("X hex") << "X1F" << true << 31;
    QTest::newRow("0x hex") << "0x10" << true << 16;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("smallest int") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("largest int") << "2147483647" << true << std::numeric_limits<int>::max();
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank only") << " " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("prefix only") << "$" << false << 0;
    QTest::newRow("0x only") << "0x" << false << 0;
    QTest::newRow("hex digit without prefix") << "1a" << false << 0;
    QTest::newRow("trailing colon") << "9:" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("non-ASCII digit") << QString(QChar(0x0663)) << false << 0;
    QTest::newRow("overflow") << "2147483648" << false << 0;
}

void TstJizdniRad::prevest_cislo()
{
    QFETCH(QString, dil);
    QFETCH(bool, platne);
    QFETCH(int, hodnota);

    try {
        const int vysledek = TJizdniRad::prevest_cislo(dil);
        QVERIFY2(platne, qPrintable(QString::number(vysledek)));
        QCOMPARE(vysledek, hodnota);
    } catch (const Chyba &chyba) {
        QVERIFY2(!platne, qPrintable(chyba.zprava()));
        QCOMPARE(chyba.zprava(), QStringLiteral("''%1'' is not a valid integer value").arg(dil));
    }
}

void TstJizdniRad::cist_cas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hodiny");
    QTest::addColumn<int>("minuty");
    QTest::addColumn<QString>("chyba");

    QTest::newRow("zero-padded") << "07:05" << 7 << 5 << "";
    QTest::newRow("midnight") << "00:00" << 0 << 0 << "";
    QTest::newRow("no range check") << "25:99" << 25 << 99 << "";
    QTest::newRow("third character not looked at") << "08x15" << 8 << 15 << "";
    QTest::newRow("one-digit hour") << "9:30" << 0 << 0 << "''9:'' is not a valid integer value";
    QTest::newRow("short text, empty minute") << "07" << 7 << 0 << "'''' is not a valid integer value";
}

void TstJizdniRad::cist_cas()
{
    QFETCH(QString, text);
    QFETCH(int, hodiny);
    QFETCH(int, minuty);
    QFETCH(QString, chyba);

    try {
        const auto [h, m] = TJizdniRad::cist_cas(text);
        QVERIFY2(chyba.isEmpty(), "the conversion error was not raised");
        QCOMPARE(h, hodiny);
        QCOMPARE(m, minuty);
        if (text.at(2) == u':')
            QCOMPARE(TJizdniRad::text_casu(h, m), text);
    } catch (const Chyba &c) {
        QCOMPARE(c.zprava(), chyba);
    }
}

// Each row: a timetable as read, the selected row, a sequence of edits separated by ";"
// ("pridat dh dm ah am", "zmenit dh dm ah am", "odebrat", "seradit"), then what the
// timetable holds, which row is selected, the signals sent and the error raised.
void TstJizdniRad::upravy_data()
{
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<int>("vybrany");
    QTest::addColumn<QString>("upravy");
    QTest::addColumn<QStringList>("ocekavane");
    QTest::addColumn<int>("vybranyPo");
    QTest::addColumn<QStringList>("udalosti");
    QTest::addColumn<QString>("chyba");

    const QString duplikat = QStringLiteral("zprava:Tento spoj již existuje.");

    QTest::newRow("add sorts rows read out of order and selects the new one")
        << QStringList{"07:00-08:00", "06:30-07:30"} << 0 << "pridat 6 40 7 40"
        << QStringList{"06:30-07:30", "06:40-07:40", "07:00-08:00"} << 1
        << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1", "fokus"} << "";
    QTest::newRow("add of a departure that exists with another arrival is refused")
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << "pridat 7 0 9 0"
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << QStringList{duplikat} << "";
    QTest::newRow("change to an existing departure selects the later of the two")
        << QStringList{"06:30-07:30#b", "07:00-08:00#a"} << 0 << "zmenit 7 0 7 45"
        << QStringList{"07:00-07:45#b", "07:00-08:00#a"} << 1 << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1"} << "";
    QTest::newRow("change that keeps both times is refused")
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << "zmenit 7 0 8 0"
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << QStringList{duplikat} << "";
    QTest::newRow("removing the last row selects the new last row")
        << QStringList{"06:00-07:00", "07:00-08:00", "08:00-09:00"} << 2 << "odebrat"
        << QStringList{"06:00-07:00", "07:00-08:00"} << 1 << QStringList{"vyber:1", "zvetsit", "zmeneno"} << "";
    QTest::newRow("removing a middle row keeps the index")
        << QStringList{"06:00-07:00", "07:00-08:00#x", "08:00-09:00#y"} << 1 << "odebrat"
        << QStringList{"06:00-07:00", "08:00-09:00#y"} << 1 << QStringList{"zvetsit", "zmeneno"} << "";
    QTest::newRow("placeholder: add fills it, no duplicate check reads it")
        << QStringList{"-"} << 0 << "pridat 7 5 8 0" << QStringList{"07:05-08:00"} << 0
        << QStringList{"zmeneno", "zadnySpoj:0", "fokus"} << "";
    QTest::newRow("placeholder: change fills it")
        << QStringList{"-"} << 0 << "zmenit 7 5 8 0" << QStringList{"07:05-08:00"} << 0
        << QStringList{"zmeneno", "zadnySpoj:0"} << "";
    QTest::newRow("placeholder: remove empties it again and still marks a change")
        << QStringList{"-"} << 0 << "odebrat" << QStringList{"-"} << 0
        << QStringList{"zadnySpoj:1", "zvetsit", "zmeneno"} << "";
    QTest::newRow("removing the only connection drops its note")
        << QStringList{"07:00-08:00#pozor"} << 0 << "odebrat;pridat 9 0 10 0" << QStringList{"09:00-10:00"} << 0
        << QStringList{"zadnySpoj:1", "zvetsit", "zmeneno", "zmeneno", "zadnySpoj:0", "fokus"} << "";
    QTest::newRow("the eleventh row narrows the columns")
        << radkyOd6(10) << 0 << "pridat 7 0 8 0" << (radkyOd6(10) << "07:00-08:00") << 10
        << QStringList{"zmensit", "zmeneno", "zadnySpoj:0", "vyber:10", "fokus"} << "";
    QTest::newRow("removing back to ten rows widens them")
        << radkyOd6(11) << 10 << "odebrat" << radkyOd6(10) << 9 << QStringList{"vyber:9", "zvetsit", "zmeneno"} << "";
    QTest::newRow("removing to eleven rows keeps them narrow")
        << radkyOd6(12) << 0 << "odebrat" << radkyOd6(12).mid(1) << 0 << QStringList{"zmeneno"} << "";
    QTest::newRow("a one-digit hour sorts by character after 10:00")
        << QStringList{"9:30-10:30", "10:00-11:00"} << 0 << "seradit" << QStringList{"10:00-11:00", "9:30-10:30"} << 0
        << QStringList{} << "";
    QTest::newRow("a one-digit hour stops an add before anything changes")
        << QStringList{"10:00-11:00", "9:30-10:30"} << 0 << "pridat 8 0 9 0" << QStringList{"10:00-11:00", "9:30-10:30"}
        << 0 << QStringList{} << "''9:'' is not a valid integer value";
    QTest::newRow("a bad minute stops the duplicate check without a message")
        << QStringList{"07:00-08:00", "08:3x-09:00"} << 0 << "pridat 8 0 9 0"
        << QStringList{"07:00-08:00", "08:3x-09:00"} << 0 << QStringList{} << "''3x'' is not a valid integer value";
    QTest::newRow("a bad minute is not read when its hour differs")
        << QStringList{"07:00-08:00", "08:3x-09:00"} << 0 << "pridat 7 30 8 30"
        << QStringList{"07:00-08:00", "07:30-08:30", "08:3x-09:00"} << 1
        << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1", "fokus"} << "";
    QTest::newRow("a bad arrival minute stops a change of that departure")
        << QStringList{"07:00-08:y0", "09:00-10:00"} << 1 << "zmenit 7 0 8 0"
        << QStringList{"07:00-08:y0", "09:00-10:00"} << 1 << QStringList{} << "''y0'' is not a valid integer value";
}

void TstJizdniRad::upravy()
{
    QFETCH(QStringList, radky);
    QFETCH(int, vybrany);
    QFETCH(QString, upravy);
    QFETCH(QStringList, ocekavane);
    QFETCH(int, vybranyPo);
    QFETCH(QStringList, udalosti);
    QFETCH(QString, chyba);

    TJizdniRad rad;
    nacist(rad, radky, vybrany);
    Zaznam zaznam(rad);

    QString vyvolana;
    try {
        for (const QString &uprava : upravy.split(u';')) {
            const QStringList s = uprava.split(u' ');
            auto c = [&s](int i) { return s.at(i).toInt(); };
            if (s[0] == u"pridat")
                rad.pridat_spoj(c(1), c(2), c(3), c(4));
            else if (s[0] == u"zmenit")
                rad.zmenit_spoj(c(1), c(2), c(3), c(4));
            else if (s[0] == u"odebrat")
                rad.odebrat_spoj();
            else
                rad.seradit();
        }
    } catch (const Chyba &c) {
        vyvolana = c.zprava();
    }

    QCOMPARE(vyvolana, chyba);
    QCOMPARE(zapisy(rad), ocekavane);
    QCOMPARE(rad.vybrany_radek, vybranyPo);
    QCOMPARE(zaznam.udalosti, udalosti);
    // A refusal or an error leaves the table alone; every edit that went through redraws it.
    const bool odmitnuto = !chyba.isEmpty() || udalosti.contains(QStringLiteral("zprava:Tento spoj již existuje."));
    QCOMPARE(zaznam.zmenObsahu == 0, odmitnuto);
}

void TstJizdniRad::kontrola_data()
{
    QTest::addColumn<QString>("odkud");
    QTest::addColumn<QString>("kam");
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<bool>("uplny");

    QTest::newRow("complete") << "Praha"
                              << "Beroun" << QStringList{"07:00-08:00"} << true;
    QTest::newRow("a route of blanks passes") << " "
                                              << "  " << QStringList{"07:00-08:00"} << true;
    QTest::newRow("no start") << ""
                              << "Beroun" << QStringList{"07:00-08:00"} << false;
    QTest::newRow("no end") << "Praha"
                            << "" << QStringList{"07:00-08:00"} << false;
    QTest::newRow("only the placeholder row") << "Praha"
                                              << "Beroun" << QStringList{"-"} << false;
}

void TstJizdniRad::kontrola()
{
    QFETCH(QString, odkud);
    QFETCH(QString, kam);
    QFETCH(QStringList, radky);
    QFETCH(bool, uplny);

    TJizdniRad rad;
    nacist(rad, radky, 0);
    rad.nastavit_odkud(odkud);
    rad.nastavit_kam(kam);
    Zaznam zaznam(rad);

    QCOMPARE(rad.kontrola(), uplny);
    QCOMPARE(zaznam.udalosti,
             uplny ? QStringList{} : QStringList{QStringLiteral("zprava:Je třeba vyplnit odkud, kam a spoje.")});
}

void TstJizdniRad::vymazat()
{
    TJizdniRad rad;
    ObsahRadu obsah;
    obsah.odkud = QStringLiteral("Praha");
    obsah.kam = QStringLiteral("Beroun");
    obsah.trasaDalsi = {{2, QStringLiteral("linka S7")}};
    obsah.trasaPoznamky = {{2, QStringLiteral("pozn")}};
    obsah.spoje = {radek(QStringLiteral("06:00-07:00#a")), radek(QStringLiteral("07:00-08:00#b"))};
    obsah.spoje[1].dalsi = {{2, QStringLiteral("nástupiště 3")}};
    obsah.sloupcu = 3;
    obsah.formaty.formaty = {FormatBunky{}};
    obsah.formaty.bunky = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    obsah.formaty.radku = 3;
    obsah.formaty.sloupcu = 3;
    rad.nahradit(obsah);
    rad.nastavVybrany(1);
    Zaznam zaznam(rad);

    rad.vymazat();

    QCOMPARE(static_cast<const ObsahRadu &>(rad).spoje, QList<TSpoj>{TSpoj{}});
    QVERIFY(rad.odkud.isEmpty() && rad.kam.isEmpty());
    QVERIFY(rad.trasaDalsi.isEmpty() && rad.trasaPoznamky.isEmpty());
    QVERIFY(rad.formaty.prazdne());
    QCOMPARE(rad.sloupcu, 2);
    QCOMPARE(rad.vybrany_radek, 0);
    QVERIFY(!rad.ma_spoje());
    // Emptying is no edit of connections: the unsaved-changes flag stays as it was.
    QCOMPARE(zaznam.udalosti, QStringList{QStringLiteral("vyber:0")});
    QVERIFY(zaznam.zmenObsahu > 0);
}

QTEST_GUILESS_MAIN(TstJizdniRad)
#include "tst_jizdnirad.moc"
