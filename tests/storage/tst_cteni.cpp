// The workbook reader: how cells that a spreadsheet program wrote read back (values, notes,
// used range, display alignment), and every refusal with its exact message, after which the
// timetable on screen is as it was. Fixtures in tests/data/cteni were made by Gnumeric from
// the sources beside them (make.sh); the rest comes from the shared .xls corpus.
#include "DnyProvozu.h"
#include "Sesit.h"
#include "SloupecZnacek.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <limits>

namespace {

const QString kData = QStringLiteral(PENDLOVKA_TEST_DATA "/cteni/");
const QString kKorpus = QStringLiteral(PENDLOVKA_CORPUS "/");

// The text of table cell (row, column) as the reader handed it over.
QString bunka(const ObsahRadu &o, int radek, int sloupec)
{
    if (radek == 0)
        return sloupec == 0 ? o.odkud : sloupec == 1 ? o.kam : o.trasaDalsi.value(sloupec);
    const TSpoj &s = o.spoje.at(radek - 1);
    return s.textSloupce(sloupec);
}

QByteArray obsahSouboru(const QString &cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(cesta));
    return f.readAll();
}

// A timetable with content, to show that a failed read leaves it alone.
void naplnit(TJizdniRad &rad)
{
    ObsahRadu o;
    o.odkud = QStringLiteral("Kolín");
    o.kam = QStringLiteral("Praha");
    TSpoj spoj;
    spoj.odjezd = QStringLiteral("06:10");
    spoj.prijezd = QStringLiteral("07:02");
    spoj.poznamka = QStringLiteral("rychlík");
    o.spoje = {spoj};
    rad.nahradit(o);
}

} // namespace

class TstCteni : public QObject {
    Q_OBJECT

private slots:
    void hodnoty_data();
    void hodnoty();
    void tvarTabulky();
    void sdileneTexty_data();
    void sdileneTexty();
    void znacky();
    void zarovnani_data();
    void zarovnani();
    void chyby_data();
    void chyby();
};

void TstCteni::hodnoty_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<int>("radek");
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<QString>("text");
    const QLocale loc = QLocale::system();
    const QString h = kData + QStringLiteral("hodnoty.xls");
    QTest::newRow("text of the first sheet, though the second is active") << h << 0 << 0 << "Praha";
    QTest::newRow("time typed as 7:05 reads with seconds") << h << 1 << 0 << "7:05:00";
    QTest::newRow("plain 12 with two decimals and a comma") << h << 1 << 1 << "12,00";
    QTest::newRow("TRUE") << h << 2 << 0 << "TRUE";
    QTest::newRow("date in the short date form")
        << h << 2 << 1 << loc.toString(QDate(2025, 1, 1), QLocale::ShortFormat);
    QTest::newRow("text in column C") << h << 2 << 2 << "sloupec C";
    QTest::newRow("formula with a text result") << h << 3 << 0 << "0815";
    QTest::newRow("date and time by the cell's own format") << h << 3 << 1 << "1.1.2025 12:00";
    QTest::newRow("1904 date system") << kData + QStringLiteral("rok1904.xls") << 0 << 1
                                      << loc.toString(QDate(2025, 1, 1), QLocale::ShortFormat);
    QTest::newRow("shared string split by CONTINUE")
        << kKorpus + QStringLiteral("ok/calamine_sst_continue.xls") << 135 << 0 << "New CONTINUE block";
    QTest::newRow("error value") << kKorpus + QStringLiteral("ok/sheetjs_ErrorTypes.xls") << 2 << 0 << "#DIV/0!";
}

void TstCteni::hodnoty()
{
    QFETCH(QString, soubor);
    QFETCH(int, radek);
    QFETCH(int, sloupec);
    QFETCH(QString, text);
    if (soubor.startsWith(kKorpus) && !QFile::exists(soubor))
        QSKIP("the shared corpus is missing");
    QVERIFY2(QLocale::system().decimalPoint() == u",", "run under LC_ALL=cs_CZ.UTF-8, as ctest does");
    const ObsahRadu o = nacistXls(obsahSouboru(soubor), soubor);
    QCOMPARE(bunka(o, radek, sloupec), text);
}

