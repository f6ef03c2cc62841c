// One running program per program folder: a second start on the same folder hands over to the
// first, starts on other folders run side by side, and a lock or a socket left behind by a
// program that crashed does not keep the next start out.
#include "JednaInstance.h"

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
        QTest::addColumn<bool>("druhyZabere");

        QTest::newRow("a second start on the same folder hands over") << QStringLiteral("stejna") << false;
        QTest::newRow("the same folder through another path") << QStringLiteral("odkaz") << false;
        QTest::newRow("a start on another folder runs too") << QStringLiteral("jina") << true;
        QTest::newRow("a lock left by a program that crashed") << QStringLiteral("zamek") << true;
        QTest::newRow("a socket left by a program that crashed") << QStringLiteral("socket") << true;
    }

    void zabrat()
    {
        QFETCH(QString, pripad);
        QFETCH(bool, druhyZabere);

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
        if (pripad == QStringLiteral("zamek")) {
            // The lock as a program writes it, with the number of a process that has ended:
            // this suite started once more, only to list its test functions.
            QProcess proces;
            proces.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
            QVERIFY(proces.waitForStarted());
            const qint64 mrtvy = proces.processId();
            QVERIFY(proces.waitForFinished());
            const QString cesta = slozka + QStringLiteral("Pendlovka.lock");
            QByteArray obsah;
            {
                QLockFile zamek(cesta);
                QVERIFY(zamek.tryLock(0));
                QFile f(cesta);
                QVERIFY(f.open(QIODevice::ReadOnly));
                obsah = f.readAll();
            }
            obsah = QByteArray::number(mrtvy) + obsah.mid(obsah.indexOf('\n'));
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(obsah);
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
            QVERIFY(prvni->zabrat());
        }

        JednaInstance druhy(druhaSlozka, kModuly);
        QSignalSpy dopredu(prvni ? prvni.get() : &druhy, &JednaInstance::dopredu);
        QCOMPARE(druhy.zabrat(), druhyZabere);
        if (prvni && !druhyZabere)
            QTRY_COMPARE(dopredu.size(), 1);
        else
            QCOMPARE(dopredu.size(), 0);

        // Whichever runs answers a third start on its folder.
        if (druhyZabere) {
            QSignalSpy znovu(&druhy, &JednaInstance::dopredu);
            JednaInstance treti(druhaSlozka, kModuly);
            QVERIFY(!treti.zabrat());
            QTRY_COMPARE(znovu.size(), 1);
        }
    }
};

QTEST_MAIN(TestJednaInstance)
#include "tst_jednainstance.moc"
