// The main window used the way a person uses it: keys typed into whatever widget has the focus
// the program left, clicks and drags in the table with each mouse button, the tick going on
// while its own error box is open, and every caption whole with the fonts the program gets.
#include "JizdniRadModel.h"
#include "OknoNaSlozce.h"
#include "SpinEdit.h"
#include "VetaPredstihu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QtTest>

namespace {

const QStringList kRanni = {QStringLiteral("06:30-07:05"), QStringLiteral("07:30-08:05"), QStringLiteral("08:30-09:05"),
                            QStringLiteral("09:30-10:05")};

// Presses keys into the widget that has the focus at that moment, as a person types: "Enter",
// "Alt+P" and "Alt+Z" are those keys, anything else is typed as text.
void psat(const QStringList &klavesy)
{
    for (const QString &k : klavesy) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w, qPrintable(QStringLiteral("nothing has the focus before ") + k));
        if (k == QStringLiteral("Enter")) {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (k.startsWith(QStringLiteral("Alt+"))) {
            QTest::keyClick(w, Qt::Key(k.back().unicode()), Qt::AltModifier);
            // An access key presses its button after a short animation.
            QTest::qWait(250);
        } else {
            QTest::keyClicks(w, k);
        }
    }
}

QPoint stredRadku(const TForm1 &f, int radek)
{
    return f.AdvStringGrid1->visualRect(f.model()->index(radek, 0)).center();
}

} // namespace

class TestObsluhaOkna : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    TForm1 &spustitAktivni(QTime cas = QTime(7, 0, 0))
    {
        TForm1 &f = spustit(cas);
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            qWarning("main window not active");
        return f;
    }

