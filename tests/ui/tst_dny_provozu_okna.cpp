// The days a connection runs on, in the main window: the narrow third column, the dimmed rows
// that do not run today with their hint in words, and the field "Jede:" of edit mode, used with
// the mouse and the keyboard as a person does. The clock stands on Saturday 27 March 2027.
#include "DnyProvozu.h"
#include "JizdniRadModel.h"
#include "OknoNaSlozce.h"
#include "SloupecZnacek.h"
#include "SpinEdit.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {

QStringList radky(const ObsahRadu &rad)
{
    QStringList r;
    for (const TSpoj &s : rad.spoje)
        r << s.odjezd + u'-' + s.prijezd + u' ' + znackySpoje(s);
    return r;
}

} // namespace

class TstDnyProvozuOkna : public QObject, private OknoNaSlozce {
    Q_OBJECT

    // Starts the window, sets the clock to a Saturday morning and loads the timetable with a
    // click in the list, as after a night the program ran through.
    TForm1 &spustitVSobotu()
    {
        TForm1 &f = spustit();
        f.odpocet().okamzik = [] { return QDateTime(QDate(2027, 3, 27), QTime(7, 0, 0)); };
        f.odpocet().Obnoveni_casu();
        QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                          f.FileListBox1->visualItemRect(f.FileListBox1->item(0)).center());
        f.odpocet().Obnoveni_casu();
        return f;
    }

    void stisknout(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = {})
    {
        QTest::keyClick(QApplication::focusWidget(), klavesa, modifikatory);
    }

    // Clicks into a field and types over its text, as with Ctrl+A and typing.
    void prepsat(QWidget *pole, const QString &text)
    {
        QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(pole->width() / 2, pole->height() / 2));
        QWidget *fokus = QApplication::focusWidget();
        QVERIFY(fokus == pole || fokus == pole->focusProxy() || fokus == pole->parentWidget());
        stisknout(Qt::Key_A, Qt::ControlModifier);
        // A character that is no key of a US keyboard comes as the text of a key event, as a
        // keyboard layout or an input method gives it.
        for (const QChar z : text) {
            QWidget *w = QApplication::focusWidget();
            if (z.unicode() < 0x80) {
                QTest::keyClick(w, char(z.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(z), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(z), Qt::NoModifier);
            }
        }
    }

