// "Spouštět po přihlášení" in the tray menu, clicked with the mouse as the user does once the
// menu is open: a tick writes the XDG autostart entry into a temporary XDG_CONFIG_HOME, an
// untick removes it, the tick shows whether the entry starts this very copy when the menu
// opens (another copy's entry is left alone at the start), and an entry
// that cannot be written is reported and leaves the item unticked. The Exec value of the
// entry is checked for program paths that need quoting, and by desktop-file-validate.
#include "OknoNaSlozce.h"
#include "SpousteniPoPrihlaseni.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TestSpousteni : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    QTemporaryDir m_konfigurace;
    QString m_zapis; // the entry's path under the temporary XDG_CONFIG_HOME

    // Opens the tray menu and clicks the item; returns whether it was ticked when the menu opened.
    bool kliknout(TForm1 &f)
    {
        QMenu *menu = f.PopupMenu1;
        menu->popup(QPoint(200, 200));
        if (!QTest::qWaitForWindowExposed(menu))
            qWarning("tray menu not exposed");
        const bool bylo = f.Spoustet1->isChecked();
        const QPoint bod = menu->actionGeometry(f.Spoustet1).center();
        QTest::mouseMove(menu, bod);
        QTest::mouseClick(menu, Qt::LeftButton, {}, bod);
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
            qWarning("tray menu still open");
        return bylo;
    }

    // What the menu shows when it opens, without clicking anything.
    bool zaskrtnutoPriOtevreni(TForm1 &f)
    {
        f.PopupMenu1->popup(QPoint(200, 200));
        const bool zaskrtnuto = f.Spoustet1->isChecked();
        f.PopupMenu1->hide();
        return zaskrtnuto;
    }

    static QByteArray soubor(const QString &cesta)
    {
        QFile f(cesta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }

    static QString radek(const QString &cesta, const QString &klic)
    {
        QFile f(cesta);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        for (const QString &r : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (r.startsWith(klic + u'='))
                return r.mid(klic.size() + 1);
        return QStringLiteral("(no key)");
    }

private slots:
    void initTestCase()
    {
        if (!SpousteniPoPrihlaseni::podporovano())
            QSKIP("this platform has no XDG autostart");
        QVERIFY(m_konfigurace.isValid());
        qputenv("XDG_CONFIG_HOME", m_konfigurace.path().toUtf8());
        m_zapis = m_konfigurace.path() + QStringLiteral("/autostart/" PENDLOVKA_APP_ID ".desktop");
        QCOMPARE(SpousteniPoPrihlaseni::cesta(), m_zapis);
    }
    void init() { QVERIFY(zalozitSlozku()); }
    void cleanup()
    {
        uklidit();
        QDir(m_konfigurace.path()).removeRecursively();
        QDir().mkpath(m_konfigurace.path());
    }

    void polozkaMeziOtevritAUkoncit()
    {
        TForm1 &f = spustit();
        QCOMPARE(f.PopupMenu1->actions(), (QList<QAction *>{f.Otevrit1, f.Importovat1, f.Spoustet1, f.Ukoncit1}));
        QCOMPARE(f.Spoustet1->text(), QStringLiteral("Spouštět po přihlášení"));
        QVERIFY(f.Spoustet1->isCheckable());
    }

    void zaskrtnoutAOdskrtnout()
    {
        TForm1 &f = spustit();
        QVERIFY(!kliknout(f));
        QVERIFY(QFileInfo::exists(m_zapis));
        QCOMPARE(radek(m_zapis, QStringLiteral("Exec")),
                 SpousteniPoPrihlaseni::execHodnota(QCoreApplication::applicationFilePath()));
        // The program's own path: once the package has removed it, the desktop skips the entry.
        QCOMPARE(radek(m_zapis, QStringLiteral("TryExec")), QCoreApplication::applicationFilePath());
        QCOMPARE(radek(m_zapis, QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("true"));
        QCOMPARE(radek(m_zapis, QStringLiteral("Type")), QStringLiteral("Application"));

        QVERIFY(kliknout(f));
        QVERIFY(!QFileInfo::exists(m_zapis));
        QVERIFY(!zaskrtnutoPriOtevreni(f));
        QVERIFY(m_okna.isEmpty());
    }

    void zaskrtnutiPodleSlozky_data()
    {
        QTest::addColumn<QString>("spousti"); // the program the entry starts; "" none
        QTest::addColumn<bool>("zaskrtnuto");

        const QString tento = QCoreApplication::applicationFilePath();
        QTest::newRow("this copy") << tento << true;
        QTest::newRow("this copy through a link") << QStringLiteral("odkaz") << true;
        QTest::newRow("another copy: the installed program") << QStringLiteral("/usr/bin/pendlovka") << false;
        QTest::newRow("no entry") << QString() << false;
    }

    void zaskrtnutiPodleSlozky()
    {
        QFETCH(QString, spousti);
        QFETCH(bool, zaskrtnuto);
        TForm1 &f = spustit();
        // The desktop's own settings, or another copy of the program, write the entry while
        // this one runs.
        QTemporaryDir odkazy;
        if (spousti == QStringLiteral("odkaz")) {
            spousti = odkazy.filePath(QStringLiteral("pendlovka"));
            QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), spousti));
        }
        if (!spousti.isEmpty())
            SpousteniPoPrihlaseni::zapnout(spousti);
        QCOMPARE(zaskrtnutoPriOtevreni(f), zaskrtnuto);

        // The start of this copy writes anew only an entry of its own: another copy's stays.
        const QByteArray pred = soubor(m_zapis);
        SpousteniPoPrihlaseni::obnovit(QCoreApplication::applicationFilePath());
        if (zaskrtnuto)
            QCOMPARE(radek(m_zapis, QStringLiteral("TryExec")), QCoreApplication::applicationFilePath());
        else
            QCOMPARE(soubor(m_zapis), pred);

        // Ticking takes the start over for this copy; unticking then leaves none.
        if (!zaskrtnuto) {
            QVERIFY(!kliknout(f));
            QCOMPARE(radek(m_zapis, QStringLiteral("TryExec")), QCoreApplication::applicationFilePath());
        }
        QVERIFY(kliknout(f));
        QVERIFY(!QFileInfo::exists(m_zapis));
        QVERIFY(m_okna.isEmpty());
    }

    void nelzeZapsat()
    {
        // A file where the autostart folder should be: no entry can be made, whoever runs it.
        QFile prekazka(m_konfigurace.path() + QStringLiteral("/autostart"));
        QVERIFY(prekazka.open(QIODevice::WriteOnly));
        prekazka.close();
        TForm1 &f = spustit();
        kliknout(f);
        QCOMPARE(m_okna.size(), 1);
        QCOMPARE(m_okna[0].druh, Dialogy::Druh::Chyba);
        QCOMPARE(m_okna[0].text, QStringLiteral("Unable to write to ") + m_zapis);
        QVERIFY(!f.Spoustet1->isChecked());
    }

    void execHodnota_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");    // as the line in the file reads
        QTest::addColumn<QString>("tryExec"); // the same for TryExec, a plain string

        QTest::newRow("plain path") << "/usr/bin/pendlovka"
                                    << "/usr/bin/pendlovka"
                                    << "/usr/bin/pendlovka";
        QTest::newRow("space in a folder name") << "/home/jana/Moje programy/pendlovka"
                                                << "\"/home/jana/Moje programy/pendlovka\""
                                                << "/home/jana/Moje programy/pendlovka";
        QTest::newRow("characters escaped inside quotes") << "/media/usb/a\"b$c`d\\e/pendlovka"
                                                          << "\"/media/usb/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e/pendlovka\""
                                                          << "/media/usb/a\"b$c`d\\\\e/pendlovka";
        QTest::newRow("percent sign doubled") << "/opt/100%/pendlovka"
                                              << "/opt/100%%/pendlovka"
                                              << "/opt/100%/pendlovka";
        QTest::newRow("Czech letters as they are") << "/home/jiří/Plocha/pendlovka"
                                                   << "/home/jiří/Plocha/pendlovka"
                                                   << "/home/jiří/Plocha/pendlovka";
    }

    void execHodnota()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QFETCH(QString, tryExec);
        SpousteniPoPrihlaseni::zapnout(program);
        QCOMPARE(radek(m_zapis, QStringLiteral("Exec")), exec);
        QCOMPARE(radek(m_zapis, QStringLiteral("TryExec")), tryExec);

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (scripts/install-deps installs it)");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(validator, {m_zapis});
        QVERIFY(p.waitForFinished());
        const QByteArray vystup = p.readAll().trimmed();
        QVERIFY2(p.exitCode() == 0 && vystup.isEmpty(), vystup.constData());
    }
};

QTEST_MAIN(TestSpousteni)
#include "tst_spousteni.moc"