private slots:
    void init() { QVERIFY(zalozitSlozku()); }

    void cleanup() { uklidit(); }

    // Every time the program or Enter puts the focus into a time field, typing replaces what
    // it shows; a value typed out of range is limited before a button reads it.
    void psaniCasu_data()
    {
        QTest::addColumn<QString>("tlacitko"); // clicked first: Button4 "Nový" or Button6 "Změnit"
        QTest::addColumn<QStringList>("klavesy");
        QTest::addColumn<QStringList>("spoje");

        const QStringList dvaSpoje = {"8", "Enter", "5", "Enter", "8", "Enter", "43", "Alt+P",
                                      "9", "Enter", "5", "Enter", "9", "Enter", "50", "Alt+P"};
        QTest::newRow("two connections after Nový, the second typed where the first left the focus")
            << "Button4" << dvaSpoje << QStringList{"08:05-08:43", "09:05-09:50"};
        QTest::newRow("after Změnit, over the times of the selected train")
            << "Button6" << QStringList{"8", "Enter", "5", "Enter", "8", "Enter", "43", "Alt+P"}
            << QStringList{"06:30-07:05", "07:30-08:05", "08:05-08:43", "08:30-09:05", "09:30-10:05"};
        QTest::newRow("minutes out of range still typed when Alt+P adds")
            << "Button4" << QStringList{"7", "Enter", "75", "Enter", "8", "Enter", "99", "Alt+P"}
            << QStringList{"07:59-08:59"};
        QTest::newRow("minutes out of range still typed when Alt+Z changes the selected train")
            << "Button6" << QStringList{"Enter", "Enter", "Enter", "75", "Alt+Z"}
            << QStringList{"06:30-07:05", "07:30-08:59", "08:30-09:05", "09:30-10:05"};
    }

    void psaniCasu()
    {
        QFETCH(QString, tlacitko);
        QFETCH(QStringList, klavesy);
        QFETCH(QStringList, spoje);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        auto *b = f.findChild<QPushButton *>(tlacitko);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.AdvSpinEdit1);
        psat(klavesy);
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), spoje);
    }

    // Whatever a mouse button does in the table, the selected row is the train counted down to.
    void mysVTabulce_data()
    {
        QTest::addColumn<int>("tlacitko");
        QTest::addColumn<int>("od"); // the row where the button goes down
        QTest::addColumn<int>("po"); // the row where it comes up
        QTest::addColumn<int>("vybrany");

        QTest::newRow("left click picks the row") << int(Qt::LeftButton) << 3 << 3 << 3;
        QTest::newRow("right click leaves the selection") << int(Qt::RightButton) << 3 << 3 << 1;
        QTest::newRow("middle click leaves the selection") << int(Qt::MiddleButton) << 3 << 3 << 1;
        QTest::newRow("left drag picks the row it started on") << int(Qt::LeftButton) << 0 << 3 << 0;
        QTest::newRow("right drag leaves the selection") << int(Qt::RightButton) << 0 << 3 << 1;
    }

    void mysVTabulce()
    {
        QFETCH(int, tlacitko);
        QFETCH(int, od);
        QFETCH(int, po);
        QFETCH(int, vybrany);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        QWidget *plocha = f.AdvStringGrid1->viewport();
        const auto button = Qt::MouseButton(tlacitko);
        QTest::mousePress(plocha, button, {}, stredRadku(f, od));
        if (po != od) {
            QMouseEvent tah(QEvent::MouseMove, stredRadku(f, po), plocha->mapToGlobal(stredRadku(f, po)), Qt::NoButton,
                            button, Qt::NoModifier);
            QApplication::sendEvent(plocha, &tah);
        }
        QTest::mouseRelease(plocha, button, {}, stredRadku(f, po));

        QCOMPARE(f.AdvStringGrid1->currentIndex().row(), vybrany);
        QCOMPARE(f.AdvStringGrid1->selectionModel()->selectedRows().value(0).row(), vybrany);
        QCOMPARE(f.jizdniRad().vybrany_radek, vybrany);
        const auto [h, m] = TJizdniRad::cist_cas(f.jizdniRad().spoje[vybrany].odjezd);
        QCOMPARE(f.odpocet().cil_hodiny, h);
        QCOMPARE(f.odpocet().cil_minuty, m);
        QCOMPARE(f.AdvSpinEdit1->value(), h);
        QCOMPARE(f.AdvSpinEdit2->value(), m);
    }

    // The load of a timetable with a time that cannot be read says so in a box; the clock
    // goes on ticking while that box is open, as it does inside every modal loop.
    void tikPriZprave()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                                                    {QStringLiteral("07:00-07:30"), QStringLiteral("9:4x-10:20")}));
        TForm1 &f = spustit(QTime(6, 59, 58));
        // Said once after the load at start, again after the click below loads it anew.
        QTRY_COMPARE(m_okna.size(), 1);
        m_okna.clear();
        QElapsedTimer beh;
        beh.start();
        int tiku = 0;
        f.odpocet().okamzik = [&] { return QDateTime(denHodin(), QTime(6, 59, 58, 500)).addMSecs(beh.elapsed()); };
        connect(&f.odpocet(), &Odpocet::stavovyRadek, &f, [&] { ++tiku; });
        int tikuPodZpravou = -1;
        Dialogy::nastavitObsluhu([&](Dialogy::Druh druh, QWidget *, const QString &, const QString &text) {
            m_okna.append({druh, QString(), text});
            // A modal box: events go on being dispatched until it is closed 2.5 s later.
            const int pred = tiku;
            QTest::qWait(2500);
            tikuPodZpravou = tiku - pred;
            return true;
        });
        f.Timer2->start(0);
        QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                          f.FileListBox1->visualItemRect(f.FileListBox1->item(0)).center());
        QTRY_VERIFY_WITH_TIMEOUT(tikuPodZpravou >= 0, 10000);
        QCOMPARE(m_okna.size(), 1);
        QCOMPARE(m_okna[0].druh, Dialogy::Druh::Informace);
        QVERIFY2(m_okna[0].text.contains(QStringLiteral("\nřádek 2: 9:4x – 10:20\n")), qPrintable(m_okna[0].text));
        QVERIFY2(tikuPodZpravou >= 2, qPrintable(QString::number(tikuPodZpravou)));
    }

    // A note typed while only the placeholder row is there does not come along with the first
    // connection: the added row has no note.
    void poznamkaZastupce()
    {
        TForm1 &f = spustitAktivni();
        QTest::mouseClick(f.Button4, Qt::LeftButton); // "Nový"
        QTest::mouseClick(f.Edit3, Qt::LeftButton);
        QTest::keyClicks(f.Edit3, QStringLiteral("pozor"));
        QTest::mouseClick(f.AdvSpinEdit1->pole(), Qt::LeftButton);
        psat({"Alt+P"});
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("00:00-00:00")});
        QCOMPARE(f.AdvStringGrid1GridHint(0), QString());
    }

    // Every caption is whole and uncovered, in both modes, with the fonts the program gets:
    // a label's, check box's or button's size hint fits its place, and what it draws (for a
    // label its words, for a check box its box and text) lies under no other visible control.
    void popisky_data()
    {
        QTest::addColumn<QString>("okno");
        QTest::addColumn<QString>("predstih"); // typed into the lead-time field; "-" types nothing
        QTest::newRow("main window, view mode") << "prohlizeni"
                                                << "-";
        // Each word form of the lead-time sentence: "minuty", "minutu", "minuty", "minut".
        QTest::newRow("main window, lead-time field emptied") << "prohlizeni"
                                                              << "";
        QTest::newRow("main window, lead time 1") << "prohlizeni"
                                                  << "1";
        QTest::newRow("main window, lead time 4") << "prohlizeni"
                                                  << "4";
        QTest::newRow("main window, lead time 59") << "prohlizeni"
                                                   << "59";
        QTest::newRow("main window, edit mode") << "editace"
                                                << "-";
        QTest::newRow("save-as dialog") << "ulozit jako"
                                        << "-";
    }

    void popisky()
    {
        QFETCH(QString, okno);
        QFETCH(QString, predstih);
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        f.odpocet().Obnoveni_casu();
        QWidget *w = &f;
        if (predstih != u"-") {
            QTest::mouseClick(f.AdvSpinEdit5->pole(), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            if (predstih.isEmpty())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            else
                QTest::keyClicks(QApplication::focusWidget(), predstih);
            QCOMPARE(f.AdvSpinEdit5->value(), predstih.toInt());
        }
        if (okno == QStringLiteral("editace")) {
            QTest::mouseClick(f.Button6, Qt::LeftButton);
        } else if (okno == QStringLiteral("ulozit jako")) {
            QTest::mouseClick(f.Button6, Qt::LeftButton);
            QTest::mouseClick(f.Button5, Qt::LeftButton);
            w = m_form2.get();
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // What each visible control covers in the window: for a caption what it draws, for
        // any other control its whole place.
        struct Plocha {
            QWidget *w;
            QRect r;
            QString co;
        };
        QList<Plocha> plochy;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisible())
                continue;
            const QRect g = c->geometry();
            QVERIFY2(w->rect().contains(g), qPrintable(c->objectName() + QStringLiteral(" reaches out of the window")));
            if (auto *l = qobject_cast<QLabel *>(c)) {
                QVERIFY2(l->sizeHint().width() <= g.width() && l->sizeHint().height() <= g.height(),
                         qPrintable(QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                                        .arg(l->objectName(), l->text())
                                        .arg(l->sizeHint().width())
                                        .arg(g.width())));
                // The words of a left-aligned label, each run of them where it is drawn.
                const QFontMetrics fm(l->font());
                const QString text = l->text();
                const int x0 = g.x() + l->contentsRect().x();
                static const QRegularExpression slova(QStringLiteral("\\S+( \\S+)*"));
                for (auto it = slova.globalMatch(text); it.hasNext();) {
                    const auto m = it.next();
                    const int x =
                        x0 + (l->alignment() & Qt::AlignHCenter ? (g.width() - fm.horizontalAdvance(text)) / 2 : 0) +
                        fm.horizontalAdvance(text.left(m.capturedStart()));
                    plochy.append({c, QRect(x, g.y(), fm.horizontalAdvance(m.captured()), g.height()), m.captured()});
                }
                // The lead-time sentence draws its last words after the field, where it says.
                if (auto *v = dynamic_cast<VetaPredstihu *>(l); v && plochy.size() > 1)
                    plochy.last().r = v->mistoKonce();
            } else if (auto *p = qobject_cast<QPushButton *>(c)) {
                // A push button's size hint holds the style's least width (80 pixels in Fusion);
                // what must fit is the caption in the button's content area.
                QStyleOptionButton o;
                o.initFrom(p);
                o.text = p->text();
                const QRect obsah = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
                const QSize h(p->fontMetrics().horizontalAdvance(QString(p->text()).remove(u'&')),
                              p->fontMetrics().height());
                QVERIFY2(h.width() <= obsah.width() && h.height() <= obsah.height(),
                         qPrintable(QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6")
                                        .arg(p->objectName(), p->text())
                                        .arg(h.width())
                                        .arg(h.height())
                                        .arg(obsah.width())
                                        .arg(obsah.height())));
                plochy.append({c, g, p->text()});
            } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
                const QSize h = b->sizeHint();
                QVERIFY2(h.width() <= g.width() && h.height() <= g.height(),
                         qPrintable(QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6")
                                        .arg(b->objectName(), b->text())
                                        .arg(h.width())
                                        .arg(h.height())
                                        .arg(g.width())
                                        .arg(g.height())));
                plochy.append({c, QRect(g.topLeft(), h), b->text()});
            } else {
                plochy.append({c, g, c->objectName()});
            }
        }
        for (qsizetype i = 0; i < plochy.size(); ++i) {
            for (qsizetype j = i + 1; j < plochy.size(); ++j) {
                const Plocha &a = plochy[i];
                const Plocha &b = plochy[j];
                const bool popisek = qobject_cast<QLabel *>(a.w) || qobject_cast<QAbstractButton *>(a.w) ||
                                     qobject_cast<QLabel *>(b.w) || qobject_cast<QAbstractButton *>(b.w);
                if (a.w == b.w || !popisek)
                    continue;
                QVERIFY2(!a.r.intersects(b.r), qPrintable(QStringLiteral("\"%1\" and \"%2\" overlap").arg(a.co, b.co)));
            }
        }
    }

    // The table's grid lines are the light grey of the desktop the program was made for, not
    // the style's own darker grey.
    void mrizkaTabulky()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTableView *t = f.AdvStringGrid1;
        const QImage obraz = t->viewport()->grab().toImage();
        // The line at the right edge of the first column, halfway down the second row.
        const QPoint bod(t->columnViewportPosition(1) - 1, t->rowViewportPosition(1) + t->rowHeight(1) / 2);
        QCOMPARE(QColor(obraz.pixel(bod)), QColor(0xF0, 0xEC, 0xEC));
    }
};

QTEST_MAIN(TestObsluhaOkna)
#include "tst_obsluha_okna.moc"
