// The save-as dialog with the main window on a temporary program folder: the proposed name,
// the save under a new or an existing name (asked about first), Enter and Escape, names taken
// as typed, the names refused before anything is written, a write that fails, closing the
// dialog without saving, and the dialog minimised and restored.
#include "OknoNaSlozce.h"
#include "SpinEdit.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

ObsahRadu obsah(const QString &odkud, const QString &kam, const QStringList &odjezdy)
{
    ObsahRadu o;
    o.odkud = odkud;
    o.kam = kam;
    o.spoje.clear();
    for (const QString &odjezd : odjezdy)
        o.spoje.append(TSpoj{odjezd, QStringLiteral("23:59"), {}, {}, {}, -1});
    return o;
}

} // namespace

class TestUlozitJakoF : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    QString odkudVSouboru(const QString &nazev) { return precist(nazev).odkud; }

    // Starts on the folder with "Praha" and "Zlín" stored, "Zlín" loaded, a connection added
    // in edit mode, and the dialog opened with "Uložit jako".
    TForm1 &otevrit()
    {
        zapsat(QStringLiteral("Praha"), obsah(QStringLiteral("Praha"), QStringLiteral("Kladno"), {"06:00"}));
        zapsat(QStringLiteral("Zlín"), obsah(QStringLiteral("Zlín"), QStringLiteral("Otrokovice"), {"07:00"}));
        TForm1 &f = spustit(QTime(5, 0, 0));
        f.FileListBox1->setCurrentRow(1); // the keyboard's way of choosing: loads "Zlín"
        if (f.nazevRadu() != QStringLiteral("Zlín"))
            qWarning("Zlín not loaded");
        f.Button6->click();
        f.AdvSpinEdit1->setValue(8);
        f.Button1->click();
        f.Button5->click();
        return f;
    }

