// The timetable in memory: time texts, their conversion, the order of the rows, and the
// edits with the signals each of them sends to the window.
#include "TJizdniRad.h"

#include <QtTest>

namespace {

// A row written as "06:30-07:30#note"; "-" is the placeholder row.
TSpoj radek(const QString &zapis)
{
    // Splits off the note at the first '#', then the times at '-'. "-" yields two empty times (the
    // placeholder row), and value() gives an empty text for a missing piece, so "06:30" alone has
    // an empty arrival.
    const QStringList casti = zapis.split(u'#');
    const QStringList casy = casti[0].split(u'-');
    TSpoj s;
    s.odjezd = casy.value(0);
    s.prijezd = casy.value(1);
    s.poznamka = casti.value(1);
    return s;
}

// Inverse of radek: an empty TSpoj writes as "-", and the '#' part is added only for a non-empty
// note, so expected lists in the data rows can be written in the same form.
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
    // Cleared so the loaded timetable holds exactly the given rows, whatever a default ObsahRadu
    // starts with.
    obsah.spoje.clear();
    for (const QString &r : radky)
        obsah.spoje.append(radek(r));
    rad.nahradit(obsah);
    // The selection is set after nahradit so that it indexes the new rows.
    rad.nastavVybrany(vybrany);
}

// Reads the rows in their current order, so tests can check both the content and the sort order.
QStringList zapisy(const TJizdniRad &rad)
{
    QStringList z;
    for (const TSpoj &s : rad.spoje)
        z << zapis(s);
    return z;
}

// Every signal to the window but obsahZmenen, in the order it came.
struct Zaznam {
    // One entry per signal in arrival order, with arguments appended (for example "vyber:1" or
    // "zadnySpoj:0"), so a test can compare the whole sequence in one QCOMPARE.
    QStringList udalosti;
    // obsahZmenen is only counted, because tests check only whether the table was redrawn, not how
    // often.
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

// Gives pocet rows with distinct, ascending departures one minute apart, each arriving an hour
// later: for example, 3 gives 06:00-07:00, 06:01-07:01, 06:02-07:02.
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
    void cist_cas_data();
    void cist_cas();
    void nacteneCasy();
    void upravy_data();
    void upravy();
    void kontrola_data();
    void kontrola();
    void vymazat();
};

// QtTest calls each *_data slot to build the rows, then runs the matching slot once per row.
void TstJizdniRad::cist_cas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hodiny"); // -1: no time of day
    QTest::addColumn<int>("minuty");

    QTest::newRow("time text") << "07:05" << 7 << 5;
    QTest::newRow("midnight") << "00:00" << 0 << 0;
    QTest::newRow("one-digit hour") << "9:30" << 9 << 30;
    QTest::newRow("full stop") << "9.30" << 9 << 30;
    QTest::newRow("full stop, two digits") << "09.30" << 9 << 30;
    QTest::newRow("with seconds, as a time cell reads") << "09:30:00" << 9 << 30;
    QTest::newRow("one-digit hour with seconds") << "9:30:00" << 9 << 30;
    QTest::newRow("blanks around") << "  9:30 \t" << 9 << 30;
    QTest::newRow("no-break spaces of a web page") << QStringLiteral("\u00A09:30\u00A0") << 9 << 30;
    // The twelve-hour suffix shifts PM hours by 12 except 12 itself, and maps 12 AM to hour 0
    // (next two rows).
    QTest::newRow("twelve-hour clock, afternoon") << "9:30:00 PM" << 21 << 30;
    QTest::newRow("twelve-hour clock, midnight") << "12:05:00 AM" << 0 << 5;
    QTest::newRow("twelve-hour clock, noon") << "12:05 pm" << 12 << 5;
    QTest::newRow("last minute of the day") << "23:59" << 23 << 59;

    // Any text that is not a time of day gives -1 for both hours and minutes.
    QTest::newRow("letters") << "ab:cd" << -1 << -1;
    QTest::newRow("hour out of range") << "25:00" << -1 << -1;
    QTest::newRow("minute out of range") << "07:60" << -1 << -1;
    // The hour may have one digit, but the minute must have two.
    QTest::newRow("one-digit minute") << "9:5" << -1 << -1;
    QTest::newRow("three-digit hour") << "123:00" << -1 << -1;
    QTest::newRow("seconds out of range") << "09:30:75" << -1 << -1;
    // Whichever separator is used, it must be used throughout.
    QTest::newRow("mixed separators") << "09.30:00" << -1 << -1;
    QTest::newRow("other separator") << "08x15" << -1 << -1;
    QTest::newRow("hexadecimal pieces") << "x1:x2" << -1 << -1;
    QTest::newRow("sign") << "-1:30" << -1 << -1;
    // With AM/PM the hour must be 12 or less.
    QTest::newRow("hour 13 on the twelve-hour clock") << "13:00 PM" << -1 << -1;
    QTest::newRow("words after it") << "9:30 ráno" << -1 << -1;
    QTest::newRow("hour only") << "07" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("non-ASCII digits") << QStringLiteral("\u0669:\u0663\u0660") << -1 << -1;
}