private slots:
    void init() { QVERIFY(zalozitSlozku()); }
    void cleanup() { uklidit(); }

    // The table shows the marks in a narrow third column within its width, dims the working-day
    // train on a Saturday and says in its hint when it runs; the countdown skips it.
    void tabulka_data()
    {
        QTest::addColumn<int>("dalsich"); // daily rows after the three

        QTest::newRow("three rows") << 0;
        QTest::newRow("eleven rows: the vertical scroll bar takes its room") << 8;
    }

    void tabulka()
    {
        QFETCH(int, dalsich);
        QStringList radky{"06:40-07:20 X", "07:15-07:55", "09:00-09:40 6, +"};
        for (int i = 0; i < dalsich; ++i)
            radky << QStringLiteral("%1:00-%1:40").arg(12 + i);
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), radky));
        TForm1 &f = spustitVSobotu();
        QAbstractItemModelTester tester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(f.model()->columnCount(), 3);
        QCOMPARE(f.model()->index(2, 2).data().toString(), QStringLiteral("6, +"));
        const int sirky =
            f.AdvStringGrid1->columnWidth(0) + f.AdvStringGrid1->columnWidth(1) + f.AdvStringGrid1->columnWidth(2);
        QVERIFY(f.AdvStringGrid1->columnWidth(2) < f.AdvStringGrid1->columnWidth(0));
        QVERIFY2(sirky <= f.AdvStringGrid1->viewport()->width(), qPrintable(QString::number(sirky)));
        QVERIFY(!f.AdvStringGrid1->horizontalScrollBar()->isVisible());
        QCOMPARE(f.AdvStringGrid1->verticalScrollBar()->isVisible(), dalsich > 0);

        const auto barva = [&](int radek, int sloupec) {
            return f.model()->index(radek, sloupec).data(Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(barva(1, 0), barva(2, 0));
        QVERIFY(barva(0, 0) != barva(1, 0));
        QCOMPARE(barva(0, 2), barva(0, 0));
        QCOMPARE(f.AdvStringGrid1GridHint(0), QStringLiteral("Jede v pracovní dny"));
        QCOMPARE(f.AdvStringGrid1GridHint(1), QString());
        QCOMPARE(f.AdvStringGrid1GridHint(2), QString());

        QCOMPARE(f.Label3->text(), QStringLiteral("Příští vlak jede za 0h 15m 0s"));
        QCOMPARE(f.jizdniRad().vybrany_radek, 1);
    }

    // The table in the desktop's theme, measured on the drawn table: the rows that run stand
    // out from their background at least as the accessibility guidelines ask (4.5:1), the
    // dimmed row that does not run on a Saturday less, yet still readable (3:1). The workbook's
    // black text gives way to the theme's on a dark background.
    void motiv_data()
    {
        QTest::addColumn<QPalette>("paleta");

        QPalette tmava(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
        tmava.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        tmava.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        tmava.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        tmava.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
        QPalette kontrastni(Qt::white, Qt::black);
        kontrastni.setColor(QPalette::Base, Qt::black);
        kontrastni.setColor(QPalette::Text, Qt::white);
        kontrastni.setColor(QPalette::Disabled, QPalette::Text, QColor(0xA0, 0xA0, 0xA0));

        QTest::newRow("the default palette") << QApplication::palette();
        QTest::newRow("a dark palette") << tmava;
        QTest::newRow("high contrast, white on black") << kontrastni;
    }

    void motiv()
    {
        QFETCH(QPalette, paleta);
        const QPalette puvodni = QApplication::palette();
        QApplication::setPalette(paleta);
        const auto vratit = qScopeGuard([&puvodni] { QApplication::setPalette(puvodni); });
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                                                    {"06:40-07:20 X", "07:15-07:55", "09:00-09:40"}));
        TForm1 &f = spustitVSobotu();
        QCOMPARE(f.jizdniRad().vybrany_radek, 1);

        const QImage obraz = f.AdvStringGrid1->viewport()->grab().toImage();
        // The background is the colour most of the row's pixels have; the text's, the one
        // farthest from it.
        const auto kontrastRadku = [&](int radek) {
            const QRect r = f.AdvStringGrid1->visualRect(f.model()->index(radek, 0))
                                .united(f.AdvStringGrid1->visualRect(f.model()->index(radek, 1)))
                                .adjusted(2, 2, -2, -2);
            QHash<QRgb, int> pocty;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ++pocty[obraz.pixel(x, y)];
            QRgb pozadi = 0;
            for (auto i = pocty.cbegin(); i != pocty.cend(); ++i)
                if (i.value() > pocty.value(pozadi))
                    pozadi = i.key();
            double nejvic = 1;
            for (auto i = pocty.cbegin(); i != pocty.cend(); ++i)
                nejvic = std::max(nejvic, kontrast(QColor(i.key()), QColor(pozadi)));
            return nejvic;
        };
        const double jede = kontrastRadku(2);
        const double tlumeny = kontrastRadku(0);
        QVERIFY2(jede >= 4.5, qPrintable(QString::number(jede)));
        QVERIFY2(tlumeny < jede, qPrintable(QStringLiteral("%1 against %2").arg(tlumeny).arg(jede)));
        QVERIFY2(tlumeny >= 3, qPrintable(QString::number(tlumeny)));
    }

    // Edit mode's field "Jede:" keeps every other control where it was and covers none; a pick
    // fills it, "Změnit spoj" and "Přidat spoj" store it, a text that is not marks is refused
    // with the valid marks named, and the save writes column C.
    void upravy()
    {
        zapsat(QStringLiteral("beroun"),
               obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), {"06:40-07:20 X", "09:00-09:40 6"}));
        TForm1 &f = spustitVSobotu();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));

        // The top row of buttons is laid out anew for each mode (the import's button only in
        // the view mode); everything below it stays.
        QList<QWidget *> ostatni;
        QList<QRect> mista;
        const QList<QWidget *> horniRada{f.Button4, f.Button8, f.Button5, f.Button6};
        for (QWidget *w : f.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w != f.Edit4 && w != f.Label6 && !horniRada.contains(w)) {
                ostatni << w;
                mista << w->geometry();
            }
        }
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        QVERIFY(f.editace());
        QVERIFY(f.Edit4->isVisible() && f.Label6->isVisible());
        for (int i = 0; i < ostatni.size(); ++i) {
            QCOMPARE(ostatni[i]->geometry(), mista[i]);
            if (ostatni[i]->isVisible()) {
                QVERIFY2(!ostatni[i]->geometry().intersects(f.Edit4->geometry()), qPrintable(ostatni[i]->objectName()));
                QVERIFY2(!ostatni[i]->geometry().intersects(f.Label6->geometry()),
                         qPrintable(ostatni[i]->objectName()));
            }
        }
        QVERIFY(f.rect().contains(f.Edit4->geometry()));
        QVERIFY(f.Label6->width() >= f.Label6->sizeHint().width());

        // A pick fills the field with the row's marks.
        const auto kliknoutNaRadek = [&](int radek) {
            const QModelIndex index = f.model()->index(radek, 0);
            QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {},
                              f.AdvStringGrid1->visualRect(index).center());
        };
        kliknoutNaRadek(1);
        QCOMPARE(f.Edit4->text(), QStringLiteral("6"));
        kliknoutNaRadek(0);
        QCOMPARE(f.Edit4->text(), QStringLiteral("X"));

        // Only the marks changed: "Změnit spoj" takes them.
        prepsat(f.Edit4, QStringLiteral("1-5"));
        stisknout(Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(radky(f.jizdniRad()), (QStringList{"06:40-07:20 1-5", "09:00-09:40 6"}), 5000);
        QVERIFY(f.zmeneno);

        // A text that is not marks: the "Chyba" box names the valid marks, nothing changes.
        prepsat(f.Edit4, QStringLiteral("sobota"));
        stisknout(Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(m_okna.size(), 1, 5000);
        QCOMPARE(m_okna[0].titulek, QStringLiteral("Chyba"));
        QCOMPARE(m_okna[0].text, DnyProvozu::platneZnacky());
        QCOMPARE(radky(f.jizdniRad()), (QStringList{"06:40-07:20 1-5", "09:00-09:40 6"}));

        // Days that cannot be meant: the box names the part at fault, the field keeps the text.
        const QString preklep = QStringLiteral("1-5; nejede 31.2.2027");
        prepsat(f.Edit4, preklep);
        stisknout(Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(m_okna.size(), 2, 5000);
        QCOMPARE(m_okna[1].text, QStringLiteral("Datum „31.2.2027“ neexistuje."));
        QCOMPARE(f.Edit4->text(), preklep);
        QCOMPARE(f.Edit4->toolTip(), m_okna[1].text);
        QCOMPARE(radky(f.jizdniRad()), (QStringList{"06:40-07:20 1-5", "09:00-09:40 6"}));

        // A new Sunday connection at 10:40.
        prepsat(f.Edit4, QStringLiteral("7"));
        prepsat(f.AdvSpinEdit1->pole(), QStringLiteral("10"));
        stisknout(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(radky(f.jizdniRad()),
                                  (QStringList{"06:40-07:20 1-5", "09:00-09:40 6", "10:40-07:20 7"}), 5000);

        stisknout(Qt::Key_U, Qt::AltModifier); // "Uložit"
        QTRY_VERIFY_WITH_TIMEOUT(!f.editace(), 5000);
        QCOMPARE(radky(precist(QStringLiteral("beroun"))), radky(f.jizdniRad()));
        QCOMPARE(m_okna.size(), 2);
    }

    // "Jede:" takes marks and clauses as people write them, stores them as the program writes them
    // and reads them back so; the row's hint says them in words.
    void psaniZnacek_data()
    {
        QTest::addColumn<QString>("napsano");
        QTest::addColumn<QString>("ulozeno");
        QTest::addColumn<QString>("napoveda"); // the row's hint on Saturday 27 March 2027

        QTest::newRow("lower-case x") << "x"
                                      << "X"
                                      << "Jede v pracovní dny";
        QTest::newRow("range with an en dash") << "1\u20135"
                                               << "1-5"
                                               << "Jede od pondělí do pátku";
        QTest::newRow("range with spaces") << "1 - 5"
                                           << "1-5"
                                           << "Jede od pondělí do pátku";
        QTest::newRow("range with an en dash and spaces, and a Sunday") << "1 \u2013 5, 7"
                                                                        << "1-5, 7"
                                                                        << "Jede od pondělí do pátku, v neděli";
        QTest::newRow("nejede after a comma, a range with blanks")
            << "x, nejede 24.12.2026 - 1.1.2027"
            << "X; nejede 24.12.2026\u20131.1.2027"
            << "Jede v pracovní dny, nejede 24. 12. 2026 \u2013 1. 1. 2027";
        QTest::newRow("a period in words, Roman months, jede také")
            << "6 jede od 12. XII. 2026 do 11.12.2027;jede také 27.12.2026"
            << "6; jede 12.12.2026\u201311.12.2027; jede také 27.12.2026"
            << "Jede v sobotu od 12. 12. 2026 do 11. 12. 2027, jede také 27. 12. 2026";
        QTest::newRow("days of every year, 'až', sorted and joined") << "nejede 26.12., 24.12. až 25.12."
                                                                     << "nejede 24.12.\u201326.12."
                                                                     << "Nejede 24. 12. \u2013 26. 12.";
        QTest::newRow("jede without marks: only these days") << "jede 02.01.2027, 1.1.2027"
                                                             << "jede 1.1.2027\u20132.1.2027"
                                                             << "Jede od 1. 1. 2027 do 2. 1. 2027";
        QTest::newRow("jede jen") << "Jede jen 9.1.2027,2.1.2027"
                                  << "jede jen 2.1.2027, 9.1.2027"
                                  << "Jede jen 2. 1. 2027, 9. 1. 2027";
    }

    void psaniZnacek()
    {
        QFETCH(QString, napsano);
        QFETCH(QString, ulozeno);
        QFETCH(QString, napoveda);
        zapsat(QStringLiteral("beroun"),
               obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), {"06:40-07:20"}));
        TForm1 &f = spustitVSobotu();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"

        prepsat(f.Edit4, napsano);
        QCOMPARE(f.Edit4->toolTip(), napoveda);
        prepsat(f.AdvSpinEdit1->pole(), QStringLiteral("10"));
        stisknout(Qt::Key_P, Qt::AltModifier); // "Přidat spoj"
        QTRY_COMPARE_WITH_TIMEOUT(radky(f.jizdniRad()), (QStringList{"06:40-07:20 ", "10:40-07:20 " + ulozeno}), 5000);
        QCOMPARE(m_okna.size(), 0);
        QCOMPARE(f.AdvStringGrid1GridHint(1), napoveda);

        // "Změnit spoj" with the marks typed the same way again finds the row as it is.
        prepsat(f.Edit4, napsano);
        stisknout(Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(m_okna.size(), 1, 5000);
        QCOMPARE(m_okna[0].text, QStringLiteral("Tento spoj již existuje."));

        stisknout(Qt::Key_U, Qt::AltModifier); // "Uložit"
        QTRY_VERIFY_WITH_TIMEOUT(!f.editace(), 5000);
        QCOMPARE(radky(precist(QStringLiteral("beroun"))), radky(f.jizdniRad()));
        QCOMPARE(f.model()->index(1, 2).data().toString(), ulozeno);
    }

    // A save writes column C in the program's form also where a spreadsheet wrote it otherwise;
    // a remark stays as it was typed.
    void ulozeniSjednoti()
    {
        zapsat(QStringLiteral("beroun"),
               obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                          {"06:40-07:20 x, nejede 24.12.2026 - 1.1.2027", "09:00-09:40 jen v létě"}));
        TForm1 &f = spustitVSobotu();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        stisknout(Qt::Key_U, Qt::AltModifier);        // "Uložit"
        QTRY_VERIFY_WITH_TIMEOUT(!f.editace(), 5000);
        QCOMPARE(radky(precist(QStringLiteral("beroun"))),
                 (QStringList{"06:40-07:20 X; nejede 24.12.2026\u20131.1.2027", "09:00-09:40 jen v létě"}));
        QCOMPARE(f.model()->index(0, 2).data().toString(), QStringLiteral("X; nejede 24.12.2026\u20131.1.2027"));
    }

    // Removing every connection leaves the placeholder row and the field "Jede:" empty, and
    // the next connection added has no marks of a removed one.
    void odebratVse()
    {
        zapsat(QStringLiteral("beroun"),
               obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), {"06:40-07:20 X", "09:00-09:40 6"}));
        TForm1 &f = spustitVSobotu();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Button6, Qt::LeftButton); // "Změnit"
        QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {},
                          f.AdvStringGrid1->visualRect(f.model()->index(0, 0)).center());
        QCOMPARE(f.Edit4->text(), QStringLiteral("X"));

        stisknout(Qt::Key_O, Qt::AltModifier); // "Odebrat spoj"
        QTRY_COMPARE_WITH_TIMEOUT(f.jizdniRad().spoje.size(), 1, 5000);
        stisknout(Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!f.jizdniRad().ma_spoje(), 5000);
        QCOMPARE(f.model()->rowCount(), 1);
        for (int sloupec = 0; sloupec < f.model()->columnCount(); ++sloupec)
            QCOMPARE(f.model()->index(0, sloupec).data().toString(), QString());
        QCOMPARE(f.Edit4->text(), QString());

        prepsat(f.AdvSpinEdit1->pole(), QStringLiteral("8"));
        stisknout(Qt::Key_P, Qt::AltModifier); // "Přidat spoj"
        QTRY_VERIFY_WITH_TIMEOUT(f.jizdniRad().ma_spoje(), 5000);
        QCOMPARE(znackySpoje(f.jizdniRad().spoje[0]), QString());
    }
};

QTEST_MAIN(TstDnyProvozuOkna)
#include "tst_dny_provozu_okna.moc"
