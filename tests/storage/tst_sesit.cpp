// A timetable written to a workbook file and read back: what the user saved is what the
// program shows next time, and what the normalisation changes it changes the same way
// whichever text it meets.
#include "Sesit.h"
#include "SloupecZnacek.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ObsahRadu)

namespace {

TSpoj spoj(const QString &odjezd, const QString &prijezd, const QString &poznamka = {})
{
    TSpoj s;
    s.odjezd = odjezd;
    s.prijezd = prijezd;
    s.poznamka = poznamka;
    return s;
}

ObsahRadu obsah(const QString &odkud, const QString &kam, QList<TSpoj> spoje)
{
    ObsahRadu o;
    o.odkud = odkud;
    o.kam = kam;
    if (!spoje.isEmpty())
        o.spoje = std::move(spoje);
    return o;
}

// The parts of a timetable that a file carries: texts, notes and the table's width.
struct Texty {
    QString odkud, kam;
    QList<QStringList> radky;
    bool operator==(const Texty &) const = default;
};

Texty texty(const ObsahRadu &o)
{
    Texty t{o.odkud, o.kam, {}};
    for (const TSpoj &s : o.spoje) {
        QStringList radek{s.odjezd, s.prijezd, s.poznamka};
        for (int c = 2; c < o.sloupcu; ++c)
            radek.append(s.dalsi.value(c));
        t.radky.append(radek);
    }
    return t;
}

char *toString(const Texty &t)
{
    QStringList r{t.odkud + u'|' + t.kam};
    for (const QStringList &radek : t.radky)
        r.append(radek.join(u'|'));
    return qstrdup(r.join(u'\n').toUtf8().constData());
}

// The shape of a table and every cell and note that holds something, one line each.
QStringList popis(const ObsahRadu &o)
{
    QStringList r{QStringLiteral("%1 x %2").arg(o.spoje.size() + 1).arg(o.sloupcu)};
    for (qsizetype i = 0; i <= o.spoje.size(); ++i) {
        const TSpoj *s = i == 0 ? nullptr : &o.spoje[i - 1];
        QMap<int, QString> texty = s ? s->dalsi : o.trasaDalsi;
        texty.insert(0, s ? s->odjezd : o.odkud);
        texty.insert(1, s ? s->prijezd : o.kam);
        QMap<int, QString> poznamky = s ? s->dalsiPoznamky : o.trasaPoznamky;
        if (s && !s->poznamka.isEmpty())
            poznamky.insert(1, s->poznamka);
        for (auto it = texty.cbegin(); it != texty.cend(); ++it)
            if (!it->isEmpty())
                r.append(QStringLiteral("%1,%2: %3").arg(i).arg(it.key()).arg(*it));
        for (auto it = poznamky.cbegin(); it != poznamky.cend(); ++it)
            r.append(QStringLiteral("note %1,%2: %3").arg(i).arg(it.key()).arg(*it));
    }
    return r;
}

} // namespace

class TestSesit : public QObject {
    Q_OBJECT

private slots:
    void tamAZpet_data();
    void tamAZpet();
    void sirsiListZustane();
    void znackyTamAZpet_data();
    void znackyTamAZpet();
    void zlomyslnySesit_data();
    void zlomyslnySesit();
    void cteniNezmeniRadPriChybe();
};