void TstCteni::tvarTabulky()
{
    TJizdniRad rad;
    Nacist_sesit(kData + QStringLiteral("hodnoty.xls"), rad);
    QCOMPARE(rad.sloupcu, 3);
    QCOMPARE(rad.spoje.size(), 3);
    QCOMPARE(rad.spoje[0].poznamka, QStringLiteral("Jede jen v sobotu"));
    QCOMPARE(rad.spoje[1].dalsi, (QMap<int, QString>{{2, QStringLiteral("sloupec C")}}));
    QCOMPARE(rad.spoje[2].radekSesitu, 3);
    QCOMPARE(rad.formaty.radku, 4);
    QCOMPARE(rad.formaty.sloupcu, 3);

    // An empty first sheet: empty route and the placeholder row, whatever the active sheet holds.
    Nacist_sesit(kData + QStringLiteral("prazdny_prvni.xls"), rad);
    QCOMPARE(rad.odkud, QString());
    QCOMPARE(rad.kam, QString());
    QCOMPARE(rad.spoje, QList<TSpoj>{TSpoj{}});
    QCOMPARE(rad.sloupcu, 2);
    QVERIFY(rad.formaty.prazdne());

    // A sheet used only in column A: a table one column wide, the arrivals empty.
    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString jedenSloupec = slozka.filePath(QStringLiteral("sloupec_a.xls"));
    ObsahRadu o;
    o.odkud = QStringLiteral("Praha");
    o.spoje = {TSpoj{QStringLiteral("07:05"), {}, {}, {}, {}, -1}};
    o.sloupcu = 1;
    TJizdniRad zapsany;
    zapsany.nahradit(o);
    Zapsat_sesit(jedenSloupec, zapsany);
    Nacist_sesit(jedenSloupec, rad);
    QCOMPARE(rad.sloupcu, 1);
    QCOMPARE(rad.odkud, QStringLiteral("Praha"));
    QCOMPARE(rad.spoje.size(), 1);
    QCOMPARE(rad.spoje[0].odjezd, QStringLiteral("07:05"));
    QCOMPARE(rad.spoje[0].prijezd, QString());
}

// Cells that show one number in one format hold one shared text: a long text made once per
// cell is what a sheet of a few hundred thousand such cells runs out of memory on.
void TstCteni::sdileneTexty_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<QList<int>>("radky"); // rows of the column A cells that hold the value
    QTest::addColumn<QString>("text");
    const QString zlomyslne = QStringLiteral(PENDLOVKA_TEST_DATA "/zlomyslne/");
    QTest::newRow("date and time with a long literal text")
        << zlomyslne + QStringLiteral("dlouhy_format.xls") << QList<int>{1, 2, 3}
        << QStringLiteral("15.3.2023 12:00 ") + QString(2000, u'x');
    QTest::newRow("the largest double in General, 309 digits")
        << zlomyslne + QStringLiteral("obri_cisla.xls") << QList<int>{1, 2, 3}
        << QString::asprintf("%.2f", std::numeric_limits<double>::max()).replace(u'.', u',');
}

void TstCteni::sdileneTexty()
{
    QFETCH(QString, soubor);
    QFETCH(QList<int>, radky);
    QFETCH(QString, text);
    QVERIFY2(QLocale::system().decimalPoint() == u",", "run under LC_ALL=cs_CZ.UTF-8, as ctest does");
    const ObsahRadu o = nacistXls(obsahSouboru(soubor), soubor);
    const QString &prvni = o.spoje.at(radky.first() - 1).odjezd;
    QCOMPARE(prvni, text);
    for (const int r : radky) {
        QCOMPARE(o.spoje.at(r - 1).odjezd, text);
        QVERIFY2(o.spoje.at(r - 1).odjezd.constData() == prvni.constData(), qPrintable(QString::number(r)));
    }
}

// Column C of a timetable typed in a spreadsheet program: each row's days as typed, read
// as marks where they are marks, and a remark or an empty cell as a train that runs daily.
void TstCteni::znacky()
{
    TJizdniRad rad;
    Nacist_sesit(kData + QStringLiteral("znacky.xls"), rad);
    QStringList texty;
    QStringList popisy;
    for (const TSpoj &s : std::as_const(rad.spoje)) {
        texty << znackySpoje(s);
        popisy << DnyProvozu::zeSloupce(znackySpoje(s)).popis();
    }
    QCOMPARE(texty, (QStringList{u"\u2692"_qs, u"\u2465 \u2466"_qs, u"\u2020"_qs, u"1-5, 7"_qs, u"jen v létě"_qs, {}}));
    QCOMPARE(popisy, (QStringList{u"Jede v pracovní dny"_qs,
                                  u"Jede v sobotu, v neděli"_qs,
                                  u"Jede v neděli a ve svátky"_qs,
                                  u"Jede od pondělí do pátku, v neděli"_qs,
                                  {},
                                  {}}));
    QCOMPARE(rad.sloupcu, 3);
}

void TstCteni::zarovnani_data()
{
    QTest::addColumn<int>("radek");
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<FormatBunky::Zarovnani>("zarovnani");
    using Z = FormatBunky::Zarovnani;
    QTest::newRow("text goes left") << 0 << 0 << Z::Vlevo;
    QTest::newRow("number goes right") << 1 << 1 << Z::Vpravo;
    QTest::newRow("TRUE is centred") << 2 << 0 << Z::Stred;
    QTest::newRow("a cell without a record goes right") << 1 << 2 << Z::Vpravo;
}

