// The timetable store on real folders: what the list shows and in which order, that a listed
// name leads back to its own file, and which names the save-as dialog refuses: only those the
// file system would not store as typed in the program's folder.
#include "Sklad.h"

#include "Sesit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

class TestSklad : public QObject {
    Q_OBJECT

private slots:
    void seznam_data();
    void seznam();
    void nazevVedeKeSvemuSouboru_data();
    void nazevVedeKeSvemuSouboru();
    void chybaNazvu_data();
    void chybaNazvu();
    void uklidit_data();
    void uklidit();
};

namespace {

#ifdef Q_OS_WIN
constexpr bool kWindows = true; // file names ignore letter case
#else
constexpr bool kWindows = false;
#endif

// Creates the entries of a program folder: a name ending in "/" is a folder, any other a file.
void vytvorit(const QString &slozka, const QStringList &polozky)
{
    for (const QString &polozka : polozky) {
        if (polozka.endsWith(u'/')) {
            QVERIFY(QDir(slozka).mkpath(polozka.chopped(1)));
        } else {
            QFile soubor(slozka + polozka);
            QVERIFY(soubor.open(QIODevice::WriteOnly));
        }
    }
}

} // namespace

void TestSklad::seznam_data()
{
    QTest::addColumn<QStringList>("polozky");
    QTest::addColumn<QStringList>("ocekavano");

    QTest::newRow("small b before capital P, the rest left out")
        << QStringList{"Praha.xls", "bez.xls", ".skryty.xls", "slozka.xls/", "jiny.txt"} << QStringList{"bez", "Praha"};
    // Where names in other cases are one file, "VELKE.XLS" is what "VELKE" loads and saves.
    QTest::newRow("the suffix in other letter cases")
        << QStringList{"VELKE.XLS", "a.Xls", "b.xls"} << (kWindows ? QStringList{"a", "b", "VELKE"} : QStringList{"b"});
    QTest::newRow("empty folder") << QStringList{} << QStringList{};
    QTest::newRow("a file named just .xls is hidden") << QStringList{".xls", "x.xls"} << QStringList{"x"};
    QTest::newRow("the last extension counts")
        << QStringList{"a.xls.txt", "b.txt.xls", "c.xlsx", "d.xls.xls"} << QStringList{"b.txt", "d.xls"};
    // Both listed where they are two files; on Windows "a.xls" opens the file "A.xls".
    QTest::newRow("names differing in case only")
        << QStringList{"b.xls", "A.xls", "a.xls", "C.xls"}
        << (kWindows ? QStringList{"A", "b", "C"} : QStringList{"A", "a", "b", "C"});
    // Windows' own collation passes over a hyphen, as Explorer's order does.
    QTest::newRow("ordered by the file names")
        << QStringList{"a.xls", "a-b.xls", "Ab.xls", "a b.xls"}
        << (kWindows ? QStringList{"a b", "a", "Ab", "a-b"} : QStringList{"a b", "a-b", "a", "Ab"});
    QTest::newRow("czech letters and spaces")
        << QStringList{"Žďár - Brno.xls", "Brno - Žďár.xls"} << QStringList{"Brno - Žďár", "Žďár - Brno"};
    QTest::newRow("czech alphabet: Č after C, Ch after H, Ř after R, Š after S, Ú among U")
        << QStringList{"Zdice.xls",  "Ústí.xls",     "úvaly.xls",    "Čáslav.xls",   "Řevnice.xls",
                       "Cheb.xls",   "hranice.xls",  "Cvikov.xls",   "Rakovník.xls", "šumperk.xls",
                       "Semily.xls", "Ivančice.xls", "Uhříněves.xls"}
        << QStringList{"Cvikov", "Čáslav",  "hranice",   "Cheb", "Ivančice", "Rakovník", "Řevnice",
                       "Semily", "šumperk", "Uhříněves", "Ústí", "úvaly",    "Zdice"};
}

void TestSklad::seznam()
{
    QFETCH(QStringList, polozky);
    QFETCH(QStringList, ocekavano);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString slozka = dir.path() + u'/';
    vytvorit(slozka, polozky);

    QCOMPARE(Sklad::seznam(slozka), ocekavano);
}