void TstJizdniRad::cist_cas()
{
    QFETCH(QString, text);
    QFETCH(int, hodiny);
    QFETCH(int, minuty);

    // All four readers must agree on the same row: the pair, the optional, and the separate hour
    // and minute accessors, with -1 where nothing is read.
    QCOMPARE(TJizdniRad::cist_cas(text), (std::pair<int, int>{hodiny, minuty}));
    QCOMPARE(TJizdniRad::precist_cas(text).has_value(), hodiny >= 0);
    QCOMPARE(TJizdniRad::hodiny(text), hodiny);
    QCOMPARE(TJizdniRad::minuty(text), minuty);
}

// A load writes the times people write as time texts and names the rows whose times still
// cannot be read, keeping them as they are; blank rows are no such rows.
void TstJizdniRad::nacteneCasy()
{
    TJizdniRad rad;
    QList<QList<int>> nahlaseno;
    // Each casyNelzePrecist emission is stored as one list of row indexes.
    connect(&rad, &TJizdniRad::casyNelzePrecist, this, [&](const QList<int> &r) { nahlaseno << r; });
    // Row 1 has an unreadable departure, row 2 is the blank placeholder, row 3 needs trimming and
    // loses its seconds, row 4 has an arrival past 23, and row 5 has an arrival but no departure.
    nacist(rad, {"9:30-10:05", "ab:cd-10:40", "-", " 10.15 -10:50:00", "11:00-25:00", "-12:00"}, 0);
    QCOMPARE(zapisy(rad), (QStringList{"09:30-10:05", "ab:cd-10:40", "-", "10:15-10:50", "11:00-25:00", "-12:00"}));
    // One signal per load, naming rows 1, 4 and 5: an empty departure counts as unreadable when
    // the row has an arrival, but not in the fully blank row.
    QCOMPARE(nahlaseno, (QList<QList<int>>{{1, 4, 5}}));
    QVERIFY(!TJizdniRad::citelny(rad.spoje[1]));
    QVERIFY(TJizdniRad::citelny(rad.spoje[2]));

    nacist(rad, {"07:00-08:00"}, 0);
    QCOMPARE(nahlaseno.size(), 2);
    // A load with nothing unreadable still sends the signal, carrying an empty list.
    QCOMPARE(nahlaseno[1], QList<int>{});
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

    // The rows are loaded unsorted; the add sorts them, and the selection follows the new row to
    // index 1.
    QTest::newRow("add sorts rows read out of order and selects the new one")
        << QStringList{"07:00-08:00", "06:30-07:30"} << 0 << "pridat 6 40 7 40"
        << QStringList{"06:30-07:30", "06:40-07:40", "07:00-08:00"} << 1
        << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1", "fokus"} << "";
    // Duplicates are judged by the departure alone, so a different arrival does not help.
    QTest::newRow("add of a departure that exists with another arrival is refused")
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << "pridat 7 0 9 0"
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << QStringList{duplikat} << "";
    // Row 0 is moved to 07:00 and sorts first (07:45 before 08:00), yet index 1 is selected; with
    // no note given, its note "b" stays.
    QTest::newRow("change to an existing departure selects the later of the two")
        << QStringList{"06:30-07:30#b", "07:00-08:00#a"} << 0 << "zmenit 7 0 7 45"
        << QStringList{"07:00-07:45#b", "07:00-08:00#a"} << 1 << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1"} << "";
    // Changing the selected row to its own times counts as a duplicate.
    QTest::newRow("change that keeps both times is refused")
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << "zmenit 7 0 8 0"
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << QStringList{duplikat} << "";
    QTest::newRow("change that keeps both times applies the note typed with it")
        << QStringList{"06:30-07:30", "07:00-08:00"} << 1 << "zmenit 7 0 8 0 #pozor"
        << QStringList{"06:30-07:30", "07:00-08:00#pozor"} << 1 << QStringList{"zmeneno", "zadnySpoj:0"} << "";
    QTest::newRow("add gives the new row the note typed with it, not the selected one")
        << QStringList{"06:00-07:00"} << 0 << "pridat 8 0 9 0 #pozor" << QStringList{"06:00-07:00", "08:00-09:00#pozor"}
        << 1 << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1", "fokus"} << "";
    // A departure of -1 -1 leaves the unreadable text "abc" as it was and changes only the
    // arrival.
    QTest::newRow("change with no departure keeps the text that cannot be read")
        << QStringList{"09:00-10:00", "abc-def"} << 1 << "zmenit -1 -1 8 0" << QStringList{"09:00-10:00", "abc-08:00"}
        << 1 << QStringList{"zmeneno", "zadnySpoj:0"} << "";
    // vyber is sent first, then zvetsit, then zmeneno; with an unchanged index, vyber is not sent
    // at all (next row).
    QTest::newRow("removing the last row selects the new last row")
        << QStringList{"06:00-07:00", "07:00-08:00", "08:00-09:00"} << 2 << "odebrat"
        << QStringList{"06:00-07:00", "07:00-08:00"} << 1 << QStringList{"vyber:1", "zvetsit", "zmeneno"} << "";
    QTest::newRow("removing a middle row keeps the index")
        << QStringList{"06:00-07:00", "07:00-08:00#x", "08:00-09:00#y"} << 1 << "odebrat"
        << QStringList{"06:00-07:00", "08:00-09:00#y"} << 1 << QStringList{"zvetsit", "zmeneno"} << "";
    // On the placeholder, an add fills row 0 instead of appending, so the index stays 0 and no
    // vyber is sent.
    QTest::newRow("placeholder: add fills it, no duplicate check reads it")
        << QStringList{"-"} << 0 << "pridat 7 5 8 0" << QStringList{"07:05-08:00"} << 0
        << QStringList{"zmeneno", "zadnySpoj:0", "fokus"} << "";
    QTest::newRow("placeholder: change fills it")
        << QStringList{"-"} << 0 << "zmenit 7 5 8 0" << QStringList{"07:05-08:00"} << 0
        << QStringList{"zmeneno", "zadnySpoj:0"} << "";
    // The placeholder stays as the one row, and zadnySpoj:1 reports that no connection remains.
    QTest::newRow("placeholder: remove empties it again and still marks a change")
        << QStringList{"-"} << 0 << "odebrat" << QStringList{"-"} << 0
        << QStringList{"zadnySpoj:1", "zvetsit", "zmeneno"} << "";
    QTest::newRow("removing the only connection drops its note")
        << QStringList{"07:00-08:00#pozor"} << 0 << "odebrat;pridat 9 0 10 0" << QStringList{"09:00-10:00"} << 0
        << QStringList{"zadnySpoj:1", "zvetsit", "zmeneno", "zmeneno", "zadnySpoj:0", "fokus"} << "";
    // Going from 10 rows to 11 sends zmensit, and it comes before zmeneno.
    QTest::newRow("the eleventh row narrows the columns")
        << radkyOd6(10) << 0 << "pridat 7 0 8 0" << (radkyOd6(10) << "07:00-08:00") << 10
        << QStringList{"zmensit", "zmeneno", "zadnySpoj:0", "vyber:10", "fokus"} << "";
    QTest::newRow("removing back to ten rows widens them")
        << radkyOd6(11) << 10 << "odebrat" << radkyOd6(10) << 9 << QStringList{"vyber:9", "zvetsit", "zmeneno"} << "";
    // From 12 rows to 11 nothing widens, since only a count of 10 or fewer sends zvetsit; index 0
    // stays and points at the former second row.
    QTest::newRow("removing to eleven rows keeps them narrow")
        << radkyOd6(12) << 0 << "odebrat" << radkyOd6(12).mid(1) << 0 << QStringList{"zmeneno"} << "";
    // The load has already written 9:30 as 09:30, and seradit sends no signal.
    QTest::newRow("a time read as 9:30 counts as 09:30 and sorts before 10:00")
        << QStringList{"9:30-10:30", "10:00-11:00"} << 0 << "seradit" << QStringList{"09:30-10:30", "10:00-11:00"} << 0
        << QStringList{} << "";
    // A refused add leaves the unsorted order and the selection untouched.
    QTest::newRow("a time read as 9:30 refuses an add of the same departure")
        << QStringList{"10:00-11:00", "9:30-10:30"} << 0 << "pridat 9 30 9 45"
        << QStringList{"10:00-11:00", "09:30-10:30"} << 0 << QStringList{duplikat} << "";
    // The unreadable "08:3x" sorts after every readable departure, so the new 08:00 lands at index
    // 1.
    QTest::newRow("a departure that cannot be read is no duplicate of anything")
        << QStringList{"07:00-08:00", "08:3x-09:00"} << 0 << "pridat 8 0 9 0"
        << QStringList{"07:00-08:00", "08:00-09:00", "08:3x-09:00"} << 1
        << QStringList{"zmeneno", "zadnySpoj:0", "vyber:1", "fokus"} << "";
    QTest::newRow("a row whose arrival cannot be read is changed like any other")
        << QStringList{"07:00-08:y0", "09:00-10:00"} << 0 << "zmenit 7 5 8 0"
        << QStringList{"07:05-08:00", "09:00-10:00"} << 0 << QStringList{"zmeneno", "zadnySpoj:0"} << "";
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
    // Attached after loading, so only the signals of the edits themselves are recorded.
    Zaznam zaznam(rad);

    QString vyvolana;
    try {
        for (const QString &uprava : upravy.split(u';')) {
            const QStringList s = uprava.split(u' ');
            // toInt reads "-1" as -1, which zmenit takes as "keep the existing departure text".
            auto c = [&s](int i) { return s.at(i).toInt(); };
            // A last word "#text" is the note typed with the connection.
            const std::optional<QString> poznamka =
                s.last().startsWith(u'#') ? std::optional<QString>(s.last().mid(1)) : std::nullopt;
            // pridat gets an empty note when none was typed, while zmenit gets nullopt, which
            // keeps the row's existing note (as the "b" and "a" rows show).
            if (s[0] == u"pridat")
                rad.pridat_spoj(c(1), c(2), c(3), c(4), {}, poznamka.value_or(QString()));
            else if (s[0] == u"zmenit")
                rad.zmenit_spoj(c(1), c(2), c(3), c(4), {}, poznamka);
            else if (s[0] == u"odebrat")
                rad.odebrat_spoj();
            else
                rad.seradit();
        }
    } catch (const Chyba &c) {
        // An error stops the remaining edits, and its message is compared with the expected one.
        vyvolana = c.zprava();
    }

    QCOMPARE(vyvolana, chyba);
    QCOMPARE(zapisy(rad), ocekavane);
    QCOMPARE(rad.vybrany_radek, vybranyPo);
    QCOMPARE(zaznam.udalosti, udalosti);
    // A refusal or an error leaves the table alone; every edit that went through redraws it.
    const bool odmitnuto = !chyba.isEmpty() || udalosti.contains(QStringLiteral("zprava:Tento spoj již existuje."));
    // The table must have been redrawn exactly when the edit was neither refused nor failed.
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
    // The route check does not trim, so blank names count as filled.
    QTest::newRow("a route of blanks passes") << " "
                                              << "  " << QStringList{"07:00-08:00"} << true;
    QTest::newRow("no start") << ""
                              << "Beroun" << QStringList{"07:00-08:00"} << false;
    QTest::newRow("no end") << "Praha"
                            << "" << QStringList{"07:00-08:00"} << false;
    // The placeholder alone counts as having no connections.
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
    // Attached after setup, so only what kontrola sends is recorded.
    Zaznam zaznam(rad);

    QCOMPARE(rad.kontrola(), uplny);
    // A failed check sends exactly one message and nothing else.
    QCOMPARE(zaznam.udalosti,
             uplny ? QStringList{} : QStringList{QStringLiteral("zprava:Je třeba vyplnit odkud, kam a spoje.")});
}

