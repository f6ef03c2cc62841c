// One running program per program folder: a second start on the same folder hands over to the
// first, starts on other folders run side by side, and a lock or a socket left behind by a
// program that crashed does not keep the next start out, whatever process now has its number;
// a program that holds the folder but does not answer is told apart.
#include "JednaInstance.h"
#include "ZamekSlozky.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The local socket's module, as the build made it.
const QStringList kModuly{QStringLiteral(PENDLOVKA_BINARY_DIR "/ui")};

class TestJednaInstance : public QObject {
    Q_OBJECT

private slots:
    void zabrat_data()
    {
        QTest::addColumn<QString>("pripad");
        QTest::addColumn<JednaInstance::Zabrani>("druhy");

        using Z = JednaInstance::Zabrani;
        QTest::newRow("a second start on the same folder hands over") << QStringLiteral("stejna") << Z::Predano;
        QTest::newRow("the same folder through another path") << QStringLiteral("odkaz") << Z::Predano;
        QTest::newRow("a start on another folder runs too") << QStringLiteral("jina") << Z::Zabrano;
        QTest::newRow("a lock file naming a process that now runs") << QStringLiteral("zamek") << Z::Zabrano;
        QTest::newRow("a socket left by a program that crashed") << QStringLiteral("socket") << Z::Zabrano;
        QTest::newRow("a holder that does not answer") << QStringLiteral("hluchy") << Z::Neodpovida;
    }

    void zabrat()
    {
        QFETCH(QString, pripad);
        QFETCH(JednaInstance::Zabrani, druhy);
        const bool druhyZabere = druhy == JednaInstance::Zabrani::Zabrano;

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString slozka = dir.path() + QStringLiteral("/program/");
        QVERIFY(QDir().mkpath(slozka));
        QString druhaSlozka = slozka;
        if (pripad == QStringLiteral("jina")) {
            druhaSlozka = dir.path() + QStringLiteral("/jiny/");
            QVERIFY(QDir().mkpath(druhaSlozka));
        } else if (pripad == QStringLiteral("odkaz")) {
#ifdef Q_OS_WIN
            // Windows' names ignore letter case: a shortcut typed as "...\PROGRAM" starts the
            // program on the same folder. (Its shell links are files, not another path.)
            druhaSlozka = dir.path() + QStringLiteral("/PROGRAM/");
#else
            druhaSlozka = dir.path() + QStringLiteral("/odkaz/");
            QVERIFY(QFile::link(slozka.chopped(1), druhaSlozka.chopped(1)));
#endif
        }

        std::unique_ptr<JednaInstance> prvni;
        std::unique_ptr<ZamekSlozky> hluchy;
        if (pripad == QStringLiteral("zamek")) {
            // The file a killed program left, naming a process that runs now (Windows and Wine
            // reuse the numbers): this suite's own, as a lock file of process and name writes it.
            QFile f(slozka + QStringLiteral("Pendlovka.lock"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(QCoreApplication::applicationPid()) + "\npendlovka\n");
        } else if (pripad == QStringLiteral("hluchy")) {
            // The folder held, and no socket answering.
            hluchy = std::make_unique<ZamekSlozky>(slozka + QStringLiteral("Pendlovka.lock"));
            QCOMPARE(hluchy->zamknout(), ZamekSlozky::Vysledek::Zamceno);
        } else if (pripad == QStringLiteral("socket")) {
#ifdef Q_OS_WIN
            QSKIP("The local socket is a named pipe on Windows, which ends with the process that made it.");
#endif
            // A file where the socket would be, as a program killed while listening leaves it.
            QLocalServer zbytek;
            QVERIFY(zbytek.listen(JednaInstance::nazevServeru(slozka)));
            const QString soubor = zbytek.fullServerName();
            zbytek.close();
            QFile f(soubor);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            prvni = std::make_unique<JednaInstance>(slozka, kModuly);
            QCOMPARE(prvni->zabrat(), JednaInstance::Zabrani::Zabrano);
        }

        JednaInstance druhyStart(druhaSlozka, kModuly);
        QSignalSpy dopredu(prvni ? prvni.get() : &druhyStart, &JednaInstance::dopredu);
        QCOMPARE(druhyStart.zabrat(), druhy);
        if (prvni && !druhyZabere)
            QTRY_COMPARE(dopredu.size(), 1);
        else
            QCOMPARE(dopredu.size(), 0);

        // Whichever runs answers a third start on its folder.
        if (druhyZabere) {
            QSignalSpy znovu(&druhyStart, &JednaInstance::dopredu);
            JednaInstance treti(druhaSlozka, kModuly);
            QCOMPARE(treti.zabrat(), JednaInstance::Zabrani::Predano);
            QTRY_COMPARE(znovu.size(), 1);
        }
    }
};

QTEST_MAIN(TestJednaInstance)
#include "tst_jednainstance.moc"
