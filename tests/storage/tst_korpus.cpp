// Replays the shared corpus of real .xls files from other spreadsheet projects: each file
// must read, or be refused with the message its line in EXPECTED.tsv names, and none may
// crash, hang or take memory without bound.
#include "Sesit.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TstKorpus : public QObject {
    Q_OBJECT

private slots:
    void soubor_data();
    void soubor();
};

// Reads EXPECTED.tsv into one test row per corpus file. Each usable line has exactly two
// tab-separated fields: the file name, resolved against the corpus folder, and its expected
// outcome. The header line, whose first field is "file", and any line without exactly two fields
// are skipped.
void TstKorpus::soubor_data()
{
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("ocekavano");
    const QDir korpus(QStringLiteral(PENDLOVKA_CORPUS));
    QFile seznam(korpus.filePath(QStringLiteral("EXPECTED.tsv")));
    // Without the list the whole suite is skipped rather than failed, so a checkout without the
    // corpus still passes.
    if (!seznam.open(QIODevice::ReadOnly | QIODevice::Text))
        QSKIP(qPrintable(QStringLiteral("the corpus is not at %1").arg(korpus.path())));
    int radku = 0;
    while (!seznam.atEnd()) {
        const QStringList pole = QString::fromUtf8(seznam.readLine()).trimmed().split(u'\t');
        if (pole.size() != 2 || pole[0] == u"file")
            continue;
        QTest::newRow(qPrintable(pole[0])) << korpus.filePath(pole[0]) << pole[1];
        ++radku;
    }
    // Fewer than 101 rows fails the suite, so a truncated or wrong list is caught.
    QVERIFY2(radku > 100, "EXPECTED.tsv lists too few files");
}

void TstKorpus::soubor()
{
    QFETCH(QString, cesta);
    QFETCH(QString, ocekavano);
    QFile f(cesta);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.errorString()));
    const QByteArray data = f.readAll();

    // Only "read" forbids a refusal. "read (stretch)" and any outcome ending ", or read" allow
    // either result. Every other outcome demands a refusal.
    const bool muzeSelhat = ocekavano != u"read";
    const bool musiSelhat = ocekavano != u"read" && ocekavano != u"read (stretch)" && !ocekavano.endsWith(u", or read");
    QString zprava;
    try {
        const ObsahRadu obsah = nacistXls(data, cesta);
        QVERIFY(!obsah.spoje.isEmpty());
        QVERIFY(obsah.sloupcu >= 1);
        const FormatyTabulky &f = obsah.formaty;
        // The format grid holds one entry per cell, and each entry is -1 or a valid index into
        // formaty. The qsizetype cast keeps the product from overflowing int.
        QCOMPARE(f.bunky.size(), qsizetype(f.radku) * f.sloupcu);
        for (int i : f.bunky)
            QVERIFY(i >= -1 && i < f.formaty.size());
    } catch (const Chyba &e) {
        zprava = e.zprava();
        QVERIFY2(muzeSelhat, qPrintable(QStringLiteral("refused: ") + zprava));
        QVERIFY(!zprava.isEmpty());
    }
    if (musiSelhat)
        QVERIFY2(!zprava.isEmpty(), "read, but must be refused");
    // A "%s" in the expected text stands for the file's path. The password message must match word
    // for word, and other refusal texts are not compared.
    if (ocekavano.contains(u"%s"))
        QCOMPARE(zprava, QString(ocekavano).replace(QStringLiteral("%s"), cesta));
    else if (ocekavano == u"File is password protected")
        QCOMPARE(zprava, ocekavano);
    else if (ocekavano == u"read (stretch)" && !zprava.isEmpty())
        qInfo("refused cleanly: %s", qPrintable(zprava));
}

QTEST_GUILESS_MAIN(TstKorpus)
#include "tst_korpus.moc"