void TestSklad::nazevVedeKeSvemuSouboru_data()
{
    QTest::addColumn<QString>("nazev");

    QTest::newRow("route with a dash") << "Praha - Brno";
    QTest::newRow("czech letters") << "Čáslav - Kutná Hora";
    QTest::newRow("dot inside") << "Praha.Brno";
    QTest::newRow("leading space") << " Praha";
}

// A name saved through cesta is listed under that very name and deleted through it.
void TestSklad::nazevVedeKeSvemuSouboru()
{
    QFETCH(QString, nazev);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString slozka = dir.path() + u'/';
    vytvorit(slozka, {"jiny.xls"});

    const QString cesta = Sklad::cesta(slozka, nazev);
    QCOMPARE(cesta, slozka + nazev + ".xls");
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.close();
    QVERIFY(Sklad::seznam(slozka).contains(nazev));

    Sklad::smazat(slozka, nazev);
    QCOMPARE(Sklad::seznam(slozka), QStringList{"jiny"});
    // A second delete finds nothing and says nothing.
    Sklad::smazat(slozka, nazev);
    QCOMPARE(Sklad::seznam(slozka), QStringList{"jiny"});
}

void TestSklad::chybaNazvu_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<bool>("odmitnut");

    QTest::newRow("route with a dash") << "Praha - Brno" << false;
    QTest::newRow("czech letters") << "Žďár nad Sázavou - Jihlava" << false;
    QTest::newRow("leading space") << " Praha" << false;
    QTest::newRow("dot inside") << "Praha.Brno" << false;
    QTest::newRow("two dots inside") << "Praha..Brno" << false;
    // The file name ends in ".xls", so no system drops a dot at the name's end; a trailing
    // space would look like the name without it.
    QTest::newRow("the route proposed for Praha hl.n.") << "Beroun - Praha hl.n." << false;
    QTest::newRow("trailing space") << "Praha " << true;
    QTest::newRow("trailing no-break space") << QString::fromUtf8("Praha\u00A0") << true;
    QTest::newRow("a time with a colon") << "Praha 12:30" << kWindows;
    QTest::newRow("question mark") << "Kam?" << kWindows;
    QTest::newRow("asterisk") << "a*b" << kWindows;
    QTest::newRow("quotes") << "\"Praha\"" << kWindows;
    QTest::newRow("angle brackets") << "<a>" << kWindows;
    QTest::newRow("bar") << "a|b" << kWindows;
    QTest::newRow("backslash") << "a\\b" << kWindows;
    QTest::newRow("name of 251 bytes") << QString(251, u'a') << false;
    QTest::newRow("125 two-byte letters") << QString(125, u'ř') << false;

    QTest::newRow("empty") << "" << true;
    QTest::newRow("leading dot") << ".x" << true;
    QTest::newRow("two dots") << ".." << true;
    QTest::newRow("one dot") << "." << true;
    QTest::newRow("slash") << "a/b" << true;
    QTest::newRow("parent folder") << "../x" << true;
    QTest::newRow("tab") << "a\tb" << true;
    QTest::newRow("line break") << "a\nb" << true;
    QTest::newRow("delete character") << "a\x7F" << true;
    QTest::newRow("a control character above 127") << QString::fromUtf8("a\u0085b") << true;
    QTest::newRow("name of 252 bytes") << QString(252, u'a') << true;
    // 256 bytes: too long for a Linux server's share even where NTFS would count 130 units.
    QTest::newRow("126 two-byte letters") << QString(126, u'ř') << true;
    QTest::newRow("300 bytes") << QString(300, u'a') << true;
}