void TstCteni::zarovnani()
{
    QFETCH(int, radek);
    QFETCH(int, sloupec);
    QFETCH(FormatBunky::Zarovnani, zarovnani);
    const QString cesta = kData + QStringLiteral("hodnoty.xls");
    const ObsahRadu o = nacistXls(obsahSouboru(cesta), cesta);
    const FormatBunky *f = o.formaty.format(radek, sloupec);
    QVERIFY(f);
    QCOMPARE(f->zarovnani, zarovnani);
    QCOMPARE(f->velikost, 10);
    QCOMPARE(f->barva, 0x000000u);
    QCOMPARE(f->vypln, 0xFFFFFFu);
}

void TstCteni::chyby_data()
{
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("zprava"); // "%1" = the path; a trailing "…" = the OS's description follows
    static QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    auto soubor = [](const QString &jmeno, const QByteArray &bajty) {
        const QString cesta = slozka.filePath(jmeno);
        QFile f(cesta);
        if (!f.open(QIODevice::WriteOnly) || f.write(bajty) != bajty.size())
            qFatal("cannot write %s", qPrintable(cesta));
        return cesta;
    };
    const QString neplatny = QStringLiteral("The file \"%1\" is invalid");
    const QString poskozeny = QStringLiteral("Error reading Excel records. File invalid");

    QTest::newRow("empty file") << soubor(QStringLiteral("prazdny.xls"), {}) << neplatny;
    QTest::newRow("text file") << soubor(QStringLiteral("text.xls"), QByteArray("Odkud;Kam\n07:05;08:10\n").repeated(8))
                               << neplatny;
    QTest::newRow("missing file") << slozka.filePath(QStringLiteral("neni.xls")) << "Cannot open file \"%1\". …";
    QTest::newRow("folder") << slozka.path() << "Cannot open file \"%1\". …";
    // Read in whole, a device that never ends took all memory.
    if (QFile::exists(QStringLiteral("/dev/zero")))
        QTest::newRow("a device that never ends") << QStringLiteral("/dev/zero") << neplatny;

    if (!QFile::exists(kKorpus + QStringLiteral("EXPECTED.tsv")))
        return;
    QTest::newRow("zip-based workbook named .xls")
        << kKorpus + QStringLiteral("invalid/roo_type_excelx.xls") << neplatny;
    QTest::newRow("Excel 5 workbook") << kKorpus + QStringLiteral("biff5/edr_as3xls_BIFF5.xls") << neplatny;
    QTest::newRow("encrypted") << kKorpus + QStringLiteral("encrypted/poi_password.xls")
                               << "File is password protected";

    // A large workbook whose directory entry says its stream is half as long as it is:
    // the record stream ends cut short.
    QByteArray velky = obsahSouboru(kKorpus + QStringLiteral("ok/edr_Test10x10000.xls"));
    const QByteArray jmeno = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const qsizetype polozka = velky.indexOf(jmeno);
    QVERIFY(polozka > 0);
    const quint32 delka = qFromLittleEndian<quint32>(velky.constData() + polozka + 120);
    QVERIFY(delka > 16384);
    qToLittleEndian<quint32>(delka / 2, velky.data() + polozka + 120);
    QTest::newRow("record stream cut short") << soubor(QStringLiteral("zkraceny.xls"), velky) << poskozeny;

    // The same workbook with the BIFF version of its first BOF record changed to Excel 5's.
    QByteArray verze = obsahSouboru(kKorpus + QStringLiteral("ok/edr_Test10x10000.xls"));
    const qsizetype bof = verze.indexOf(QByteArray("\x09\x08\x10\x00\x00\x06", 6));
    QVERIFY(bof > 0);
    verze[bof + 5] = 0x05;
    QTest::newRow("BIFF version other than 8")
        << soubor(QStringLiteral("verze.xls"), verze) << "Template file is saved with an invalid Excel version";
}

void TstCteni::chyby()
{
    QFETCH(QString, cesta);
    QFETCH(QString, zprava);
    TJizdniRad rad;
    naplnit(rad);
    const ObsahRadu pred = rad;
    try {
        Nacist_sesit(cesta, rad);
        QFAIL("the read succeeded");
    } catch (const Chyba &e) {
        const QString ocekavano = zprava.contains(u"%1") ? zprava.arg(cesta) : zprava;
        if (ocekavano.endsWith(u'…')) {
            QVERIFY2(e.zprava().startsWith(ocekavano.chopped(1)), qPrintable(e.zprava()));
            QVERIFY2(e.zprava().size() > ocekavano.size(), "no description of the fault");
        } else {
            QCOMPARE(e.zprava(), ocekavano);
        }
    }
    QCOMPARE(rad.odkud, pred.odkud);
    QCOMPARE(rad.kam, pred.kam);
    QCOMPARE(rad.spoje, pred.spoje);
}

QTEST_GUILESS_MAIN(TstCteni)
#include "tst_cteni.moc"
