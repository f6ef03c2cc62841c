// The main window on a temporary program folder with real timetable files: start-up, the two
// modes, editing through the buttons and the keyboard, the pick of a train, the narrowing of
// the table, the store's flows, the close question, minimise and restore, and the numeric
// fields. Message boxes are answered by a recording handler; the clock is fixed.
#include "JizdniRadModel.h"
#include "OknoNaSlozce.h"
#include "Pismo.h"
#include "SpinEdit.h"
#include "VetaPredstihu.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

const QStringList kRanni = {QStringLiteral("06:30-07:05"), QStringLiteral("07:30-08:05#jen v pracovní dny"),
                            QStringLiteral("08:30-09:05"), QStringLiteral("09:30-10:05")};

} // namespace

class TestPendlovkaF : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    QStringList zpravy(Dialogy::Druh druh) const
    {
        QStringList z;
        for (const Okno &o : m_okna)
            if (o.druh == druh)
                z << o.text;
        return z;
    }

    void overitRezim(TForm1 &f, bool editace)
    {
        QCOMPARE(f.editace(), editace);
        for (QWidget *w :
             {static_cast<QWidget *>(f.Button1), static_cast<QWidget *>(f.Button2), static_cast<QWidget *>(f.Button3),
              static_cast<QWidget *>(f.AdvSpinEdit1), static_cast<QWidget *>(f.AdvSpinEdit2),
              static_cast<QWidget *>(f.AdvSpinEdit3), static_cast<QWidget *>(f.AdvSpinEdit4),
              static_cast<QWidget *>(f.Popisek1), static_cast<QWidget *>(f.Popisek4), static_cast<QWidget *>(f.Label5),
              static_cast<QWidget *>(f.Edit3)})
            QVERIFY2(f.isVisible() ? w->isVisible() == editace : true, qPrintable(w->objectName()));
        for (QWidget *w : {static_cast<QWidget *>(f.Button7), static_cast<QWidget *>(f.AdvSpinEdit5),
                           static_cast<QWidget *>(f.CheckBox1), static_cast<QWidget *>(f.CheckBox2),
                           static_cast<QWidget *>(f.CheckBox3), static_cast<QWidget *>(f.Label4)})
            QVERIFY2(w->isVisible() == !editace, qPrintable(w->objectName()));
        QCOMPARE(f.Button4->text(), editace ? QStringLiteral("&Uložit") : QStringLiteral("&Nový"));
        QCOMPARE(f.Button5->text(), editace ? QStringLiteral("Uložit &jako") : QStringLiteral("&Smazat"));
        QCOMPARE(f.Button6->text(), editace ? QStringLiteral("&Storno") : QStringLiteral("Z&měnit"));
        QCOMPARE(f.FileListBox1->isEnabled(), !editace);
        for (QWidget *w :
             {static_cast<QWidget *>(f.Edit1), static_cast<QWidget *>(f.Edit2), static_cast<QWidget *>(f.Label1),
              static_cast<QWidget *>(f.Label2), static_cast<QWidget *>(f.AdvStringGrid1)})
            QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
    }

    // Clicks a row of the table with the left mouse button.
    void kliknoutNaRadek(TForm1 &f, int radek)
    {
        const QModelIndex index = f.model()->index(radek, 0);
        f.AdvStringGrid1->scrollTo(index);
        QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {},
                          f.AdvStringGrid1->visualRect(index).center());
    }

    // Starts on the timetables "a" and "b", "a" on screen, and leaves an edit unsaved: "Změnit"
    // (or "Nový" and the route X to Y when `novy`), the departure hour 11 typed, "Přidat spoj",
    // "Storno".
    TForm1 &spustitSeZmenou(bool novy)
    {
        for (const QString &n : {QStringLiteral("a"), QStringLiteral("b")})
            zapsat(n, obsahTrasy(QStringLiteral("Z ") + n, QStringLiteral("Kam"), kRanni));
        TForm1 &f = spustit();
        if (f.nazevRadu() != QStringLiteral("a"))
            qWarning("a not loaded");

        // An edit not saved yet: a connection added.
        if (novy) {
            QTest::mouseClick(f.Button4, Qt::LeftButton); // "Nový"
            QTest::mouseClick(f.Edit1, Qt::LeftButton);
            QTest::keyClicks(f.Edit1, QStringLiteral("X"));
            QTest::mouseClick(f.Edit2, Qt::LeftButton);
            QTest::keyClicks(f.Edit2, QStringLiteral("Y"));
            QTest::mouseClick(f.AdvSpinEdit1->pole(), Qt::LeftButton);
        } else {
            QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        }
        if (QApplication::focusWidget() != f.AdvSpinEdit1)
            qWarning("the departure hours have no focus");
        QTest::keyClick(f.AdvSpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.AdvSpinEdit1, QStringLiteral("11"));
        QTest::mouseClick(f.Button1, Qt::LeftButton); // "Přidat spoj"
        return f;
    }