void TestSklad::chybaNazvu()
{
    QFETCH(QString, nazev);
    QFETCH(bool, odmitnut);

    const std::optional<QString> chyba = Sklad::chybaNazvu(nazev);
    QCOMPARE(chyba.has_value(), odmitnut);
    if (chyba)
        QVERIFY(chyba->endsWith(u'.'));
    if (nazev.isEmpty())
        QCOMPARE(*chyba, "Zadej název jízdního řádu.");

    // An accepted name can really be written in the folder and is listed under itself.
    if (!odmitnut) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString slozka = dir.path() + u'/';
        QFile soubor(Sklad::cesta(slozka, nazev));
        QVERIFY2(soubor.open(QIODevice::WriteOnly), qPrintable(soubor.errorString()));
        soubor.close();
        QCOMPARE(Sklad::seznam(slozka), QStringList{nazev});
    }
}

void TestSklad::uklidit_data()
{
    QTest::addColumn<QString>("jmeno"); // empty: the name a save of "Velky" gives its temporary file
    QTest::addColumn<QString>("obsah"); // "sešit": the workbook's bytes; "text"; empty: nothing
    QTest::addColumn<int>("stari");     // seconds since it was last written
    QTest::addColumn<bool>("zustane");

    QTest::newRow("a save's leftover") << QString() << "sešit" << 120 << false;
    QTest::newRow("a save's leftover, nothing written yet") << "Velky.xls.QwErTy"
                                                            << "" << 120 << false;
    QTest::newRow("a save's file under a minute old") << QString() << "sešit" << 10 << true;
    QTest::newRow("the user's notes under a look-alike name") << "Velky.xls.backup"
                                                              << "text" << 120 << true;
    QTest::newRow("a digit in the six") << "Velky.xls.Ab1dEf"
                                        << "sešit" << 120 << true;
    QTest::newRow("seven letters") << "Velky.xls.AbCdEfG"
                                   << "sešit" << 120 << true;
    QTest::newRow("five letters") << "Velky.xls.AbCdE"
                                  << "sešit" << 120 << true;
    QTest::newRow("not beside a timetable") << "Velky.ods.AbCdEf"
                                            << "sešit" << 120 << true;
    QTest::newRow("a timetable's own name") << "AbCdEf.xls"
                                            << "sešit" << 120 << true;
}

void TestSklad::uklidit()
{
    QFETCH(QString, jmeno);
    QFETCH(QString, obsah);
    QFETCH(int, stari);
    QFETCH(bool, zustane);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString slozka = dir.path() + u'/';
    TJizdniRad rad;
    rad.odkud = QStringLiteral("Praha");
    rad.kam = QStringLiteral("Beroun");
    TSpoj spoj;
    spoj.odjezd = QStringLiteral("07:31");
    spoj.prijezd = QStringLiteral("08:00");
    rad.spoje = {spoj};
    const QString sesit = Sklad::cesta(slozka, QStringLiteral("Velky"));
    Zapsat_sesit(sesit, rad);
    QFile zdroj(sesit);
    QVERIFY(zdroj.open(QIODevice::ReadOnly));
    const QByteArray bajty = zdroj.readAll();
    zdroj.close();

    if (jmeno.isEmpty()) {
        // A save's temporary file is named as Qt's temporary file made from the timetable's
        // path is (it is one): the path and six random letters.
        QTemporaryFile docasny(sesit);
        QVERIFY(docasny.open());
        jmeno = QFileInfo(docasny.fileName()).fileName();
        QVERIFY(jmeno.startsWith(QStringLiteral("Velky.xls.")));
    }
    QFile soubor(slozka + jmeno);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    if (obsah == u"sešit")
        soubor.write(bajty);
    else if (obsah == u"text")
        soubor.write("poznamky k vlakum\n");
    soubor.close();
    const QDateTime ted = QDateTime::currentDateTime();
    for (const QString &cesta : {slozka + jmeno, sesit}) {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(ted.addSecs(cesta == sesit ? -3600 : -stari), QFileDevice::FileModificationTime));
    }

    Sklad::uklidit(slozka);

    QCOMPARE(QFile::exists(slozka + jmeno), zustane);
    QCOMPARE(QFile(sesit).size(), bajty.size());
    QCOMPARE(QDir(slozka).entryList(QDir::Files).size(), zustane ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestSklad)
#include "tst_sklad.moc"
