// The import dialog driven as a user drives it: "Importovat…" clicked, the sources typed,
// the stations typed with the completion's help, swapped and back, the search and the import
// clicked; the timetable is then stored and on screen. A bad source says why in the dialog
// and stores nothing.
#include "DialogImportu.h"
#include "Nastaveni.h"
#include "OknoNaSlozce.h"
#include "TextZeDnu.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class TestDialogImportu : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    static QString fixture(const char *jmeno) { return QStringLiteral(PENDLOVKA_TEST_DATA "/") + QLatin1String(jmeno); }

    // Opens the dialog with the mouse and types the sources into the field that has the focus.
    DialogImportu *otevritSZdroji(TForm1 &f, const QString &zdroje)
    {
        QTest::mouseClick(f.Button8, Qt::LeftButton);
        DialogImportu *d = f.dialogImportu();
        if (!d || !QTest::qWaitFor([d] { return QApplication::focusWidget() == d->editZdroje; }))
            return nullptr;
        QTest::keyClicks(d->editZdroje, zdroje);
        QTest::keyClick(d->editZdroje, Qt::Key_Tab);
        return d;
    }

private slots:
    void init() { QVERIFY(zalozitSlozku()); }
    void cleanup() { uklidit(); }

    void importKlavesamiAMysi()
    {
        zapsat(QStringLiteral("Praha hl. n. - Beroun"),
               obsahTrasy(QStringLiteral("Praha hl. n."), QStringLiteral("Beroun"), {"05:00-05:40"}));
        TForm1 &f = spustit(QTime(6, 50, 0));
        DialogImportu *d =
            otevritSZdroji(f, fixture("czptt/zakladni.xml") + QStringLiteral(" | ") + fixture("czptt/zruseni.xml"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Import z celostátního jízdního řádu"));
        // The stations are read in the background; the completion comes with them.
        QTRY_VERIFY(d->editOdkud->completer() != nullptr);
        QCOMPARE(d->stav->text(), QStringLiteral("Zdroje znají 2 stanice."));
        QCOMPARE(QApplication::focusWidget(), d->editOdkud);

        // Typed without its dots, then the other station picked from the completion.
        QTest::keyClicks(d->editOdkud, QStringLiteral("praha hl n"));
        QTest::keyClick(d->editOdkud, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->editKam);
        QTest::keyClicks(d->editKam, QStringLiteral("berou"));
        QTRY_VERIFY(d->editKam->completer()->popup()->isVisible());
        QTest::keyClick(d->editKam->completer()->popup(), Qt::Key_Down);
        QTest::keyClick(d->editKam->completer()->popup(), Qt::Key_Return);
        QCOMPARE(d->editKam->text(), QStringLiteral("Beroun"));

        QTest::mouseClick(d->tlacitkoProhodit, Qt::LeftButton);
        QCOMPARE(d->editOdkud->text(), QStringLiteral("Beroun"));
        QCOMPARE(d->editKam->text(), QStringLiteral("praha hl n"));
        QTest::mouseClick(d->tlacitkoProhodit, Qt::LeftButton);

        // With the return direction, which no train serves: the dialog says so and offers no import.
        QTest::mouseClick(d->zpatecni, Qt::LeftButton);
        QTest::mouseClick(d->tlacitkoVyhledat, Qt::LeftButton);
        QTRY_VERIFY(d->tlacitkoVyhledat->isEnabled());
        QCOMPARE(d->stav->text(), QStringLiteral("Mezi stanicemi Beroun a Praha hl. n. nejede žádný přímý vlak."));
        QVERIFY(!d->tlacitkoImportovat->isEnabled());

        QTest::mouseClick(d->zpatecni, Qt::LeftButton);
        QTest::mouseClick(d->tlacitkoVyhledat, Qt::LeftButton);
        QTRY_VERIFY(d->tlacitkoImportovat->isEnabled());
        QCOMPARE(d->stav->text(), QStringLiteral("Nalezeno 1 spojení"));
        QCOMPARE(polozky(d->nahled),
                 (QStringList{"Praha hl. n. - Beroun", QStringLiteral("    07:00 → 07:40   Os 1234")}));

        // The name taken: the user is asked, says Yes, and the import replaces it and shows it.
        m_odpovedi = {true};
        QTest::mouseClick(d->tlacitkoImportovat, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(m_okna.size(), 1);
        QCOMPARE(m_okna.first().text, QStringLiteral("Jízdní řád „Praha hl. n. - Beroun“ již existuje. Nahradit ho?"));
        const ObsahRadu o = precist(QStringLiteral("Praha hl. n. - Beroun"));
        QCOMPARE(radkySPoznamkami(o), QStringList{"07:00-07:40#Os 1234"});
        QCOMPARE(o.spoje.first().dalsi.value(2), textZeDnu({QDate(2027, 3, 1), QDate(2027, 3, 4), QDate(2027, 3, 5)}));
        QCOMPARE(f.nazevRadu(), QStringLiteral("Praha hl. n. - Beroun"));
        QCOMPARE(f.Edit1->text(), QStringLiteral("Praha hl. n."));

        // The sources are remembered for the next import.
        QCOMPARE(
            IniSoubor(Nastaveni::souborVeSlozce(m_slozka)).cist(QStringLiteral("import"), QStringLiteral("zdroje")),
            fixture("czptt/zakladni.xml") + QLatin1Char('|') + fixture("czptt/zruseni.xml"));
    }

    // The reading runs beside the window: a tick at the alert moment raises the alert while a
    // source still keeps the reading waiting (a pipe that nothing has written to yet).
    void upozorneniBehemCteni()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a named pipe");
#else
        zapsat(QStringLiteral("Praha - Beroun"),
               obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), {"07:00-07:40"}));
        TForm1 &f = spustit(QTime(6, 45, 0));
        QCOMPARE(f.nazevRadu(), QStringLiteral("Praha - Beroun"));
        const QString roura = m_slozka + QStringLiteral("JR2027.xml");
        QCOMPARE(::mkfifo(QFile::encodeName(roura).constData(), 0600), 0);
        DialogImportu *d = otevritSZdroji(f, roura);
        QVERIFY(d);
        QTRY_VERIFY(d->cte());
        QVERIFY(d->tlacitkoZrusit->isVisible());

        QSignalSpy upozorneni(&f.odpocet(), &Odpocet::spustit_upozorneni);
        f.odpocet().okamzik = [] { return QDateTime(denHodin(), QTime(6, 50, 0)); };
        f.Timer1->start(10);
        QTRY_COMPARE(upozorneni.size(), 1);
        QVERIFY(d->cte());

        QFile zapis(roura);
        QVERIFY(zapis.open(QIODevice::WriteOnly));
        zapis.close();
        QTRY_VERIFY(!d->cte());
        QVERIFY(d->tlacitkoVyhledat->isEnabled());
#endif
    }

    // "Zrušit" on a reading that waits on a source which does not answer (a pipe nothing
    // writes to) ends the waiting at once; the same dialog then imports from a real source,
    // and what was cancelled is neither remembered nor written.
    void zrusitCekajiciCteni()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a named pipe");