private slots:
    void init() { QVERIFY(zalozitSlozku()); }

    void cleanup() { uklidit(); }

    void otevreni()
    {
        TForm1 &f = otevrit();
        QVERIFY(m_form2->isVisible());
        QVERIFY(!f.isEnabled());
        QCOMPARE(m_form2->windowTitle(), QStringLiteral("Uložit jako"));
        QCOMPARE(m_form2->size(), QSize(270, 88));
        QCOMPARE(m_form2->Edit1->text(), QStringLiteral("Zlín - Otrokovice"));
        QCOMPARE(m_form2->Button1->text(), QStringLiteral("Uložit"));

        // The close button stores nothing; the main window is usable again, still editing.
        m_form2->close();
        QVERIFY(!m_form2->isVisible());
        QVERIFY(f.isEnabled());
        QVERIFY(f.editace());
        QVERIFY(f.zmeneno);
        QCOMPARE(Sklad::seznam(m_slozka), (QStringList{QStringLiteral("Praha"), QStringLiteral("Zlín")}));

        // A route field left empty: the completeness check refuses and the dialog stays shut.
        f.Edit2->clear();
        f.Button5->click();
        QVERIFY(!m_form2->isVisible());
        QVERIFY(f.isEnabled());
        QCOMPARE(m_okna.last().text, QStringLiteral("Je třeba vyplnit odkud, kam a spoje."));
    }

    void ulozeni_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QStringList>("seznam");
        QTest::addColumn<QString>("otazka"); // asked before the save; empty: none

        QTest::newRow("a new name sorting before the loaded one")
            << QStringLiteral("Brno") << QStringList{"Brno", "Praha", "Zlín"} << QString();
        QTest::newRow("the name of another stored timetable, replaced after Yes")
            << QStringLiteral("Praha") << QStringList{"Praha", "Zlín"}
            << QStringLiteral("Jízdní řád „Praha“ již existuje. Nahradit ho?");
        QTest::newRow("the timetable's own name: no question")
            << QStringLiteral("Zlín") << QStringList{"Praha", "Zlín"} << QString();
        // The order is that of the file names: " " sorts before ".xls".
        QTest::newRow("a name with spaces and Czech letters")
            << QStringLiteral("Zlín - Otrokovice") << QStringList{"Praha", "Zlín - Otrokovice", "Zlín"} << QString();
    }

    void ulozeni()
    {
        QFETCH(QString, nazev);
        QFETCH(QStringList, seznam);
        QFETCH(QString, otazka);

        TForm1 &f = otevrit();
        m_form2->Edit1->setText(nazev);
        m_odpovedi = {true};
        m_form2->Button1->click();
        QCOMPARE(m_okna.size(), otazka.isEmpty() ? 0 : 1);
        if (!otazka.isEmpty()) {
            QCOMPARE(m_okna.first().druh, Dialogy::Druh::Otazka);
            QCOMPARE(m_okna.first().titulek, QStringLiteral("Potvrzení"));
            QCOMPARE(m_okna.first().text, otazka);
        }
        QVERIFY(!m_form2->isVisible());
        QVERIFY(f.isEnabled());
        QVERIFY(!f.editace());
        QCOMPARE(f.zmeneno, false);
        QCOMPARE(f.nazevRadu(), nazev);
        QCOMPARE(polozky(f.FileListBox1), seznam);
        QCOMPARE(f.FileListBox1->currentItem()->text(), nazev);
        QCOMPARE(odkudVSouboru(nazev), QStringLiteral("Zlín"));
        QCOMPARE(precist(nazev).spoje.size(), 2);

        // A later "Uložit" writes into the new file only.
        f.Button6->click();
        f.Edit1->setText(QStringLiteral("Vizovice"));
        f.Button4->click();
        QCOMPARE(odkudVSouboru(nazev), QStringLiteral("Vizovice"));
        if (nazev != QStringLiteral("Zlín"))
            QCOMPARE(odkudVSouboru(QStringLiteral("Zlín")), QStringLiteral("Zlín"));
    }

    // Answering No to the question about another timetable's name writes nothing and goes
    // back to the dialog, the name still in its field, for another name.
    void nenahrazovat()
    {
        TForm1 &f = otevrit();
        QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
        QTest::keyClick(m_form2->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_form2->Edit1, QStringLiteral("Praha"));
        m_odpovedi = {false};
        QTest::keyClick(m_form2->Edit1, Qt::Key_Return);
        QCOMPARE(m_okna.size(), 1);
        QCOMPARE(m_okna.first().text, QStringLiteral("Jízdní řád „Praha“ již existuje. Nahradit ho?"));
        QVERIFY(m_form2->isVisible());
        QVERIFY(!f.isEnabled());
        QCOMPARE(m_form2->Edit1->text(), QStringLiteral("Praha"));
        QCOMPARE(QApplication::focusWidget(), m_form2->Edit1);
        QCOMPARE(precist(QStringLiteral("Praha")).odkud, QStringLiteral("Praha"));
        QCOMPARE(precist(QStringLiteral("Praha")).spoje.size(), 1);
        QVERIFY(f.editace());
        QVERIFY(f.zmeneno);
        QCOMPARE(f.nazevRadu(), QStringLiteral("Zlín"));

        QTest::keyClicks(m_form2->Edit1, QStringLiteral(" 2"));
        QTest::keyClick(m_form2->Edit1, Qt::Key_Return);
        QCOMPARE(m_okna.size(), 1);
        QVERIFY(!m_form2->isVisible());
        QCOMPARE(f.nazevRadu(), QStringLiteral("Praha 2"));
        QCOMPARE(precist(QStringLiteral("Praha")).spoje.size(), 1);
    }

    // The name typed, then Enter in the field saves as "Uložit" does; Escape closes the dialog
    // as its close button does. A name of blanks only is refused as an empty one is.
    void klavesy_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<QString>("odmitnuti"); // the "Chyba" box; empty: none
        QTest::addColumn<bool>("ulozeno");

        QTest::newRow("Enter saves") << QStringLiteral("Brno") << int(Qt::Key_Return) << QString() << true;
        QTest::newRow("Enter of the keypad saves") << QStringLiteral("Brno") << int(Qt::Key_Enter) << QString() << true;
        QTest::newRow("Escape closes without saving")
            << QStringLiteral("Brno") << int(Qt::Key_Escape) << QString() << false;
        QTest::newRow("blanks only are refused")
            << QStringLiteral("   ") << int(Qt::Key_Return) << QStringLiteral("Zadej název jízdního řádu.") << false;
    }

    void klavesy()
    {
        QFETCH(QString, nazev);
        QFETCH(int, klavesa);
        QFETCH(QString, odmitnuti);
        QFETCH(bool, ulozeno);

        TForm1 &f = otevrit();
        QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
        QTest::keyClick(m_form2->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_form2->Edit1, nazev);
        QTest::keyClick(m_form2->Edit1, Qt::Key(klavesa));

        QCOMPARE(m_okna.size(), odmitnuti.isEmpty() ? 0 : 1);
        if (!odmitnuti.isEmpty()) {
            QCOMPARE(m_okna.first().druh, Dialogy::Druh::Informace);
            QCOMPARE(m_okna.first().text, odmitnuti);
        }
        QCOMPARE(m_form2->isVisible(), !odmitnuti.isEmpty());
        QCOMPARE(f.isEnabled(), odmitnuti.isEmpty());
        QCOMPARE(f.editace(), !ulozeno);
        QCOMPARE(f.zmeneno, !ulozeno);
        QCOMPARE(f.nazevRadu(), ulozeno ? nazev : QStringLiteral("Zlín"));
        QCOMPARE(Sklad::seznam(m_slozka),
                 ulozeno ? (QStringList{nazev, "Praha", "Zlín"}) : (QStringList{"Praha", "Zlín"}));
    }

    // Names are taken as typed, as long as the file system stores them as such: the proposed
    // route with a trailing dot, a time, a question.
    void nazevJakNapsany_data()
    {
        QTest::addColumn<QString>("kam");   // typed into the main window's "Kam:"
        QTest::addColumn<QString>("nazev"); // typed over the proposal; empty: the proposal kept
        QTest::addColumn<QString>("ulozeno");

        QTest::newRow("the proposal for Praha hl.n.")
            << QStringLiteral("Praha hl.n.") << QString() << QStringLiteral("Zlín - Praha hl.n.");
#ifndef Q_OS_WIN // Windows's file names hold neither, and the dialog refuses them there
        QTest::newRow("a time") << QStringLiteral("Praha") << QStringLiteral("Praha 12:30")
                                << QStringLiteral("Praha 12:30");
        QTest::newRow("a question mark") << QStringLiteral("Praha") << QStringLiteral("Kam?") << QStringLiteral("Kam?");
#endif
        QTest::newRow("two dots and a leading space")
            << QStringLiteral("Praha") << QStringLiteral(" a..b") << QStringLiteral(" a..b");
    }

    void nazevJakNapsany()
    {
        QFETCH(QString, kam);
        QFETCH(QString, nazev);
        QFETCH(QString, ulozeno);

        TForm1 &f = otevrit();
        m_form2->close();
        QTest::mouseClick(f.Edit2, Qt::LeftButton);
        QTest::keyClick(f.Edit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Edit2, kam);
        QTest::mouseClick(f.Button5, Qt::LeftButton); // "Uložit jako"
        QVERIFY(m_form2->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
        if (!nazev.isEmpty()) {
            QTest::keyClick(m_form2->Edit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(m_form2->Edit1, nazev);
        }
        QCOMPARE(m_form2->Edit1->text(), ulozeno);
        QTest::mouseClick(m_form2->Button1, Qt::LeftButton);

        QCOMPARE(m_okna.size(), 0);
        QVERIFY(!m_form2->isVisible());
        QCOMPARE(f.nazevRadu(), ulozeno);
        QVERIFY(QFileInfo(Sklad::cesta(m_slozka, ulozeno)).isFile());
        QVERIFY(polozky(f.FileListBox1).contains(ulozeno));
        QCOMPARE(f.FileListBox1->currentItem()->text(), ulozeno);
        QCOMPARE(precist(ulozeno).kam, kam);
    }

    // The window manager may minimise the dialog (some draw a minimise button whatever the
    // dialog asks for) and restore it; neither loses the name being typed, and bringing the
    // program forward from the tray brings the minimised dialog back with it.
    void minimalizaceDialogu()
    {
        TForm1 &f = otevrit();
        const Qt::WindowFlags priznaky = m_form2->windowFlags();
        QVERIFY(!(priznaky & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(priznaky & Qt::WindowMaximizeButtonHint));
        QVERIFY(priznaky & Qt::WindowCloseButtonHint);

        QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
        QTest::keyClick(m_form2->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_form2->Edit1, QStringLiteral("Muj nazev"));

        // Minimised and restored by the window manager.
        m_form2->setWindowState(Qt::WindowMinimized);
        m_form2->setWindowState(Qt::WindowNoState);
        QCOMPARE(m_form2->Edit1->text(), QStringLiteral("Muj nazev"));

        // Minimised with the main window, then "Otevřít" in the tray menu.
        m_form2->setWindowState(Qt::WindowMinimized);
        f.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        f.Otevrit1->trigger();
        QVERIFY(f.isVisible() && !f.isMinimized());
        QVERIFY(m_form2->isVisible());
        QVERIFY(!m_form2->isMinimized());
        QVERIFY(!f.isEnabled());
        QCOMPARE(m_form2->Edit1->text(), QStringLiteral("Muj nazev"));

        QTest::mouseClick(m_form2->Button1, Qt::LeftButton);
        QVERIFY(!m_form2->isVisible());
        QVERIFY(f.isEnabled());
        QCOMPARE(f.nazevRadu(), QStringLiteral("Muj nazev"));
        QCOMPARE(odkudVSouboru(QStringLiteral("Muj nazev")), QStringLiteral("Zlín"));
    }

    void odmitnuti_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<bool>("chybaZapisu"); // false: refused before writing, in a "Chyba" box

        QTest::newRow("empty name") << QString() << false;
        QTest::newRow("blanks only") << QStringLiteral(" \u00a0 ") << false;
        QTest::newRow("a hidden file") << QStringLiteral(".skryty") << false;
        QTest::newRow("a path separator") << QStringLiteral("../jinam") << false;
        QTest::newRow("a control character") << QStringLiteral("a\tb") << false;
        QTest::newRow("a file that cannot be written") << QStringLiteral("slozka") << true;
        // It would stand in the list beside "Praha" looking the same.
        QTest::newRow("a trailing space") << QStringLiteral("Praha ") << false;
#ifndef Q_OS_WIN
        // One file where letter case does not count, a copy on Windows or a FAT stick.
        QTest::newRow("another timetable's name in other letter case") << QStringLiteral("PRAHA") << false;
#endif
#ifdef Q_OS_WIN
        // A ":" would write the timetable into a hidden stream of the file "Praha 12".
        QTest::newRow("a time, on Windows") << QStringLiteral("Praha 12:30") << false;
        QTest::newRow("a question mark, on Windows") << QStringLiteral("Kam?") << false;
        QTest::newRow("a device name, on Windows") << QStringLiteral("con") << false;
#endif
    }

    void odmitnuti()
    {
        QFETCH(QString, nazev);
        QFETCH(bool, chybaZapisu);

        TForm1 &f = otevrit();
        // A folder in the place of the file: no write can replace it, not even as root.
        QVERIFY(QDir(m_slozka).mkdir(QStringLiteral("slozka.xls")));
        const QStringList predtim = QDir(m_slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        m_form2->Edit1->setText(nazev);
        m_form2->Button1->click();

        QCOMPARE(m_okna.size(), 1);
        QCOMPARE(m_okna.first().druh, chybaZapisu ? Dialogy::Druh::Chyba : Dialogy::Druh::Informace);
        QVERIFY(!m_okna.first().text.isEmpty());
        QVERIFY(m_form2->isVisible());
        QVERIFY(!f.isEnabled());
        QVERIFY(f.editace());
        QVERIFY(f.zmeneno);
        QCOMPARE(f.nazevRadu(), QStringLiteral("Zlín"));
        QCOMPARE(QDir(m_slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), predtim);
        QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/../jinam.xls")));
        // The box belongs to the dialog, the one window that takes input now.
        m_form2->close();
        QVERIFY(f.isEnabled());
    }
};

QTEST_MAIN(TestUlozitJakoF)
#include "tst_ulozit_jako_f.moc"