void TstJizdniRad::vymazat()
{
    TJizdniRad rad;
    ObsahRadu obsah;
    obsah.odkud = QStringLiteral("Praha");
    obsah.kam = QStringLiteral("Beroun");
    // Every part of the content is made non-default so that vymazat can be seen to reset each one;
    // the formats cover 3 × 3 = 9 cells.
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

    // After emptying, a single placeholder row remains.
    QCOMPARE(static_cast<const ObsahRadu &>(rad).spoje, QList<TSpoj>{TSpoj{}});
    QVERIFY(rad.odkud.isEmpty() && rad.kam.isEmpty());
    QVERIFY(rad.trasaDalsi.isEmpty() && rad.trasaPoznamky.isEmpty());
    QVERIFY(rad.formaty.prazdne());
    // The column count returns to 2 even though 3 were loaded.
    QCOMPARE(rad.sloupcu, 2);
    QCOMPARE(rad.vybrany_radek, 0);
    QVERIFY(!rad.ma_spoje());
    // Emptying is no edit of connections: the unsaved-changes flag stays as it was.
    QCOMPARE(zaznam.udalosti, QStringList{QStringLiteral("vyber:0")});
    // obsahZmenen still fires, so the window redraws the emptied table although zmeneno is absent.
    QVERIFY(zaznam.zmenObsahu > 0);
}

// Runs without a GUI application, since these tests only use signals and data.
QTEST_GUILESS_MAIN(TstJizdniRad)
#include "tst_jizdnirad.moc"