#else
        TForm1 &f = spustit();
        const QString roura = m_slozka + QStringLiteral("JR2027.xml");
        QCOMPARE(::mkfifo(QFile::encodeName(roura).constData(), 0600), 0);
        DialogImportu *d = otevritSZdroji(f, roura);
        QVERIFY(d);
        QTRY_VERIFY(d->cte());
        QTest::mouseClick(d->tlacitkoZrusit, Qt::LeftButton);
        QVERIFY(!d->cte());
        QCOMPARE(d->stav->text(), QStringLiteral("Čtení bylo zrušeno."));
        QVERIFY(d->tlacitkoVyhledat->isEnabled());
        QVERIFY(!d->tlacitkoZrusit->isVisible());

        QTest::mouseClick(d->editZdroje, Qt::LeftButton);
        QTest::keyClick(d->editZdroje, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->editZdroje, fixture("czptt/zakladni.xml"));
        QTest::keyClick(d->editZdroje, Qt::Key_Tab);
        QTRY_COMPARE(d->stav->text(), QStringLiteral("Zdroje znají 2 stanice."));
        QTest::keyClicks(d->editOdkud, QStringLiteral("praha hl n"));
        QTest::keyClick(d->editOdkud, Qt::Key_Tab);
        QTest::keyClicks(d->editKam, QStringLiteral("Beroun"));
        QTest::mouseClick(d->tlacitkoVyhledat, Qt::LeftButton);
        QTRY_VERIFY(d->tlacitkoImportovat->isEnabled());
        QTest::mouseClick(d->tlacitkoImportovat, Qt::LeftButton);
        QCOMPARE(Sklad::seznam(m_slozka), QStringList{"Praha hl. n. - Beroun"});
        QCOMPARE(
            IniSoubor(Nastaveni::souborVeSlozce(m_slozka)).cist(QStringLiteral("import"), QStringLiteral("zdroje")),
            fixture("czptt/zakladni.xml"));

        // The reading let go ends once the pipe has a writer and is closed again, and lets go
        // of the pipe: a writer that would not wait for a reader finds none.
        QFile zapis(roura);
        QVERIFY(zapis.open(QIODevice::WriteOnly));
        zapis.close();
        QTRY_VERIFY([&] {
            const int fd = ::open(QFile::encodeName(roura).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            return fd < 0 && errno == ENXIO;
        }());
#endif
    }

    void spatnyZdroj_data()
    {
        QTest::addColumn<QString>("zdroj");
        QTest::addColumn<QString>("zprava");
        QTest::newRow("not a timetable") << fixture("zdroje/neni_zip.xls")
                                         << QStringLiteral("není archiv ZIP ani zpráva XML");
        QTest::newRow("truncated") << fixture("zdroje/neuplny.zip") << QStringLiteral("je neúplný nebo poškozený");
        QTest::newRow("a bomb") << fixture("zdroje/lze_bomba.zip") << QStringLiteral("nebo než udává archiv");
    }

    void spatnyZdroj()
    {
        QFETCH(QString, zdroj);
        QFETCH(QString, zprava);
        TForm1 &f = spustit();
        DialogImportu *d = otevritSZdroji(f, zdroj);
        QVERIFY(d);
        QTRY_VERIFY(d->tlacitkoVyhledat->isEnabled());
        QVERIFY2(d->stav->text().contains(zprava), qPrintable(d->stav->text()));
        QVERIFY(!d->tlacitkoImportovat->isEnabled());
        QCOMPARE(Sklad::seznam(m_slozka), QStringList());
        QVERIFY(
            !IniSoubor(Nastaveni::souborVeSlozce(m_slozka)).cist(QStringLiteral("import"), QStringLiteral("zdroje")));
    }
};

QTEST_MAIN(TestDialogImportu)
#include "tst_dialog_importu.moc"