void TestSesit::tamAZpet_data()
{
    QTest::addColumn<ObsahRadu>("zapsano");
    QTest::addColumn<ObsahRadu>("precteno");

    const ObsahRadu beroun =
        obsah("Praha", "Beroun",
              {spoj("06:05", "06:44"), spoj("07:05", "07:44", "jen v pracovní dny"), spoj("08:05", "08:44")});
    QTest::newRow("route, connections in their order, a note") << beroun << beroun;

    const ObsahRadu neserazene = obsah("A", "B", {spoj("07:00", "07:30"), spoj("06:30", "07:00")});
    QTest::newRow("rows keep the file's order") << neserazene << neserazene;

    const ObsahRadu pismena =
        obsah("Říčany", "Čerčany", {spoj("07:05", "07:40", "přestup v Benešově, kůň"), spoj("á", "é í")});
    QTest::newRow("16-bit and 8-bit texts") << pismena << pismena;

    const ObsahRadu bezTrasy = obsah("", "", {spoj("07:05", "07:40")});
    QTest::newRow("empty route") << bezTrasy << bezTrasy;

    const ObsahRadu jenTrasa = obsah("Kolín", "Pardubice", {});
    QTest::newRow("only the placeholder row") << jenTrasa << jenTrasa;

    const ObsahRadu polovicni = obsah("Odkud", "", {spoj("07:05", "")});
    QTest::newRow("a row with an empty arrival") << polovicni << polovicni;

    QTest::newRow("CR LF and lone CR in a note become LF")
        << obsah("A", "B", {spoj("07:05", "07:40", "první\r\ndruhý\rtřetí")})
        << obsah("A", "B", {spoj("07:05", "07:40", "první\ndruhý\ntřetí")});

    QTest::newRow("<br> in a cell becomes a line break") << obsah("Praha<br>hl. n.", "B", {spoj("07:05", "07:40")})
                                                         << obsah("Praha\r\nhl. n.", "B", {spoj("07:05", "07:40")});

    QTest::newRow("markup loses its tags and entities")
        << obsah("<b>Praha</b> &amp; okolí", "B", {spoj("07:05", "07:40")})
        << obsah("Praha & okolí", "B", {spoj("07:05", "07:40")});

    QTest::newRow("a note keeps its markup") << obsah("A", "B", {spoj("07:05", "07:40", "<b>pozor</b>")})
                                             << obsah("A", "B", {spoj("07:05", "07:40", "<b>pozor</b>")});

    QTest::newRow("texts that look like numbers, formulas and times stay texts")
        << obsah("=1+1", "0815", {spoj("07:05", "1e3")}) << obsah("=1+1", "0815", {spoj("07:05", "1e3")});
}

void TestSesit::tamAZpet()
{
    QFETCH(ObsahRadu, zapsano);
    QFETCH(ObsahRadu, precteno);

    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath("řád.xls");

    TJizdniRad rad;
    rad.nahradit(zapsano);
    Zapsat_sesit(cesta, rad);

    TJizdniRad zpet;
    Nacist_sesit(cesta, zpet);
    QCOMPARE(texty(zpet), texty(precteno));
    QCOMPARE(zpet.sloupcu, 2);
}

// A column a spreadsheet user added survives opening and saving the timetable again.
void TestSesit::sirsiListZustane()
{
    ObsahRadu o = obsah("A", "B", {spoj("07:05", "07:40"), spoj("08:05", "08:40")});
    o.sloupcu = 4;
    o.trasaDalsi = {{2, "nástupiště"}};
    o.spoje[1].dalsi = {{2, "3"}, {3, "jen v sobotu"}};
    o.spoje[0].dalsiPoznamky.insert(0, "poznámka u odjezdu");

    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath("siroky.xls");
    TJizdniRad rad;
    rad.nahradit(o);
    Zapsat_sesit(cesta, rad);

    TJizdniRad zpet;
    Nacist_sesit(cesta, zpet);
    QCOMPARE(zpet.sloupcu, 4);
    QCOMPARE(texty(zpet), texty(o));
    QCOMPARE(zpet.trasaDalsi.value(2), QStringLiteral("nástupiště"));
    QCOMPARE(zpet.spoje[0].dalsiPoznamky.value(0), QStringLiteral("poznámka u odjezdu"));

    // And a second save of what was read keeps all of it.
    Zapsat_sesit(cesta, zpet);
    TJizdniRad potreti;
    Nacist_sesit(cesta, potreti);
    QCOMPARE(texty(potreti), texty(o));
}

void TestSesit::znackyTamAZpet_data()
{
    QTest::addColumn<QStringList>("znacky"); // the days of the connections 06:40, 07:40, 08:40
    QTest::addColumn<int>("sloupcu");

    QTest::newRow("without marks: two columns") << QStringList{"", "", ""} << 2;
    QTest::newRow("marks, 16-bit and 8-bit, and a row without") << QStringList{"\u2692", "", "6, +"} << 3;
}