private slots:
    void init() { QVERIFY(zalozitSlozku()); }

    void cleanup() { uklidit(); }

    void startup_data()
    {
        QTest::addColumn<QStringList>("soubory"); // timetables written into the folder
        QTest::addColumn<QStringList>("seznam");
        QTest::addColumn<QString>("nacteny");
        QTest::addColumn<QStringList>("chyby");

        QTest::newRow("empty folder") << QStringList{} << QStringList{} << QString() << QStringList{};
        QTest::newRow("two timetables, letter case ignored, hidden file and folder left out")
            << QStringList{QStringLiteral("Praha"), QStringLiteral("beroun")}
            << QStringList{QStringLiteral("beroun"), QStringLiteral("Praha")} << QStringLiteral("beroun")
            << QStringList{};
        QTest::newRow("the first timetable is no workbook")
            << QStringList{QStringLiteral("a rozbity"), QStringLiteral("beroun")}
            << QStringList{QStringLiteral("a rozbity"), QStringLiteral("beroun")} << QString()
            << QStringList{QStringLiteral("a rozbity")};
    }

    void startup()
    {
        QFETCH(QStringList, soubory);
        QFETCH(QStringList, seznam);
        QFETCH(QString, nacteny);
        QFETCH(QStringList, chyby);

        for (const QString &nazev : soubory) {
            if (nazev.contains(QStringLiteral("rozbity"))) {
                QFile f(Sklad::cesta(m_slozka, nazev));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("this is not a workbook");
            } else {
                zapsat(nazev, obsahTrasy(QStringLiteral("Odkud ") + nazev, QStringLiteral("Kam"), kRanni));
            }
        }
        if (!soubory.isEmpty()) {
            zapsat(QStringLiteral(".skryty"), obsahTrasy(QStringLiteral("x"), QStringLiteral("y"), kRanni));
            QVERIFY(QDir(m_slozka).mkdir(QStringLiteral("slozka.xls")));
        }

        TForm1 &f = spustit();
        QCOMPARE(polozky(f.FileListBox1), seznam);
        QCOMPARE(f.FileListBox1->currentRow(), seznam.isEmpty() ? -1 : 0);
        QCOMPARE(f.nazevRadu(), nacteny);
        QCOMPARE(f.zmeneno, false);
        overitRezim(f, false);
        // The error box for a file that does not read, the program going on.
        const QStringList chybyVOkne = zpravy(Dialogy::Druh::Chyba);
        QCOMPARE(chybyVOkne.size(), chyby.size());
        for (int i = 0; i < chyby.size(); ++i) {
            QVERIFY2(chybyVOkne[i].contains(chyby[i]), qPrintable(chybyVOkne[i]));
            QCOMPARE(m_okna.first().titulek, QStringLiteral("Pendlovka"));
        }

        if (nacteny.isEmpty()) {
            // No timetable: status line hidden, the tray hint says so from the first tick.
            QVERIFY(!f.Label3->isVisible());
            QCOMPARE(f.TrayIcon1->toolTip(), QStringLiteral("Žádný spoj"));
            if (chyby.isEmpty())
                QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("-")});
        } else {
            QCOMPARE(f.Edit1->text(), QStringLiteral("Odkud ") + nacteny);
            QCOMPARE(radkySPoznamkami(f.jizdniRad()), kRanni);
            QVERIFY(f.Label3->isVisible());
            QVERIFY(f.CheckBox1->isChecked());
            // At 07:00 the next train is the one at 07:30, selected in the table as well.
            QCOMPARE(f.jizdniRad().vybrany_radek, 1);
            QCOMPARE(f.AdvStringGrid1->currentIndex().row(), 1);
            QCOMPARE(f.Edit3->text(), QStringLiteral("jen v pracovní dny"));
            // Counting down from the start, before the first tick.
            QCOMPARE(f.Label3->text(), QStringLiteral("Příští vlak jede za 0h 30m 0s"));
            f.odpocet().Obnoveni_casu();
            QCOMPARE(f.Label3->text(), QStringLiteral("Příští vlak jede za 0h 30m 0s"));
            // Windows' tray breaks the hint's line at its carriage return; the trays of other
            // desktops show a bare one as it is.
            const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
            QCOMPARE(f.TrayIcon1->toolTip(),
                     windows ? QStringLiteral("Vlak jede za\r0h 30m 0s") : QStringLiteral("Vlak jede za\n0h 30m 0s"));
            // Rows are 24 pixels high and a note shows as the hint of its row.
            QCOMPARE(f.AdvStringGrid1->rowHeight(0), 24);
            QCOMPARE(f.AdvStringGrid1GridHint(1), QStringLiteral("jen v pracovní dny"));
            QCOMPARE(f.model()->index(1, 1).data(JizdniRadModel::PoznamkaRole).toBool(), true);
            QCOMPARE(f.model()->index(1, 0).data(JizdniRadModel::PoznamkaRole).toBool(), false);
        }
        QCOMPARE(f.size(), QSize(270, 505));
        QCOMPARE(f.windowTitle(), QStringLiteral("Pendlovka"));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // A timetable saved with its route only loads without an error box and counts down nothing.
    void nacteniBezSpoju()
    {
        zapsat(QStringLiteral("jen trasa"), obsahTrasy(QStringLiteral("Kolín"), QStringLiteral("Pardubice"), {}));
        TForm1 &f = spustit();
        QCOMPARE(f.nazevRadu(), QStringLiteral("jen trasa"));
        QCOMPARE(zpravy(Dialogy::Druh::Chyba), QStringList{});
        QCOMPARE(f.Edit1->text(), QStringLiteral("Kolín"));
        overitRezim(f, false);
        f.odpocet().Obnoveni_casu();
        QCOMPARE(f.Label3->text(), QString());
        QCOMPARE(f.TrayIcon1->toolTip(), QStringLiteral("Žádný spoj"));
    }

    // A workbook used only in column A (departures typed elsewhere) reads one column wide and
    // shows as a timetable of two, the arrivals empty: the load then says which rows have an
    // arrival that is no time, as for a sheet of two columns with B empty.
    void nacteniJednohoSloupce()
    {
        ObsahRadu o = obsahTrasy(QStringLiteral("Kolín"), QString(), {QStringLiteral("07:05-")});
        o.sloupcu = 1;
        zapsat(QStringLiteral("odjezdy"), o);
        QCOMPARE(precist(QStringLiteral("odjezdy")).sloupcu, 1);
        TForm1 &f = spustit();
        QCOMPARE(f.nazevRadu(), QStringLiteral("odjezdy"));
        QCOMPARE(zpravy(Dialogy::Druh::Chyba), QStringList{});
        const QStringList slova = zpravy(Dialogy::Druh::Informace);
        QCOMPARE(slova.size(), 1);
        QVERIFY2(slova[0].contains(QStringLiteral("\nřádek 1: 07:05 – \n")), qPrintable(slova[0]));
        QCOMPARE(f.model()->columnCount(), 2);
        QCOMPARE(f.model()->index(0, 0).data().toString(), QStringLiteral("07:05"));
        QCOMPARE(f.model()->index(0, 1).data().toString(), QString());
    }

    // A timetable typed in a spreadsheet, its times as text cells the way people write them,
    // loaded with a click in the list: the times count as written, the rows whose times are
    // no times are said once, where the sorted table shows them, dimmed and passed by, and the
    // next save writes time texts.
    void casyZTabulky()
    {
        zapsat(QStringLiteral("a"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        zapsat(QStringLiteral("b"),
               obsahTrasy(QStringLiteral("Kolín"), QStringLiteral("Pardubice"),
                          {QStringLiteral(" 8:30 -9:05"), QStringLiteral("ab:cd-9:40"), QStringLiteral("9.45-10.20"),
                           QStringLiteral("25:00-11:30"), QStringLiteral("10:15:00-10:50:00")}));
        TForm1 &f = spustit(QTime(9, 0, 0));
        QCOMPARE(f.nazevRadu(), QStringLiteral("a"));
        QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                          f.FileListBox1->visualItemRect(f.FileListBox1->item(1)).center());
        QCOMPARE(f.nazevRadu(), QStringLiteral("b"));
        QTRY_COMPARE(m_okna.size(), 1);
        QCOMPARE(m_okna[0].druh, Dialogy::Druh::Informace);
        QCOMPARE(m_okna[0].text, QStringLiteral("Tyto spoje mají čas, který nelze přečíst:\n"
                                                "řádek 4: 25:00 – 11:30\n"
                                                "řádek 5: ab:cd – 09:40\n"
                                                "Odpočet a upozornění vynechávají spoje, jejichž odjezd nelze "
                                                "přečíst. Opravit je lze po stisku „Změnit“."));
        QCOMPARE(radkySPoznamkami(f.jizdniRad()),
                 (QStringList{"08:30-09:05", "09:45-10:20", "10:15-10:50", "25:00-11:30", "ab:cd-09:40"}));

        // The window goes on: the status line and the lead-time sentence are there, the
        // countdown runs to 09:45 and the alert comes for it.
        QSignalSpy upozorneni(&f.odpocet(), &Odpocet::spustit_upozorneni);
        f.odpocet().okamzik = [] { return QDateTime(denHodin(), QTime(9, 35, 0)); };
        f.odpocet().Obnoveni_casu();
        QVERIFY(f.Label3->isVisible() && f.Label4->isVisible());
        QCOMPARE(f.Label3->text(), QStringLiteral("Příští vlak jede za 0h 10m 0s"));
        QCOMPARE(upozorneni.size(), 1);
        // After 10:15 no train today: the 25:00 row is none, tomorrow's 08:30 is next.
        for (const QTime cas : {QTime(9, 45), QTime(10, 15), QTime(10, 16)}) {
            f.odpocet().okamzik = [cas] { return QDateTime(denHodin(), cas); };
            f.odpocet().Obnoveni_casu();
        }
        QCOMPARE(f.Label3->text(), QStringLiteral("Příští vlak jede za 22h 14m 0s"));

        // Dimmed, with the hint, as the rows that do not run today.
        const auto barva = [&](int radek) {
            return f.model()->index(radek, 0).data(Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(barva(4), barva(3));
        QVERIFY(barva(4) != barva(0));
        QCOMPARE(f.AdvStringGrid1GridHint(4), QStringLiteral("Čas nelze přečíst"));
        QCOMPARE(f.AdvStringGrid1GridHint(1), QString());

        // A click on such a row picks nothing: the status line says why, and the next train
        // stays the target.
        kliknoutNaRadek(f, 4);
        f.odpocet().Obnoveni_casu();
        QCOMPARE(f.Label3->text(), QStringLiteral("Tento spoj nelze odpočítávat: čas nelze přečíst"));
        QVERIFY(f.odpocet().naPristiVlak());
        QCOMPARE(f.TrayIcon1->toolTip(), QGuiApplication::platformName() == QLatin1String("windows")
                                             ? QStringLiteral("Vlak jede za\r22h 14m 0s")
                                             : QStringLiteral("Vlak jede za\n22h 14m 0s"));
        kliknoutNaRadek(f, 1);
        f.odpocet().Obnoveni_casu();
        QCOMPARE(f.Label3->text(), QStringLiteral("Vybraný vlak jede za 23h 29m 0s"));

        // "Změnit", "Uložit": the file holds the times as time texts, the others as they were.
        QTest::mouseClick(f.Button6, Qt::LeftButton);
        QTest::mouseClick(f.Button4, Qt::LeftButton);
        QVERIFY(!f.editace());
        QCOMPARE(radkySPoznamkami(precist(QStringLiteral("b"))), radkySPoznamkami(f.jizdniRad()));
        QCOMPARE(zpravy(Dialogy::Druh::Chyba), QStringList{});
        QCOMPARE(m_okna.size(), 1);
    }

    void rezimy()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();
        overitRezim(f, false);

        f.Button6->click(); // "Změnit"
        overitRezim(f, true);
        QVERIFY(f.Button4->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.AdvSpinEdit1);
        // The edit line says, in full, which pair of time fields is the departure and which
        // the arrival, each caption over its own pair and naming its hours field.
        for (const auto &[popisek, text, hodiny, minuty] :
             {std::tuple{f.Popisek1, QStringLiteral("Odjezd"), f.AdvSpinEdit1, f.AdvSpinEdit2},
              std::tuple{f.Popisek3, QStringLiteral("Příjezd"), f.AdvSpinEdit3, f.AdvSpinEdit4}}) {
            QVERIFY(popisek->isVisible());
            QCOMPARE(popisek->text(), text);
            QCOMPARE(popisek->buddy(), hodiny);
            QVERIFY(popisek->fontMetrics().horizontalAdvance(text) <= popisek->width());
            QCOMPARE(popisek->x(), hodiny->x());
            QCOMPARE(popisek->geometry().right(), minuty->geometry().right());
        }

        f.Button6->click(); // "Storno"
        overitRezim(f, false);

        QTest::keyClicks(f.Edit1, QStringLiteral("x")); // typing into the route enters edit mode
        overitRezim(f, true);
        QCOMPARE(f.jizdniRad().odkud, QStringLiteral("Prahax"));
        f.Button6->click();

        f.Button4->click(); // "Nový"
        overitRezim(f, true);
        QVERIFY(!f.Button4->isEnabled());
        QCOMPARE(f.Edit1->text(), QString());
        QCOMPARE(f.Edit2->text(), QString());
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("-")});
        QCOMPARE(f.nazevRadu(), QString());
        QVERIFY(f.odpocet().zadny_spoj);
        // The edit line starts empty: a note left there would go to the first connection.
        QCOMPARE(f.Edit3->text(), QString());
        QCOMPARE(f.zmeneno, false);

        f.Button6->click(); // "Storno" of a new timetable left untouched: the stored one is back
        overitRezim(f, false);
        QVERIFY(f.Button4->isEnabled());
        QCOMPARE(f.FileListBox1->currentRow(), 0);
        QCOMPARE(f.nazevRadu(), QStringLiteral("beroun"));
        QCOMPARE(f.zmeneno, false);
    }

    void upravy()
    {
        TForm1 &f = spustit();
        QAbstractItemModelTester tester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Button4->click(); // "Nový"
        QTest::keyClicks(f.Edit1, QStringLiteral("Praha"));
        QTest::keyClicks(f.Edit2, QStringLiteral("Beroun"));

        // The four fields with Enter, then Alt+P; the focus goes back to the departure hours.
        f.AdvSpinEdit1->setFocus();
        const auto napsat = [&](SpinEdit *pole, const QString &text, SpinEdit *dalsi) {
            QCOMPARE(QApplication::focusWidget(), pole);
            pole->pole()->selectAll();
            QTest::keyClicks(pole, text);
            QTest::keyClick(pole, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), dalsi);
        };
        napsat(f.AdvSpinEdit1, QStringLiteral("7"), f.AdvSpinEdit2);
        napsat(f.AdvSpinEdit2, QStringLiteral("5"), f.AdvSpinEdit3);
        napsat(f.AdvSpinEdit3, QStringLiteral("7"), f.AdvSpinEdit4);
        napsat(f.AdvSpinEdit4, QStringLiteral("40"), f.AdvSpinEdit1);
        QCOMPARE(f.AdvSpinEdit2->value(), 5); // Enter changed nothing
        f.AdvSpinEdit3->setFocus();
        QTest::keyClick(f.AdvSpinEdit3, Qt::Key_P, Qt::AltModifier);
        // A button's access key presses it the way a click does, after a short animation.
        QTRY_COMPARE_WITH_TIMEOUT(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("07:05-07:40")}, 5000);
        QCOMPARE(QApplication::focusWidget(), f.AdvSpinEdit1);
        QVERIFY(f.zmeneno);
        QVERIFY(!f.odpocet().zadny_spoj);

        // A second connection sorts before the first and is selected.
        f.AdvSpinEdit1->setValue(6);
        f.AdvSpinEdit2->setValue(40);
        f.Button1->click();
        QCOMPARE(radkySPoznamkami(f.jizdniRad()),
                 (QStringList{QStringLiteral("06:40-07:40"), QStringLiteral("07:05-07:40")}));
        QCOMPARE(f.jizdniRad().vybrany_radek, 0);
        QCOMPARE(f.AdvStringGrid1->currentIndex().row(), 0);

        // The same departure again is refused with the message and changes nothing.
        f.Button1->click();
        QCOMPARE(zpravy(Dialogy::Druh::Informace), QStringList{QStringLiteral("Tento spoj již existuje.")});
        QCOMPARE(m_okna.last().titulek, QStringLiteral("Chyba"));
        QCOMPARE(f.jizdniRad().spoje.size(), 2);

        // A note typed in edit mode stays on the edit line until "Změnit spoj" gives it to the row.
        QTest::keyClicks(f.Edit3, QStringLiteral("pozor"));
        QCOMPARE(f.AdvStringGrid1GridHint(0), QString());

        // Change the selected row, then remove it.
        f.AdvSpinEdit1->setValue(8);
        f.Button3->click();
        QCOMPARE(radkySPoznamkami(f.jizdniRad()),
                 (QStringList{QStringLiteral("07:05-07:40"), QStringLiteral("08:40-07:40#pozor")}));
        QCOMPARE(f.jizdniRad().vybrany_radek, 1);
        f.Button2->click();
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("07:05-07:40")});
        f.Button2->click();
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("-")});
        QVERIFY(f.odpocet().zadny_spoj);
    }

    void zuzeni()
    {
        TForm1 &f = spustit();
        f.Button4->click();
        for (int i = 0; i < 10; ++i) {
            f.AdvSpinEdit1->setValue(6 + i);
            f.Button1->click();
        }
        const auto overit = [&](int sloupec, int kam) {
            QCOMPARE(f.AdvStringGrid1->columnWidth(0), sloupec);
            QCOMPARE(f.AdvStringGrid1->columnWidth(1), sloupec);
            QCOMPARE(f.Edit1->width(), sloupec);
            QCOMPARE(f.Edit2->geometry(), QRect(kam, 227, sloupec, 21));
            QCOMPARE(f.Label2->x(), kam);
        };
        overit(125, 136);
        f.AdvSpinEdit1->setValue(20);
        f.Button1->click(); // the eleventh row
        QCOMPARE(f.jizdniRad().spoje.size(), 11);
        overit(116, 127);
        f.Button2->click();
        overit(125, 136);
    }

    void vyberVlaku_data()
    {
        QTest::addColumn<QString>("jak");
        QTest::addColumn<int>("radek");
        QTest::addColumn<bool>("vyber");

        QTest::newRow("mouse click on a row") << QStringLiteral("mys") << 3 << true;
        QTest::newRow("mouse click on the row already selected") << QStringLiteral("mys") << 1 << true;
        QTest::newRow("arrow key in the table") << QStringLiteral("klavesa") << 2 << true;
        QTest::newRow("the program's own selection") << QStringLiteral("program") << 3 << false;
        QTest::newRow("the program's selection after Tab left the table with the key still down")
            << QStringLiteral("tab") << 3 << false;
    }

    void vyberVlaku()
    {
        QFETCH(QString, jak);
        QFETCH(int, radek);
        QFETCH(bool, vyber);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();
        QCOMPARE(f.jizdniRad().vybrany_radek, 1);
        if (jak == QStringLiteral("mys")) {
            kliknoutNaRadek(f, radek);
        } else if (jak == QStringLiteral("klavesa")) {
            f.AdvStringGrid1->setFocus();
            QTest::keyClick(f.AdvStringGrid1, Qt::Key_Down);
            QVERIFY(!f.odpocet().drzi_klavesu);
        } else {
            if (jak == QStringLiteral("tab")) {
                f.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f));
                f.AdvStringGrid1->setFocus();
                QTest::keyPress(f.AdvStringGrid1, Qt::Key_Tab);
                QVERIFY(QApplication::focusWidget() != f.AdvStringGrid1);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
            }
            f.jizdniRad().nastavVybrany(radek);
        }
        QCOMPARE(f.jizdniRad().vybrany_radek, radek);
        QCOMPARE(f.AdvStringGrid1->currentIndex().row(), radek);
        QCOMPARE(f.CheckBox1->isChecked(), !vyber);
        QCOMPARE(f.odpocet().byl_pristi, vyber);
        if (vyber) {
            // The picked train is the target; its times fill the fields.
            const auto [h, m] = TJizdniRad::cist_cas(f.jizdniRad().spoje[radek].odjezd);
            QCOMPARE(f.odpocet().cil_hodiny, h);
            QCOMPARE(f.odpocet().cil_minuty, m);
            QCOMPARE(f.AdvSpinEdit1->value(), h);
            f.odpocet().Obnoveni_casu();
            QVERIFY(f.Label3->text().startsWith(QStringLiteral("Vybraný vlak jede za ")));
            // Leaving edit mode turns "na příští vlak" back on.
            f.Button6->click();
            f.Button6->click();
            QVERIFY(f.CheckBox1->isChecked());
            QCOMPARE(f.jizdniRad().vybrany_radek, 1);
        }
    }

    void ulozit()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        zapsat(QStringLiteral("jiny"), obsahTrasy(QStringLiteral("X"), QStringLiteral("Y"), kRanni));
        TForm1 &f = spustit();
        f.Button6->click();
        f.AdvSpinEdit1->setValue(11);
        f.AdvSpinEdit2->setValue(0);
        f.Button1->click();
        QVERIFY(f.zmeneno);
        f.Button4->click(); // "Uložit"
        QCOMPARE(f.zmeneno, false);
        overitRezim(f, false);
        const ObsahRadu ulozeny = precist(QStringLiteral("beroun"));
        QCOMPARE(ulozeny.spoje.size(), 5);
        QCOMPARE(ulozeny.spoje.last().odjezd, QStringLiteral("11:00"));
        QCOMPARE(precist(QStringLiteral("jiny")).odkud, QStringLiteral("X"));

        // An incomplete timetable is refused before the save; nothing is written.
        f.Edit2->clear();
        f.Button4->click();
        QCOMPARE(zpravy(Dialogy::Druh::Informace), QStringList{QStringLiteral("Je třeba vyplnit odkud, kam a spoje.")});
        overitRezim(f, true);
        QCOMPARE(precist(QStringLiteral("beroun")).kam, QStringLiteral("Beroun"));
    }

    // A workbook a spreadsheet user gave a second sheet and a merged range: "Změnit", "Uložit"
    // asks what the save would lose; "Ne" leaves the file as it was, "Ano" saves, and the file
    // then holds nothing more to lose.
    void ulozitSesitSDalsimListem()
    {
        const QString cesta = Sklad::cesta(m_slozka, QStringLiteral("sesit"));
        QVERIFY(QFile::copy(QStringLiteral(PENDLOVKA_TEST_DATA "/cteni/casy.xls"), cesta));
        QVERIFY(QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray puvodni = precistSoubor(cesta);
        TForm1 &f = spustit();
        QCOMPARE(f.nazevRadu(), QStringLiteral("sesit"));
        const QString otazka = QStringLiteral("Uložením se ztratí list „Zpět“ a sloučené buňky: program ukládá jen "
                                              "jízdní řád z prvního listu. Uložit přesto?");
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        m_odpovedi = {0};
        QTest::mouseClick(f.Button4, Qt::LeftButton); // "Uložit", answered "Ne"
        QCOMPARE(zpravy(Dialogy::Druh::Otazka), QStringList{otazka});
        QCOMPARE(precistSoubor(cesta), puvodni);
        overitRezim(f, true);

        m_odpovedi = {1};
        QTest::mouseClick(f.Button4, Qt::LeftButton); // "Uložit", answered "Ano"
        QCOMPARE(zpravy(Dialogy::Druh::Otazka), QStringList({otazka, otazka}));
        overitRezim(f, false);
        QVERIFY(precistSoubor(cesta) != puvodni);
        QCOMPARE(precist(QStringLiteral("sesit")).spoje.value(2).odjezd, QStringLiteral("07.05.2026"));

        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        QTest::mouseClick(f.Button4, Qt::LeftButton); // "Uložit": one sheet now, no question
        QCOMPARE(zpravy(Dialogy::Druh::Otazka).size(), 2);
    }

    void smazat_data()
    {
        QTest::addColumn<int>("vybrany");
        QTest::addColumn<bool>("odpoved");
        QTest::addColumn<QStringList>("zbyva");
        QTest::addColumn<QString>("nacteny");

        QTest::newRow("the last entry, then the first is loaded")
            << 2 << true << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("a");
        QTest::newRow("an entry in the middle, then the next one is loaded")
            << 1 << true << QStringList{QStringLiteral("a"), QStringLiteral("c")} << QStringLiteral("c");
        QTest::newRow("the answer No deletes nothing")
            << 1 << false << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
            << QStringLiteral("b");
    }

    void smazat()
    {
        QFETCH(int, vybrany);
        QFETCH(bool, odpoved);
        QFETCH(QStringList, zbyva);
        QFETCH(QString, nacteny);

        for (const QString &n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            zapsat(n, obsahTrasy(QStringLiteral("Z ") + n, QStringLiteral("Kam"), kRanni));
        TForm1 &f = spustit();
        kliknoutNaRadek(f, 2); // something picked, to see that the load starts afresh
        QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                          f.FileListBox1->visualItemRect(f.FileListBox1->item(vybrany)).center());
        const QString naObrazovce = polozky(f.FileListBox1)[vybrany];
        QCOMPARE(f.nazevRadu(), naObrazovce);
        m_odpovedi = {odpoved};
        f.Button5->click();
        QCOMPARE(zpravy(Dialogy::Druh::Otazka),
                 QStringList{QStringLiteral("Opravdu smazat jízdní řád „%1“?").arg(naObrazovce)});
        QCOMPARE(m_okna.last().titulek, QStringLiteral("Potvrzení"));
        QCOMPARE(polozky(f.FileListBox1), zbyva);
        QCOMPARE(Sklad::seznam(m_slozka), zbyva);
        QCOMPARE(f.FileListBox1->currentItem()->text(), nacteny);
        QCOMPARE(f.nazevRadu(), nacteny);
        QCOMPARE(f.Edit1->text(), QStringLiteral("Z ") + nacteny);
        overitRezim(f, false);
    }

    // Whatever the mouse does on the list, the selected entry is the one on screen, so that
    // "Smazat" deletes the timetable the user sees.
    void vyberSeznamu_data()
    {
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<QString>("nacteny");

        QTest::newRow("left click") << QStringLiteral("levy") << QStringLiteral("c");
        QTest::newRow("right click") << QStringLiteral("pravy") << QStringLiteral("c");
        QTest::newRow("middle click") << QStringLiteral("prostredni") << QStringLiteral("c");
        QTest::newRow("press on an entry, released outside the list") << QStringLiteral("ven") << QStringLiteral("c");
        QTest::newRow("drag from one entry to another") << QStringLiteral("tah") << QStringLiteral("b");
        QTest::newRow("click on the entry already loaded") << QStringLiteral("znovu") << QStringLiteral("a");
    }

    void vyberSeznamu()
    {
        QFETCH(QString, gesto);
        QFETCH(QString, nacteny);

        for (const QString &n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            zapsat(n, obsahTrasy(QStringLiteral("Z ") + n, QStringLiteral("Kam"), kRanni));
        TForm1 &f = spustit();
        QCOMPARE(f.nazevRadu(), QStringLiteral("a"));
        QWidget *plocha = f.FileListBox1->viewport();
        const auto stred = [&](int radek) {
            return f.FileListBox1->visualItemRect(f.FileListBox1->item(radek)).center();
        };
        // The file changes behind the program's back: only a load shows the new route.
        zapsat(QStringLiteral("a"), obsahTrasy(QStringLiteral("Z a znovu"), QStringLiteral("Kam"), kRanni));

        if (gesto == QStringLiteral("levy") || gesto == QStringLiteral("znovu")) {
            QTest::mouseClick(plocha, Qt::LeftButton, {}, stred(gesto == QStringLiteral("znovu") ? 0 : 2));
        } else if (gesto == QStringLiteral("pravy")) {
            QTest::mouseClick(plocha, Qt::RightButton, {}, stred(2));
        } else if (gesto == QStringLiteral("prostredni")) {
            QTest::mouseClick(plocha, Qt::MiddleButton, {}, stred(2));
        } else if (gesto == QStringLiteral("ven")) {
            QTest::mousePress(plocha, Qt::LeftButton, {}, stred(2));
            QTest::mouseMove(plocha, QPoint(plocha->width() + 40, stred(2).y()));
            QTest::mouseRelease(plocha, Qt::LeftButton, {}, QPoint(plocha->width() + 40, stred(2).y()));
        } else {
            QTest::mousePress(plocha, Qt::LeftButton, {}, stred(2));
            QTest::mouseMove(plocha, stred(1));
            QTest::mouseRelease(plocha, Qt::LeftButton, {}, stred(1));
        }

        QCOMPARE(f.FileListBox1->currentItem()->text(), nacteny);
        QVERIFY(f.FileListBox1->currentItem()->isSelected());
        QCOMPARE(f.nazevRadu(), nacteny);
        QCOMPARE(f.Edit1->text(),
                 nacteny == QStringLiteral("a") ? QStringLiteral("Z a znovu") : QStringLiteral("Z ") + nacteny);
        QCOMPARE(zpravy(Dialogy::Druh::Chyba), QStringList{});

        m_odpovedi = {true};
        QTest::mouseClick(f.Button5, Qt::LeftButton);
        QStringList zbyva{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        zbyva.removeOne(nacteny);
        QCOMPARE(Sklad::seznam(m_slozka), zbyva);
    }

    void smazatPosledni()
    {
        zapsat(QStringLiteral("jediny"), obsahTrasy(QStringLiteral("A"), QStringLiteral("B"), kRanni));
        TForm1 &f = spustit();
        f.Button5->click();
        QCOMPARE(f.FileListBox1->count(), 0);
        QCOMPARE(f.nazevRadu(), QString());
        // Nothing of the deleted timetable stays on screen, nor counts down, nor waits to be saved.
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("-")});
        QCOMPARE(f.Edit1->text(), QString());
        QVERIFY(f.odpocet().zadny_spoj);
        QVERIFY(!f.zmeneno);
        QVERIFY(!QFile::exists(Sklad::cesta(m_slozka, QStringLiteral("jediny"))));
        // "Uložit" of a timetable typed there, without a file, opens the save-as dialog.
        QTest::keyClicks(f.Edit1, QStringLiteral("A"));
        QTest::keyClicks(f.Edit2, QStringLiteral("B"));
        f.AdvSpinEdit1->setValue(5);
        f.Button1->click();
        f.Button4->click();
        QVERIFY(m_form2->isVisible());
        QVERIFY(!f.isEnabled());
        QVERIFY(!QFile::exists(Sklad::cesta(m_slozka, QStringLiteral("jediny"))));
        m_form2->close();
        QVERIFY(f.isEnabled());
        overitRezim(f, true);
        m_odpovedi = {0}; // "Neukládat": the screen is empty again
        f.Button6->click();
        QCOMPARE(f.Edit1->text(), QString());
        // An empty list: "Smazat" asks nothing and does nothing.
        m_okna.clear();
        f.Button5->click();
        QVERIFY(m_okna.isEmpty());
    }

    void zavreni_data()
    {
        QTest::addColumn<QString>("uprava"); // what is edited in edit mode before closing
        QTest::addColumn<int>("odpoved");    // 1 "Uložit", 0 "Neukládat", Dialogy::kZrusit
        QTest::addColumn<bool>("zavreno");

        const int z = Dialogy::kZrusit;
        QTest::newRow("nothing changed: no question") << QString() << 0 << true;
        QTest::newRow("a connection added, Neukládat") << QStringLiteral("spoj") << 0 << true;
        QTest::newRow("a connection added, Zrušit") << QStringLiteral("spoj") << z << false;
        QTest::newRow("a connection added, Uložit: saved, then closed") << QStringLiteral("spoj") << 1 << true;
        // The route and the notes are saved with the connections: their edits are changes too.
        QTest::newRow("Odkud edited, Zrušit") << QStringLiteral("odkud") << z << false;
        QTest::newRow("Kam edited, Zrušit") << QStringLiteral("kam") << z << false;
        QTest::newRow("a note typed, Zrušit") << QStringLiteral("poznamka") << z << false;
    }

    void zavreni()
    {
        QFETCH(QString, uprava);
        QFETCH(int, odpoved);
        QFETCH(bool, zavreno);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        if (uprava == QStringLiteral("spoj")) {
            f.AdvSpinEdit1->setValue(12);
            f.Button1->click();
        } else if (!uprava.isEmpty()) {
            QLineEdit *pole = uprava == QStringLiteral("odkud") ? f.Edit1
                              : uprava == QStringLiteral("kam") ? f.Edit2
                                                                : f.Edit3;
            QTest::mouseClick(pole, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), pole);
            QTest::keyClicks(pole, QStringLiteral("!"));
        }
        QSignalSpy konec(&f, &TForm1::ukoncit);
        m_odpovedi = {odpoved};
        f.Ukoncit1->trigger();
        QCOMPARE(zpravy(Dialogy::Druh::Ulozit).size(), uprava.isEmpty() ? 0 : 1);
        if (!uprava.isEmpty()) {
            QCOMPARE(m_okna.last().text, QStringLiteral("Jízdní řád „beroun“ obsahuje neuložené změny. Uložit je?"));
            QCOMPARE(m_okna.last().titulek, QStringLiteral("Potvrzení"));
        }
        QCOMPARE(konec.size(), zavreno ? 1 : 0);
        QCOMPARE(f.isVisible(), !zavreno);
        QCOMPARE(precist(QStringLiteral("beroun")).spoje.size(), odpoved == 1 ? 5 : 4);
        if (!zavreno) {
            overitRezim(f, true);
            QCOMPARE(f.jizdniRad().spoje.size(), uprava == QStringLiteral("spoj") ? 5 : 4);
            QCOMPARE(f.zmeneno, uprava != QStringLiteral("poznamka"));
        }
    }

    // "Storno" with unsaved changes asks first whether to save them, by the mouse or by its
    // access key. "Uložit" saves them (under a name asked for when the timetable has no file)
    // and ends the edit mode, "Neukládat" brings back what is stored, "Zrušit" leaves
    // everything as it was.
    void nahrazeniSeZmenami_data()
    {
        QTest::addColumn<bool>("novy");       // the timetable on screen is a new one, never saved
        QTest::addColumn<QString>("akce");    // "mys" or "klavesa"
        QTest::addColumn<int>("odpoved");     // 1 "Uložit", 0 "Neukládat", Dialogy::kZrusit
        QTest::addColumn<QString>("nazev");   // the timetable on screen afterwards; empty: a new one
        QTest::addColumn<int>("radku");       // ... and its rows
        QTest::addColumn<QString>("vybrany"); // the list's selected entry afterwards
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<int>("radkuA"); // the rows in the file "a" afterwards

        const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
        const QString a = QStringLiteral("a");
        const int z = Dialogy::kZrusit;
        QTest::newRow("Storno by the mouse, Zrušit") << false << "mys" << z << a << 5 << a << ab << 4;
        QTest::newRow("Storno by the mouse, Neukládat") << false << "mys" << 0 << a << 4 << a << ab << 4;
        QTest::newRow("Storno by the mouse, Uložit") << false << "mys" << 1 << a << 5 << a << ab << 5;
        QTest::newRow("Storno by Alt+S, Zrušit") << false << "klavesa" << z << a << 5 << a << ab << 4;
        QTest::newRow("Storno by Alt+S, Neukládat") << false << "klavesa" << 0 << a << 4 << a << ab << 4;
        QTest::newRow("a new timetable, Storno, Uložit under a name")
            << true << "mys" << 1 << QStringLiteral("c") << 1 << QStringLiteral("c")
            << QStringList{a, QStringLiteral("b"), QStringLiteral("c")} << 4;
        QTest::newRow("a new timetable, Storno, Zrušit: still the new one")
            << true << "mys" << z << QString() << 1 << a << ab << 4;
        QTest::newRow("a new timetable, Storno, Neukládat: the listed one again, nothing deleted")
            << true << "mys" << 0 << a << 4 << a << ab << 4;
    }

    void nahrazeniSeZmenami()
    {
        QFETCH(bool, novy);
        QFETCH(QString, akce);
        QFETCH(int, odpoved);
        QFETCH(QString, nazev);
        QFETCH(int, radku);
        QFETCH(QString, vybrany);
        QFETCH(QStringList, soubory);
        QFETCH(int, radkuA);

        TForm1 &f = spustitSeZmenou(novy);
        QVERIFY(f.zmeneno);
        QCOMPARE(f.jizdniRad().spoje.size(), novy ? 1 : 5);

        m_okna.clear();
        m_odpovedi = {odpoved};
        if (akce == QStringLiteral("mys")) {
            QTest::mouseClick(f.Button6, Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTest::qWait(250); // an access key presses its button after a short animation
        }

        const QString otazka = novy ? QStringLiteral("Nový jízdní řád nebyl uložen. Uložit ho?")
                                    : QStringLiteral("Jízdní řád „a“ obsahuje neuložené změny. Uložit je?");
        QCOMPARE(zpravy(Dialogy::Druh::Ulozit), QStringList{otazka});
        QCOMPARE(m_okna.last().titulek, QStringLiteral("Potvrzení"));
        if (novy && odpoved == 1) {
            // No file of its own: the name is asked for first.
            QVERIFY(m_form2->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
            QTest::keyClick(m_form2->Edit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(m_form2->Edit1, QStringLiteral("c"));
            QTest::keyClick(m_form2->Edit1, Qt::Key_Return);
            QVERIFY(!m_form2->isVisible());
            QCOMPARE(precist(QStringLiteral("c")).odkud, QStringLiteral("X"));
        }

        const bool zustalo = odpoved == Dialogy::kZrusit;
        QCOMPARE(f.nazevRadu(), nazev);
        QCOMPARE(f.jizdniRad().spoje.size(), radku);
        QTRY_COMPARE(f.FileListBox1->currentItem()->text(), vybrany);
        QTRY_VERIFY(f.FileListBox1->currentItem()->isSelected());
        QCOMPARE(f.FileListBox1->selectedItems().size(), 1);
        QCOMPARE(Sklad::seznam(m_slozka), soubory);
        QCOMPARE(precist(QStringLiteral("a")).spoje.size(), radkuA);
        QCOMPARE(f.zmeneno, zustalo);
        QCOMPARE(f.editace(), zustalo);
        QVERIFY(zpravy(Dialogy::Druh::Chyba).isEmpty());

        // The close question asks only about changes still on screen.
        m_okna.clear();
        m_odpovedi = {Dialogy::kZrusit};
        f.Ukoncit1->trigger();
        QCOMPARE(zpravy(Dialogy::Druh::Ulozit).size(), zustalo ? 1 : 0);
    }

    // The tray's menu works while the save-as dialog is open, and its "Ukončit" loses nothing:
    // it asks, "Zrušit" keeps the dialog with the name typed, "Uložit" lets the dialog finish
    // and the program ends once the timetable is stored.
    void nabidkaPriUlozitJako_data()
    {
        QTest::addColumn<int>("odpoved");

        QTest::newRow("Zrušit") << Dialogy::kZrusit;
        QTest::newRow("Neukládat") << 0;
        QTest::newRow("Uložit") << 1;
    }

    void nabidkaPriUlozitJako()
    {
        QFETCH(int, odpoved);

        TForm1 &f = spustitSeZmenou(true);
        QTest::mouseClick(f.Button5, Qt::LeftButton); // "Uložit jako"
        QVERIFY(m_form2->isVisible());
        QVERIFY(!f.isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
        QTest::keyClick(m_form2->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_form2->Edit1, QStringLiteral("c"));

        QMenu *menu = f.TrayIcon1->contextMenu();
        QVERIFY(menu);
        menu->popup(f.geometry().center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(menu->isEnabled());
        QVERIFY(f.Ukoncit1->isEnabled());
        QVERIFY(!f.Importovat1->isEnabled());
        QSignalSpy konec(&f, &TForm1::ukoncit);
        m_okna.clear();
        m_odpovedi = {odpoved};
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(f.Ukoncit1).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(zpravy(Dialogy::Druh::Ulozit),
                 QStringList{QStringLiteral("Nový jízdní řád nebyl uložen. Uložit ho?")});

        if (odpoved == 1) {
            // The dialog is still there with the name typed; its Enter stores and ends.
            QVERIFY(m_form2->isVisible());
            QCOMPARE(konec.size(), 0);
            QTRY_COMPARE(QApplication::focusWidget(), m_form2->Edit1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        const bool zavreno = odpoved != Dialogy::kZrusit;
        QCOMPARE(konec.size(), zavreno ? 1 : 0);
        QCOMPARE(f.isVisible(), !zavreno);
        QCOMPARE(m_form2->isVisible(), !zavreno);
        QCOMPARE(Sklad::seznam(m_slozka).contains(QStringLiteral("c")), odpoved == 1);
        if (!zavreno)
            QCOMPARE(m_form2->Edit1->text(), QStringLiteral("c"));
        else if (odpoved == 1)
            QCOMPARE(precist(QStringLiteral("c")).odkud, QStringLiteral("X"));
    }

    // The question itself, as the user meets it: Czech buttons, Enter saves, Escape cancels.
    void otazkaUlozit_data()
    {
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<QString>("nazev"); // the timetable on screen afterwards
        QTest::addColumn<int>("radkuA");

        QTest::newRow("Enter: Uložit") << int(Qt::Key_Return) << QStringLiteral("a") << 5;
        QTest::newRow("Escape: Zrušit") << int(Qt::Key_Escape) << QStringLiteral("a") << 4;
        QTest::newRow("N: Neukládat") << int(Qt::Key_N) << QStringLiteral("a") << 4;
    }

    void otazkaUlozit()
    {
        QFETCH(int, klavesa);
        QFETCH(QString, nazev);
        QFETCH(int, radkuA);

        TForm1 &f = spustitSeZmenou(false);

        Dialogy::nastavitObsluhu({}); // the real box
        QStringList tlacitka;
        QString titulek;
        QString text;
        // Answered once it is up: the timer runs in the box's own modal loop.
        QTimer odpoved;
        odpoved.setInterval(50);
        connect(&odpoved, &QTimer::timeout, this, [&] {
            auto *okno = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!okno || !okno->isVisible())
                return;
            odpoved.stop();
            titulek = okno->windowTitle();
            text = okno->text();
            for (QAbstractButton *t : okno->buttons())
                tlacitka << t->text();
            QWidget *cil = QApplication::focusWidget() ? QApplication::focusWidget() : okno;
            QTest::keyClick(cil, Qt::Key(klavesa), klavesa == Qt::Key_N ? Qt::AltModifier : Qt::NoModifier);
        });
        odpoved.start();
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Storno"

        QCOMPARE(titulek, QStringLiteral("Potvrzení"));
        QCOMPARE(text, QStringLiteral("Jízdní řád „a“ obsahuje neuložené změny. Uložit je?"));
        tlacitka.sort();
        QCOMPARE(tlacitka,
                 (QStringList{QStringLiteral("&Neukládat"), QStringLiteral("&Uložit"), QStringLiteral("&Zrušit")}));
        QCOMPARE(f.nazevRadu(), nazev);
        QTRY_COMPARE(f.FileListBox1->currentItem()->text(), nazev);
        QCOMPARE(precist(QStringLiteral("a")).spoje.size(), radkuA);
    }

    void minimalizace()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();
        f.Button6->click();
        f.AdvSpinEdit1->setValue(12);
        f.Button1->click();
        f.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            // No tray: the window stays on the taskbar, minimised, never hidden.
            QVERIFY(f.isVisible());
            QVERIFY(f.isMinimized());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 5000);
        }
        f.TrayIcon1DblClick();
        QVERIFY(f.isVisible());
        QVERIFY(!f.isMinimized());
        // The show handling did not run again: the unsaved edit, the mode and the flag are kept.
        QCOMPARE(f.jizdniRad().spoje.size(), 5);
        QVERIFY(f.zmeneno);
        overitRezim(f, true);
    }

    // Enter on a focused button presses it as Space does; in the time fields it still moves
    // from field to field.
    void enterNaTlacitku()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        while (QApplication::focusWidget() != f.Button6) {
            QWidget *pred = QApplication::focusWidget();
            QTest::keyClick(pred, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != pred);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.editace());
        QCOMPARE(QApplication::focusWidget(), f.AdvSpinEdit1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.AdvSpinEdit2);
        QVERIFY(f.editace());
    }

    // The tray reports a left double click as one; a middle double click as two clicks. A tray
    // that speaks D-Bus reports a left click, single or double, as one activation ("Trigger").
    void dvojklikIkony_data()
    {
        QTest::addColumn<QList<int>>("aktivace"); // activation reasons; 0 waits past the interval
        QTest::addColumn<bool>("obnoveno");

        using I = QSystemTrayIcon;
        QTest::newRow("left double click") << QList<int>{I::DoubleClick} << true;
        QTest::newRow("middle double click") << QList<int>{I::MiddleClick, I::MiddleClick} << true;
        QTest::newRow("two middle clicks too far apart") << QList<int>{I::MiddleClick, 0, I::MiddleClick} << false;
        QTest::newRow("a left click: a D-Bus tray's activation") << QList<int>{I::Trigger} << true;
        QTest::newRow("a right click, then a middle one") << QList<int>{I::Context, I::MiddleClick} << false;
        QTest::newRow("one middle click") << QList<int>{I::MiddleClick} << false;
    }

    void dvojklikIkony()
    {
        QFETCH(QList<int>, aktivace);
        QFETCH(bool, obnoveno);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();
        f.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        for (const int duvod : aktivace) {
            if (duvod == 0)
                QTest::qWait(QApplication::doubleClickInterval() + 100);
            else
                emit f.TrayIcon1->activated(QSystemTrayIcon::ActivationReason(duvod));
        }
        QCOMPARE(f.isMinimized(), !obnoveno);
        QCOMPARE(f.isVisible() && !f.isMinimized(), obnoveno);
    }

    void ciselnaPole_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("text");  // typed over a selected text
        QTest::addColumn<int>("kurzor");    // cursor position before the key, -1 = keep
        QTest::addColumn<int>("klavesa");   // 0 = none
        QTest::addColumn<int>("hodnota");   // read before leaving the field
        QTest::addColumn<int>("poOdchodu"); // read after the field lost the focus

        QTest::newRow("typing 75 into the lead time reads 75, then 59") << "AdvSpinEdit5"
                                                                        << "75" << -1 << 0 << 75 << 59;
        QTest::newRow("an empty field reads 0 and may stay empty") << "AdvSpinEdit2"
                                                                   << "" << -1 << 0 << 0 << 0;
        QTest::newRow("arrow up steps by 1") << "AdvSpinEdit2"
                                             << "25" << -1 << int(Qt::Key_Up) << 26 << 26;
        QTest::newRow("arrow up at the top stays in range") << "AdvSpinEdit1"
                                                            << "23" << -1 << int(Qt::Key_Up) << 23 << 23;
        QTest::newRow("page down steps by 10") << "AdvSpinEdit2"
                                               << "25" << -1 << int(Qt::Key_PageDown) << 15 << 15;
        QTest::newRow("smart step between tens and units") << "AdvSpinEdit4"
                                                           << "25" << 1 << int(Qt::Key_Up) << 35 << 35;
        QTest::newRow("smart step after the units") << "AdvSpinEdit4"
                                                    << "25" << 2 << int(Qt::Key_Down) << 24 << 24;
        QTest::newRow("smart step with the cursor at the start") << "AdvSpinEdit5"
                                                                 << "25" << 0 << int(Qt::Key_Up) << 26 << 26;
        QTest::newRow("no smart step in the hours") << "AdvSpinEdit2"
                                                    << "25" << 1 << int(Qt::Key_Up) << 26 << 26;
        QTest::newRow("smart step capped by the range") << "AdvSpinEdit4"
                                                        << "55" << 1 << int(Qt::Key_Up) << 59 << 59;
    }

    void ciselnaPole()
    {
        QFETCH(QString, pole);
        QFETCH(QString, text);
        QFETCH(int, kurzor);
        QFETCH(int, klavesa);
        QFETCH(int, hodnota);
        QFETCH(int, poOdchodu);

        TForm1 &f = spustit();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Button6->click();
        auto *spin = f.findChild<SpinEdit *>(pole);
        QVERIFY(spin);
        if (pole == QStringLiteral("AdvSpinEdit5"))
            f.Button6->click();
        spin->setFocus();
        spin->pole()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(spin, Qt::Key_Delete);
        else
            QTest::keyClicks(spin, text);
        if (kurzor >= 0)
            spin->pole()->setCursorPosition(kurzor);
        if (klavesa)
            QTest::keyClick(spin, Qt::Key(klavesa));
        QCOMPARE(spin->value(), hodnota);
        if (pole == QStringLiteral("AdvSpinEdit5")) {
            QVERIFY(f.Label4->text().endsWith(QStringLiteral(" minut předem")));
            QCOMPARE(f.odpocet().predstih, hodnota);
        }
        f.Edit1->setFocus();
        QCOMPARE(spin->value(), poOdchodu);
        QCOMPARE(spin->pole()->text(), text.isEmpty() ? QString() : QString::number(poOdchodu));
    }

    void vetaPredstihu_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("konec");
        QTest::newRow("1") << 1 << "minutu předem";
        QTest::newRow("2") << 2 << "minuty předem";
        QTest::newRow("4") << 4 << "minuty předem";
        QTest::newRow("5") << 5 << "minut předem";
        QTest::newRow("59") << 59 << "minut předem";
    }

    void vetaPredstihu()
    {
        QFETCH(int, n);
        QFETCH(QString, konec);
        TForm1 &f = spustit();
        f.AdvSpinEdit5->setValue(n);
        QCOMPARE(f.Label4->text(), QStringLiteral("Upozorňovat:") + QString(40, u' ') + konec);
        QCOMPARE(f.odpocet().predstih, n);
    }

    // The sentence in faces narrower and wider than the one the window is laid out for (a
    // system's stand-in for Tahoma): its last words start after the lead-time field, not under
    // it, and end inside the window, in every word form.
    void vetaPredstihuVPismu_data()
    {
        QTest::addColumn<int>("roztazeni"); // percent of the face's normal width
        QTest::newRow("the window's face") << 100;
        QTest::newRow("narrower") << 88;
        QTest::newRow("wider") << 104;
    }

    void vetaPredstihuVPismu()
    {
        QFETCH(int, roztazeni);
        TForm1 &f = spustit();
        QFont pismo = f.font();
        pismo.setStretch((pismo.stretch() > 0 ? pismo.stretch() : 100) * roztazeni / 100);
        f.setFont(pismo);
        for (const int n : {1, 2, 5}) {
            f.AdvSpinEdit5->setValue(n);
            const QRect konec = f.Label4->mistoKonce();
            const QString popis = QStringLiteral("%1: %2 to %3").arg(n).arg(konec.left()).arg(konec.right());
            QVERIFY2(konec.left() > f.AdvSpinEdit5->geometry().right(), qPrintable(popis));
            QVERIFY2(konec.right() < f.width() && konec.right() <= f.Label4->geometry().right(), qPrintable(popis));
        }
    }

    // The selected row's note shows under the table in view mode, picked with the mouse or the
    // keys: the table gives it its room (the window keeps its size), a note longer than the
    // table is shortened on its line and whole in its hint; a row without one leaves the table
    // its room, and edit mode has the note in its field instead.
    void poznamkaPodTabulkou()
    {
        const QString dlouha = QStringLiteral("jen v pracovní dny, v sobotu a v neděli jede náhradní autobusová "
                                              "doprava ze zastávky před nádražím");
        zapsat(QStringLiteral("a"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                                               {QStringLiteral("06:30-07:05"), QStringLiteral("07:30-08:05#") + dlouha,
                                                QStringLiteral("08:30-09:05#školní spoj")}));
        TForm1 &f = spustit(QTime(5, 0));
        const QSize velikost = f.size();
        const int spodekTabulky = f.AdvStringGrid1->geometry().bottom();
        QVERIFY(!f.Label8->isVisible());

        kliknoutNaRadek(f, 1);
        QVERIFY(f.Label8->isVisible());
        QCOMPARE(f.Label8->toolTip(), dlouha);
        QVERIFY2(f.Label8->text().endsWith(QChar(0x2026)), qPrintable(f.Label8->text()));
        QVERIFY(dlouha.startsWith(f.Label8->text().chopped(1)));
        QVERIFY(f.Label8->sizeHint().width() <= f.Label8->width());
        QVERIFY(f.Label8->geometry().top() > f.AdvStringGrid1->geometry().bottom());
        QVERIFY(f.Label8->geometry().bottom() < f.height());
        QCOMPARE(f.size(), velikost);

        QCOMPARE(QApplication::focusWidget(), f.AdvStringGrid1);
        QTest::keyClick(f.AdvStringGrid1, Qt::Key_Down);
        QCOMPARE(f.Label8->text(), QStringLiteral("školní spoj"));
        QCOMPARE(f.Label8->toolTip(), QStringLiteral("školní spoj"));
        QTest::keyClick(f.AdvStringGrid1, Qt::Key_Up);
        QTest::keyClick(f.AdvStringGrid1, Qt::Key_Up);
        QVERIFY2(!f.Label8->isVisible(), qPrintable(f.Label8->toolTip()));
        QCOMPARE(f.AdvStringGrid1->geometry().bottom(), spodekTabulky);

        QTest::keyClick(f.AdvStringGrid1, Qt::Key_Down);
        QTest::keyClick(f.AdvStringGrid1, Qt::Key_Down);
        QVERIFY(f.Label8->isVisible());
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        QVERIFY(f.editace());
        QVERIFY(!f.Label8->isVisible());
        QCOMPARE(f.Edit3->text(), QStringLiteral("školní spoj"));
        QCOMPARE(f.AdvStringGrid1->geometry().bottom(), spodekTabulky);
    }

    // The desktop's font as the start takes it (a desktop sets it as the application's before
    // any window is made): at the size the window is laid out for it stays as it is; a larger
    // one grows the texts and the window with them, every caption whole in its place, in both
    // modes, and the window within the screen.
    void pismoPlochy_data()
    {
        QTest::addColumn<qreal>("body");
        QTest::addColumn<int>("pixelyPopisku"); // the least the labels' face may have
        QTest::addColumn<int>("sirkaOkna");     // the window's width, 0: at least that of 16 points
        QTest::newRow("9 points, the layout's own") << qreal(9) << 11 << 270;
        QTest::newRow("16 points") << qreal(16) << 19 << 0;
    }

    void pismoPlochy()
    {
        QFETCH(qreal, body);
        QFETCH(int, pixelyPopisku);
        QFETCH(int, sirkaOkna);
        // Back to the layout's size for the tests after this one, however this one ends.
        const auto zpet = qScopeGuard([] {
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            Pismo::prevzitOdPlochy();
        });
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), body));
        Pismo::prevzitOdPlochy();
        zapsat(QStringLiteral("a"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustit();

        QVERIFY(QFontInfo(f.Label1->font()).pixelSize() >= pixelyPopisku);
        QVERIFY(QFontInfo(f.Label3->font()).pixelSize() > QFontInfo(f.Label1->font()).pixelSize());
        if (sirkaOkna > 0) {
            QCOMPARE(f.size(), QSize(sirkaOkna, 505));
            QCOMPARE(f.Button1->geometry(), QRect(16, 79, 75, 25));
            QCOMPARE(f.AdvStringGrid1->pos(), QPoint(8, 253));
            QCOMPARE(f.AdvStringGrid1->width(), 254);
        } else {
            QVERIFY2(f.width() >= 270 * 16 / 9 - 2, qPrintable(QString::number(f.width())));
        }
        QVERIFY(f.screen()->availableGeometry().contains(f.frameGeometry()));

        const auto overitPopisky = [&f](const char *rezim) {
            for (QWidget *w : f.findChildren<QWidget *>()) {
                if (!w->isVisibleTo(&f) || w->parentWidget() != &f)
                    continue;
                const QString kde = QStringLiteral("%1 in %2: %3 needs %4x%5 in %6x%7");
                QSize potreba;
                if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w)) {
                    potreba = w->sizeHint();
                } else if (auto *b = qobject_cast<QPushButton *>(w)) {
                    const QFontMetrics miry(b->font());
                    potreba = {miry.horizontalAdvance(QString(b->text()).remove(u'&')) + 4, miry.height()};
                } else {
                    continue;
                }
                const auto *popisek = qobject_cast<QLabel *>(w);
                const auto *tlacitko = qobject_cast<QAbstractButton *>(w);
                const QString text = popisek ? popisek->text() : tlacitko->text();
                QVERIFY2(potreba.width() <= w->width() && potreba.height() <= w->height(),
                         qPrintable(kde.arg(w->objectName(), QLatin1String(rezim), text)
                                        .arg(potreba.width())
                                        .arg(potreba.height())
                                        .arg(w->width())
                                        .arg(w->height())));
                QVERIFY2(f.rect().contains(w->geometry()), qPrintable(w->objectName()));
            }
        };
        overitPopisky("view mode");
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        QVERIFY(f.editace());
        overitPopisky("edit mode");
    }
};

QTEST_MAIN(TestPendlovkaF)
#include "tst_pendlovka_f.moc"
