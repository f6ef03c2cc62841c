// Regression replay of the workbook fuzzer's findings: every file in fuzz/regressions made
// the reader crash, hang or misbehave once. Each must now read, or be refused with a
// message, like any other damaged workbook.
#include "Sesit.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TstRegrese : public QObject {
    Q_OBJECT

private slots:
    void nalezFuzzeru_data();
    void nalezFuzzeru();
};

void TstRegrese::nalezFuzzeru_data()
{
    QTest::addColumn<QString>("cesta");
    const QDir slozka(QDir::cleanPath(QStringLiteral(PENDLOVKA_TEST_DATA "/../../fuzz/regressions")));
    const QStringList soubory = slozka.entryList(QDir::Files, QDir::Name);
    if (soubory.isEmpty())
        QSKIP("fuzz/regressions holds no finding yet");
    for (const QString &soubor : soubory)
        QTest::newRow(qPrintable(soubor)) << slozka.filePath(soubor);
}

void TstRegrese::nalezFuzzeru()
{
    QFETCH(QString, cesta);
    QFile soubor(cesta);
    QVERIFY2(soubor.open(QIODevice::ReadOnly), qPrintable(soubor.errorString()));
    const QByteArray data = soubor.readAll();
    try {
        const ObsahRadu obsah = nacistXls(data, cesta);
        QVERIFY(!obsah.spoje.isEmpty());
        QVERIFY(obsah.sloupcu >= 0);
    } catch (const Chyba &e) {
        QVERIFY2(!e.zprava().isEmpty(), "a refusal without a message");
    }
}

QTEST_GUILESS_MAIN(TstRegrese)
#include "tst_regrese.moc"
