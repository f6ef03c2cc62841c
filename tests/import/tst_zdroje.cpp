// The sources of the import: ZIP (with ZIP64), gzip change messages, plain XML and folders
// give their messages whole; truncated archives and bombs are refused with their message.
#include "Chyba.h"
#include "ZdrojeZprav.h"

#include <QTemporaryDir>
#include <QTest>

class TestZdroje : public QObject {
    Q_OBJECT
private slots:
    void zpravy_data();
    void zpravy();
    void zrusitPoPrvni();
};

namespace {

QString data(const QString &jmeno)
{
    // This is the folder of the source fixtures, separate from the czptt messages used by
    // tst_import.
    return QStringLiteral(PENDLOVKA_TEST_DATA "/zdroje/") + jmeno;
}

// "name size" of each message, the name after the last '/' or the source's own name.
QStringList projit(const QStringList &zdroje)
{
    // Each message is recorded as it is delivered, so the list also checks the order of delivery.
    // The name is cut after its last '/' and then its last '\', so "x/y\a.xml" gives "a.xml". The
    // size is the byte count of the message handed over.
    QStringList v;
    ZdrojeZprav z(zdroje);
    z.projit([&](const QString &nazev, const QByteArray &xml) {
        v << nazev.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1) + QLatin1Char(' ') +
                 QString::number(xml.size());
    });
    return v;
}

} // namespace

void TestZdroje::zpravy_data()
{
    QTest::addColumn<QStringList>("zdroje");
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<QString>("chyba");

    // dve.zip and zip64.zip must give the same two messages, and entries that are not XML are
    // absent.
    const QStringList dve{QStringLiteral("a.xml 5030"), QStringLiteral("b.xml 5")};
    QTest::newRow("zip, deflate and stored, not xml entries skipped")
        << QStringList{data("dve.zip")} << dve << QString();
    QTest::newRow("zip64 end records and extra fields") << QStringList{data("zip64.zip")} << dve << QString();
    // A gzip source yields one message under the source's own file name.
    QTest::newRow("gzip named .zip") << QStringList{data("zmena.xml.zip")} << QStringList{"zmena.xml.zip 5030"}
                                     << QString();
    // Several sources are read in the order given, one after another.
    QTest::newRow("several sources are one") << QStringList{data("zmena.xml.zip"), data("dve.zip")}
                                             << QStringList{"zmena.xml.zip 5030", "a.xml 5030", "b.xml 5"} << QString();
    QTest::newRow("plain xml") << QStringList{QStringLiteral(PENDLOVKA_TEST_DATA "/czptt/zruseni.xml")}
                               << QStringList{"zruseni.xml 804"} << QString();
    // For error rows the expected list is empty, and chyba need only be part of the Chyba message.
    QTest::newRow("entry larger than it declares") << QStringList{data("lze_bomba.zip")} << QStringList()
                                                   << QStringLiteral("větší než 64 MB nebo než udává archiv");
    QTest::newRow("entry beyond 64 MB") << QStringList{data("bomba.zip")} << QStringList()
                                        << QStringLiteral("větší než 64 MB nebo než udává archiv");
    QTest::newRow("zip cut in its entries")
        << QStringList{data("neuplny.zip")} << QStringList() << QStringLiteral("je neúplný nebo poškozený");
    QTest::newRow("zip cut in its end record")
        << QStringList{data("useknuty_konec.zip")} << QStringList() << QStringLiteral("je neúplný nebo poškozený");
    QTest::newRow("gzip cut short") << QStringList{data("neuplny.xml.zip")} << QStringList()
                                    << QStringLiteral("je neúplný nebo poškozený");
    QTest::newRow("not a zip nor xml") << QStringList{data("neni_zip.xls")} << QStringList()
                                       << QStringLiteral("není archiv ZIP ani zpráva XML");
    QTest::newRow("missing") << QStringList{data("neni.zip")} << QStringList() << QStringLiteral("neexistuje");
}

void TestZdroje::zpravy()
{
    QFETCH(QStringList, zdroje);
    QFETCH(QStringList, zpravy);
    QFETCH(QString, chyba);
    try {
        const QStringList v = projit(zdroje);
        // If no error is expected, the chyba column is empty and the messages must match. If an
        // error is expected, reaching this line fails the row.
        QVERIFY2(chyba.isEmpty(), qPrintable(QStringLiteral("expected an error: ") + chyba));
        QCOMPARE(v, zpravy);
    } catch (const Chyba &e) {
        // A throw passes only when an error was expected and its message contains the expected
        // text.
        QVERIFY2(!chyba.isEmpty() && e.zprava().contains(chyba), qPrintable(e.zprava()));
    }
}

// A folder is read recursively, its files in path order, and reading stops when asked to.
void TestZdroje::zrusitPoPrvni()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2027-03")));
    QVERIFY(QFile::copy(data("dve.zip"), dir.filePath(QStringLiteral("2027-03/b.zip"))));
    QVERIFY(QFile::copy(data("zmena.xml.zip"), dir.filePath(QStringLiteral("a.xml.zip"))));
    QVERIFY(QFile::copy(data("neni_zip.xls"), dir.filePath(QStringLiteral("cti_me.xls"))));
    // "2027-03/b.zip" sorts before "a.xml.zip", so the archive's two messages come first. The .xls
    // file yields nothing and, within a folder, raises no error.
    QCOMPARE(projit({dir.path()}), (QStringList{"a.xml 5030", "b.xml 5", "a.xml.zip 5030"}));

    ZdrojeZprav z({dir.path()});
    int zprav = 0;
    // The second callback, taking a qint64, always returns false. projit then returns false after
    // delivering a single message.
    QVERIFY(!z.projit([&](const QString &, const QByteArray &) { ++zprav; }, [](qint64) { return false; }));
    QCOMPARE(zprav, 1);
}

QTEST_GUILESS_MAIN(TestZdroje)
#include "tst_zdroje.moc"