// The days typed with a connection are saved in column C and read back; a load and a save
// leave the file's bytes as they were, with marks and without.
void TestSesit::znackyTamAZpet()
{
    QFETCH(QStringList, znacky);
    QFETCH(int, sloupcu);

    TJizdniRad rad;
    rad.nastavit_odkud(QStringLiteral("Praha"));
    rad.nastavit_kam(QStringLiteral("Beroun"));
    for (int i = 0; i < znacky.size(); ++i)
        rad.pridat_spoj(6 + i, 40, 7 + i, 20, znacky[i]);

    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath("znacky.xls");
    Zapsat_sesit(cesta, rad);
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::ReadOnly));
    const QByteArray poprve = soubor.readAll();
    soubor.close();

    TJizdniRad zpet;
    Nacist_sesit(cesta, zpet);
    QStringList prectene;
    for (const TSpoj &s : std::as_const(zpet.spoje))
        prectene << znackySpoje(s);
    QCOMPARE(prectene, znacky);
    QCOMPARE(zpet.sloupcu, sloupcu);

    Zapsat_sesit(cesta, zpet);
    QVERIFY(soubor.open(QIODevice::ReadOnly));
    QVERIFY(soubor.readAll() == poprve);
}

// Crafted workbooks (tests/data/zlomyslne, made by make.py there) that once cost far more
// memory than their size: they read to what they hold, and writing the timetable back and
// reading it again keeps every cell and note.
void TestSesit::zlomyslnySesit_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<QStringList>("obsah");

    QStringList tri{"4 x 2", "0,0: Praha", "0,1: Beroun"};
    for (int r = 1; r <= 3; ++r)
        tri << QStringLiteral("%1,0: 07:0%1").arg(r) << QStringLiteral("%1,1: 08:0%1").arg(r);
    tri.insert(5, QStringLiteral("note 1,1: jen jedna poznámka"));
    QTest::newRow("three notes naming one note text: only the first has it") << "jeden_text_tri_poznamky.xls" << tri;

    QTest::newRow("one cell at IV65536: the whole sheet, one text")
        << "posledni_bunka.xls" << QStringList{"65536 x 256", "0,0: Praha", "65535,255: IV65536"};

    QStringList radek{"2 x 256"};
    for (int c = 0; c < 256; ++c)
        radek << QStringLiteral("1,%1: c%1").arg(c);
    radek << QStringLiteral("note 1,255: na IV2");
    QTest::newRow("every column of a row, a note on the last") << "cely_radek.xls" << radek;
}

void TestSesit::zlomyslnySesit()
{
    QFETCH(QString, soubor);
    QFETCH(QStringList, obsah);

    TJizdniRad rad;
    Nacist_sesit(QStringLiteral(PENDLOVKA_TEST_DATA "/zlomyslne/") + soubor, rad);
    QCOMPARE(popis(rad), obsah);

    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath(QStringLiteral("zpet.xls"));
    Zapsat_sesit(cesta, rad);
    TJizdniRad zpet;
    Nacist_sesit(cesta, zpet);
    QCOMPARE(popis(zpet), obsah);
}

// A file that fails to read leaves the timetable on screen exactly as it was.
void TestSesit::cteniNezmeniRadPriChybe()
{
    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath("kratky.xls");
    TJizdniRad rad;
    rad.nahradit(obsah("Praha", "Beroun", {spoj("07:05", "07:44", "poznámka")}));
    Zapsat_sesit(cesta, rad);

    // Cut the file in half: the compound file no longer holds its whole stream.
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::ReadWrite));
    QVERIFY(soubor.resize(soubor.size() / 2));
    soubor.close();

    TJizdniRad naObrazovce;
    naObrazovce.nahradit(obsah("Kolín", "Pardubice", {spoj("09:00", "09:45", "zůstane")}));
    const Texty predtim = texty(naObrazovce);
    QVERIFY_THROWS_EXCEPTION(Chyba, Nacist_sesit(cesta, naObrazovce));
    QCOMPARE(texty(naObrazovce), predtim);
}

QTEST_GUILESS_MAIN(TestSesit)
#include "tst_sesit.moc"
