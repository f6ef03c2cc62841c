// The main window used the way a person uses it: keys typed into whatever widget has the focus
// the program left, clicks and drags in the table with each mouse button, the tick going on
// while its own error box is open, and every caption whole with the fonts the program gets.
#include "JizdniRadModel.h"
#include "OknoNaSlozce.h"
#include "SloupecZnacek.h"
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
// "Tab", "Alt+P" and "Alt+Z" are those keys, anything else is typed as text.
void psat(const QStringList &klavesy)
{
    for (const QString &k : klavesy) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w, qPrintable(QStringLiteral("nothing has the focus before ") + k));
        if (k == QStringLiteral("Enter")) {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (k == QStringLiteral("Tab")) {
            QTest::keyClick(w, Qt::Key_Tab);
        } else if (k.startsWith(QStringLiteral("Alt+"))) {
            QTest::keyClick(w, Qt::Key(k.back().unicode()), Qt::AltModifier);
            // An access key presses its button after a short animation.
            QTest::qWait(250);
        } else {
            // Each key to the widget that has the focus when it comes: ":" moves it on.
            for (const QChar znak : k)
                QTest::keyClicks(QApplication::focusWidget(), QString(znak));
        }
    }
}

QPoint stredRadku(const TForm1 &f, int radek)
{
    return f.AdvStringGrid1->visualRect(f.model()->index(radek, 0)).center();
}

// Steps of a person at the window: "Změnit", "Storno", "Nový", "Smazat" click those buttons
// ("Změnit" and "Storno" are one button); "radek:N" clicks the table's row N; "hodiny",
// "prijezd", "Poznámka", "Jede", "Odkud" click that field and select its text with Ctrl+A;
// "End", "Home", "Up", "Down", "PgUp", "PgDn" and "Backspace" are those keys, pressed into the
// widget that has the focus; anything else goes to psat().
void provest(TForm1 &f, const QStringList &kroky)
{
    const QMap<QString, QWidget *> pole{{QStringLiteral("hodiny"), f.AdvSpinEdit1->pole()},
                                        {QStringLiteral("prijezd"), f.AdvSpinEdit3->pole()},
                                        {QStringLiteral("Poznámka"), f.Edit3},
                                        {QStringLiteral("Jede"), f.Edit4},
                                        {QStringLiteral("Odkud"), f.Edit1}};
    const QMap<QString, Qt::Key> klavesy{{QStringLiteral("End"), Qt::Key_End},
                                         {QStringLiteral("Home"), Qt::Key_Home},
                                         {QStringLiteral("Up"), Qt::Key_Up},
                                         {QStringLiteral("Down"), Qt::Key_Down},
                                         {QStringLiteral("PgUp"), Qt::Key_PageUp},
                                         {QStringLiteral("PgDn"), Qt::Key_PageDown},
                                         {QStringLiteral("Backspace"), Qt::Key_Backspace}};
    for (const QString &k : kroky) {
        if (k == QStringLiteral("Změnit") || k == QStringLiteral("Storno")) {
            QTest::mouseClick(f.Button6, Qt::LeftButton);
        } else if (k == QStringLiteral("Nový")) {
            QTest::mouseClick(f.Button4, Qt::LeftButton);
        } else if (k == QStringLiteral("Smazat")) {
            QTest::mouseClick(f.Button5, Qt::LeftButton);
        } else if (k.startsWith(QStringLiteral("radek:"))) {
            QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {}, stredRadku(f, k.mid(6).toInt()));
        } else if (pole.contains(k)) {
            QTest::mouseClick(pole[k], Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        } else if (klavesy.contains(k)) {
            QTest::keyClick(QApplication::focusWidget(), klavesy[k]);
        } else {
            psat({k});
        }
    }
}

// Rows as "HH:MM-HH:MM", then a space and the days' marks when the row has them, then "#"
// and the note when it has one.
QStringList radkySeZnackami(const ObsahRadu &rad)
{
    QStringList r;
    for (const TSpoj &s : rad.spoje) {
        const QString znacky = znackySpoje(s);
        r << s.odjezd + u'-' + s.prijezd + (znacky.isEmpty() ? QString() : u' ' + znacky) +
                 (s.poznamka.isEmpty() ? QString() : u'#' + s.poznamka);
    }
    return r;
}

const QString kNepouzito = QStringLiteral("Poznámka a „Jede:“ v řádku úprav nepatří žádnému spoji: nebyly použity "
                                          "tlačítkem „Přidat spoj“ ani „Změnit spoj“. Pokračovat bez nich?");

} // namespace

class TestObsluhaOkna : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    // The texts of the boxes shown so far, in turn.
    QStringList textyOken() const
    {
        QStringList texty;
        for (const Okno &o : m_okna)
            texty << o.text;
        return texty;
    }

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
    // it shows; ":" or "." in the hours goes on to the minutes; a value out of range is
    // refused by the button, naming the field, and stays there to be mended.
    void psaniCasu_data()
    {
        QTest::addColumn<QString>("tlacitko"); // clicked first: Button4 "Nový" or Button6 "Změnit"
        QTest::addColumn<QStringList>("klavesy");
        QTest::addColumn<QStringList>("spoje");
        QTest::addColumn<QString>("zprava"); // the refusal; empty: none
        QTest::addColumn<QString>("pole");   // the field with the focus afterwards, and its text

        const QStringList dvaSpoje = {"8", "Enter", "5", "Enter", "8", "Enter", "43", "Alt+P",
                                      "9", "Enter", "5", "Enter", "9", "Enter", "50", "Alt+P"};
        QTest::newRow("two connections after Nový, the second typed where the first left the focus")
            << "Button4" << dvaSpoje << QStringList{"08:05-08:43", "09:05-09:50"} << ""
            << "AdvSpinEdit1=9";
        QTest::newRow("after Změnit, over the times of the selected train")
            << "Button6" << QStringList{"8", "Enter", "5", "Enter", "8", "Enter", "43", "Alt+P"}
            << QStringList{"06:30-07:05", "07:30-08:05", "08:05-08:43", "08:30-09:05", "09:30-10:05"} << ""
            << "AdvSpinEdit1=8";
        QTest::newRow("minutes out of range refused when Alt+P adds")
            << "Button4" << QStringList{"7", "Enter", "75", "Enter", "8", "Enter", "99", "Alt+P"} << QStringList{"-"}
            << "Minuty odjezdu musí být od 0 do 59."
            << "AdvSpinEdit2=75";
        QTest::newRow("minutes out of range refused when Alt+Z changes the selected train")
            << "Button6" << QStringList{"Enter", "Enter", "Enter", "75", "Alt+Z"} << kRanni
            << "Minuty příjezdu musí být od 0 do 59."
            << "AdvSpinEdit4=75";
        QTest::newRow("9:30 typed into the hours: the colon goes on to the minutes, and 10.45 the same")
            << "Button4" << QStringList{"9:30", "Enter", "10.45", "Alt+P"} << QStringList{"09:30-10:45"} << ""
            << "AdvSpinEdit1=9";
        QTest::newRow("09:32:00 typed into the hours: the seconds go nowhere")
            << "Button4" << QStringList{"09:32:00", "Enter", "10", "Enter", "0", "Alt+P"} << QStringList{"09:32-10:00"}
            << ""
            << "AdvSpinEdit1=09";
        QTest::newRow("Tab goes through the edit line as it reads: departure, note, arrival, days")
            << "Button4" << QStringList{"8", "Tab", "5", "Tab", "pozn", "Tab", "9", "Tab", "0", "Tab", "X", "Alt+P"}
            << QStringList{"08:05-09:00#pozn"} << ""
            << "AdvSpinEdit1=8";
        QTest::newRow("930 typed into the hours: no third digit, and 93 is refused, not 23")
            << "Button4" << QStringList{"930", "Enter", "10", "Enter", "10", "Enter", "5", "Alt+P"} << QStringList{"-"}
            << "Hodiny odjezdu musí být od 0 do 23."
            << "AdvSpinEdit1=93";
    }

    void psaniCasu()
    {
        QFETCH(QString, tlacitko);
        QFETCH(QStringList, klavesy);
        QFETCH(QStringList, spoje);
        QFETCH(QString, zprava);
        QFETCH(QString, pole);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        auto *b = f.findChild<QPushButton *>(tlacitko);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.AdvSpinEdit1);
        psat(klavesy);
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), spoje);
        const QStringList zpravy = textyOken();
        QCOMPARE(zpravy, zprava.isEmpty() ? QStringList{} : QStringList{zprava});
        auto *s = f.findChild<SpinEdit *>(pole.section(u'=', 0, 0));
        QCOMPARE(QApplication::focusWidget(), s);
        QCOMPARE(s->pole()->text(), pole.section(u'=', 1));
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

    // A note typed while only the placeholder row is there goes with the first connection
    // added, and the row's hint shows it.
    void poznamkaZastupce()
    {
        TForm1 &f = spustitAktivni();
        QTest::mouseClick(f.Button4, Qt::LeftButton); // "Nový"
        QTest::mouseClick(f.Edit3, Qt::LeftButton);
        QTest::keyClicks(f.Edit3, QStringLiteral("pozor"));
        QTest::mouseClick(f.AdvSpinEdit1->pole(), Qt::LeftButton);
        psat({"Alt+P"});
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), QStringList{QStringLiteral("00:00-00:00#pozor")});
        QCOMPARE(f.AdvStringGrid1GridHint(0), QStringLiteral("pozor"));
    }

    // The note and the days typed on the edit line go with the times to the row that
    // "Přidat spoj" adds or "Změnit spoj" changes; typed and not applied, "Uložit" applies them
    // to the selected row whose times the line shows, or asks.
    void radekUprav_data()
    {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<QList<int>>("odpovedi");
        QTest::addColumn<QStringList>("otazky");
        QTest::addColumn<QStringList>("vSouboru");
        QTest::addColumn<bool>("editace");

        QStringList pridany = kRanni;
        pridany << QStringLiteral("12:00-12:40 X#pozor");
        QTest::newRow("Alt+P gives the note and days to the new row, not to the selected one")
            << QStringList{"Změnit", "radek:0", "hodiny",   "12",    "Enter", "00", "Enter", "12",
                           "Enter",  "40",      "Poznámka", "pozor", "Jede",  "X",  "Alt+P", "Alt+U"}
            << QList<int>{} << QStringList{} << pridany << false;
        QStringList zmeneny = kRanni;
        zmeneny[1] = QStringLiteral("07:30-08:05 X#n");
        QTest::newRow("a note and days for the selected row: Alt+U applies them, then saves")
            << QStringList{"Změnit", "radek:1", "Poznámka", "n", "Jede", "X", "Alt+U"} << QList<int>{} << QStringList{}
            << zmeneny << false;
        QStringList dny = kRanni;
        dny[2] = QStringLiteral("08:30-09:05 X");
        QTest::newRow("days of the selected row: Alt+Z applies them")
            << QStringList{"Změnit", "radek:2", "Jede", "X", "Alt+Z", "Alt+U"} << QList<int>{} << QStringList{} << dny
            << false;
        QTest::newRow("a note of a connection never added: Alt+U asks, No keeps editing")
            << QStringList{"Změnit", "hodiny", "12", "Poznámka", "pozor", "Alt+U"} << QList<int>{0}
            << QStringList{kNepouzito} << kRanni << true;
    }

    void radekUprav()
    {
        QFETCH(QStringList, kroky);
        QFETCH(QList<int>, odpovedi);
        QFETCH(QStringList, otazky);
        QFETCH(QStringList, vSouboru);
        QFETCH(bool, editace);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        m_odpovedi = odpovedi;
        provest(f, kroky);
        const QStringList texty = textyOken();
        QCOMPARE(texty, otazky);
        QCOMPARE(radkySeZnackami(precist(QStringLiteral("beroun"))), vSouboru);
        QCOMPARE(f.editace(), editace);
    }

    // A row whose times cannot be read is shown in edit mode with empty fields, and "Změnit
    // spoj" changes only the times typed; in view mode it cannot become the target.
    void necitelnyRadek_data()
    {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<QStringList>("spoje");
        QTest::addColumn<QString>("pole"); // the four time fields' texts afterwards

        // The file's "abc-def" comes before 09:30; the load sorts it last.
        const QStringList radky{"06:30-07:05", "07:15-xx", "09:30-10:05", "abc-def"};
        QTest::newRow("abc – def picked: empty fields, Alt+Z as shown changes nothing")
            << QStringList{"Změnit", "radek:3", "Alt+Z"} << radky << ",,,";
        QTest::newRow("07:15 – xx picked, only the arrival typed: the departure stays")
            << QStringList{"Změnit", "radek:1", "prijezd", "8", "Enter", "0", "Alt+Z"}
            << QStringList{"06:30-07:05", "07:15-08:00", "09:30-10:05", "abc-def"} << "7,15,8,0";
        QTest::newRow("abc – def, only the arrival typed: the departure's text stays")
            << QStringList{"Změnit", "radek:3", "prijezd", "8", "Enter", "0", "Alt+Z"}
            << QStringList{"06:30-07:05", "07:15-xx", "09:30-10:05", "abc-08:00"} << ",,8,0";
    }

    void necitelnyRadek()
    {
        QFETCH(QStringList, kroky);
        QFETCH(QStringList, spoje);
        QFETCH(QString, pole);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                                                    {QStringLiteral("06:30-07:05"), QStringLiteral("07:15-xx"),
                                                     QStringLiteral("abc-def"), QStringLiteral("09:30-10:05")}));
        TForm1 &f = spustitAktivni();
        QTRY_COMPARE(m_okna.size(), 1); // what the load says of the rows it cannot read
        m_okna.clear();
        provest(f, kroky);
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), spoje);
        const QStringList texty{f.AdvSpinEdit1->pole()->text(), f.AdvSpinEdit2->pole()->text(),
                                f.AdvSpinEdit3->pole()->text(), f.AdvSpinEdit4->pole()->text()};
        QCOMPARE(texty.join(u','), pole);
        if (pole == QStringLiteral(",,,")) {
            QCOMPARE(m_okna.size(), 1);
            QCOMPARE(m_okna[0].text, QStringLiteral("Tento spoj již existuje."));
        } else {
            QCOMPARE(m_okna.size(), 0);
        }
    }

    void necitelnyCil()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                                                    {QStringLiteral("06:30-07:05"), QStringLiteral("07:15-xx"),
                                                     QStringLiteral("abc-def"), QStringLiteral("09:30-10:05")}));
        TForm1 &f = spustitAktivni();
        QTRY_COMPARE(m_okna.size(), 1);
        QCOMPARE(f.jizdniRad().vybrany_radek, 1); // the next train, its arrival unreadable
        // It is counted, so it is drawn as the rows that run; only the row that cannot be
        // counted is dimmed.
        const auto barva = [&f](int radek) { return f.model()->index(radek, 0).data(Qt::ForegroundRole); };
        QCOMPARE(barva(1), barva(0));
        QCOMPARE(barva(2), barva(0));
        QVERIFY(barva(3) != barva(0)); // abc – def, sorted last
        provest(f, {QStringLiteral("radek:3")});
        QCOMPARE(f.Label3->text(), QStringLiteral("Tento spoj nelze odpočítávat: čas nelze přečíst"));
        QVERIFY(f.CheckBox1->isChecked());
        QCOMPARE(f.jizdniRad().vybrany_radek, 1);
        QCOMPARE(f.AdvStringGrid1->currentIndex().row(), 1);
        QCOMPARE(f.odpocet().cil_hodiny, 7);
        QCOMPARE(f.odpocet().cil_minuty, 15);
        // The tick goes on counting down to it.
        f.odpocet().Obnoveni_casu();
        QCOMPARE(f.odpocet().stavovyText(), QStringLiteral("Příští vlak jede za 0h 15m 0s"));
        // A readable row is picked as before.
        provest(f, {QStringLiteral("radek:2")});
        QVERIFY(!f.CheckBox1->isChecked());
        QCOMPARE(f.odpocet().cil_hodiny, 9);
    }

    // The keys of the table pass over the rows that cannot be the target, in the direction they
    // move; where none is left that way, the selection stays on a row that can. In edit mode
    // such a row is picked to be mended.
    void klavesyPresNecitelne_data()
    {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<int>("radek");

        // Rows 0, 3 and 5 cannot be read; 07:15 is the next train.
        QTest::newRow("Down passes an unreadable row") << QStringList{"radek:2", "Down"} << 4;
        QTest::newRow("Up passes it back") << QStringList{"radek:4", "Up"} << 2;
        QTest::newRow("Down at the last row that can be counted stays") << QStringList{"radek:4", "Down"} << 4;
        QTest::newRow("Up at the first row that can be counted stays") << QStringList{"radek:1", "Up"} << 1;
        QTest::newRow("Home: the first row that can be counted") << QStringList{"radek:4", "Home"} << 1;
        QTest::newRow("End: the last row that can be counted") << QStringList{"radek:1", "End"} << 4;
        QTest::newRow("PgUp") << QStringList{"radek:4", "PgUp"} << 1;
        QTest::newRow("PgDn") << QStringList{"radek:1", "PgDn"} << 4;
        QTest::newRow("in edit mode Down stops at it") << QStringList{"Změnit", "radek:2", "Down"} << 3;
    }

    void klavesyPresNecitelne()
    {
        QFETCH(QStringList, kroky);
        QFETCH(int, radek);

        zapsat(QStringLiteral("beroun"),
               obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                          {QStringLiteral("00:6x-01:00"), QStringLiteral("06:30-07:05"), QStringLiteral("07:15-xx"),
                           QStringLiteral("07:7x-08:00"), QStringLiteral("09:30-10:05"), QStringLiteral("abc-def")}));
        TForm1 &f = spustitAktivni();
        QTRY_COMPARE(m_okna.size(), 1);
        QCOMPARE(f.jizdniRad().vybrany_radek, 2);
        provest(f, kroky);
        QCOMPARE(QApplication::focusWidget(), f.AdvStringGrid1);
        QCOMPARE(f.AdvStringGrid1->currentIndex().row(), radek);
        QCOMPARE(f.jizdniRad().vybrany_radek, radek);
        QVERIFY(f.Label3->text() != QStringLiteral("Tento spoj nelze odpočítávat: čas nelze přečíst"));
        if (!f.editace()) {
            const auto [hodiny, minuty] = TJizdniRad::cist_cas(f.jizdniRad().spoje[radek].odjezd);
            QCOMPARE(f.odpocet().cil_hodiny, hodiny);
            QCOMPARE(f.odpocet().cil_minuty, minuty);
        }
    }

    // Rows a spreadsheet left out of order are shown sorted, as adding keeps them, and the sort
    // is no change of the user's: switching away and back asks nothing. A row added afterwards
    // is drawn as the rows read: the same alignment and font.
    void nactenePoradi()
    {
        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"),
                                                    {QStringLiteral("09:30-10:05"), QStringLiteral("06:30-07:05"),
                                                     QStringLiteral("07:30-08:05")}));
        zapsat(QStringLiteral("kolin"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Kolín"), kRanni));
        TForm1 &f = spustitAktivni();
        QCOMPARE(f.nazevRadu(), QStringLiteral("beroun"));
        const QStringList serazene{"06:30-07:05", "07:30-08:05", "09:30-10:05"};
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), serazene);
        QCOMPARE(f.jizdniRad().vybrany_radek, 1); // the next train after 07:00
        for (int radek : {1, 0}) {
            QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                              f.FileListBox1->visualItemRect(f.FileListBox1->item(radek)).center());
            QCOMPARE(f.FileListBox1->currentRow(), radek);
        }
        QCOMPARE(textyOken(), QStringList{});
        QCOMPARE(radkySPoznamkami(f.jizdniRad()), serazene);

        provest(f, {"Změnit", "hodiny", "8", "Enter", "0", "Enter", "8", "Enter", "40", "Alt+P"});
        QCOMPARE(radkySPoznamkami(f.jizdniRad()),
                 (QStringList{"06:30-07:05", "07:30-08:05", "08:00-08:40", "09:30-10:05"}));
        for (int sloupec : {0, 1}) {
            const QModelIndex nacteny = f.model()->index(1, sloupec);
            const QModelIndex pridany = f.model()->index(2, sloupec);
            QCOMPARE(pridany.data(Qt::TextAlignmentRole), nacteny.data(Qt::TextAlignmentRole));
            QCOMPARE(pridany.data(Qt::FontRole), nacteny.data(Qt::FontRole));
        }
    }

    // An emptied lead-time field keeps the alert where it was and, left, shows that value again.
    void prazdnyPredstih()
    {
        TForm1 &f = spustitAktivni();
        QTest::mouseClick(f.AdvSpinEdit5->pole(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(f.AdvSpinEdit5->pole()->text(), QString());
        QCOMPARE(f.odpocet().predstih, 7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != f.AdvSpinEdit5);
        QCOMPARE(f.AdvSpinEdit5->pole()->text(), QStringLiteral("7"));
        QCOMPARE(f.odpocet().predstih, 7);
    }

    // "Storno" with unsaved edits asks as switching does; "Neukládat" brings back what is
    // stored. Only a text that differs from the stored one is a change.
    void storno_data()
    {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<int>("odpoved");
        QTest::addColumn<QString>("otazka"); // empty: none asked
        QTest::addColumn<bool>("editace");
        QTest::addColumn<int>("radku");     // on screen afterwards
        QTest::addColumn<int>("vSouboru");  // rows in the file afterwards
        QTest::addColumn<QString>("odkud"); // on screen afterwards

        const QString zmeny = QStringLiteral("Jízdní řád „beroun“ obsahuje neuložené změny. Uložit je?");
        const QStringList pridat{"Změnit", "hodiny", "12", "Alt+P", "Storno"};
        QTest::newRow("a connection added, Neukládat: the stored timetable again")
            << pridat << 0 << zmeny << false << 4 << 4 << "Praha";
        QTest::newRow("a connection added, Uložit") << pridat << 1 << zmeny << false << 5 << 5 << "Praha";
        QTest::newRow("a connection added, Zrušit: still editing")
            << pridat << Dialogy::kZrusit << zmeny << true << 5 << 4 << "Praha";
        QTest::newRow("days typed and not applied, Neukládat")
            << QStringList{"Změnit", "Jede", "X", "Storno"} << 0 << zmeny << false << 4 << 4 << "Praha";
        QTest::newRow("a letter typed into Odkud and deleted again: no question")
            << QStringList{"Změnit", "Odkud", "End", "x", "Backspace", "Storno"} << 1 << QString() << false << 4 << 4
            << "Praha";
        QTest::newRow("Nový with a route, Neukládat: the stored timetable back, nothing deleted")
            << QStringList{"Nový", "Odkud", "X", "Storno"} << 0
            << QStringLiteral("Nový jízdní řád nebyl uložen. Uložit ho?") << false << 4 << 4 << "Praha";
        QTest::newRow("Nový left untouched: back without a question")
            << QStringList{"Nový", "Storno"} << 1 << QString() << false << 4 << 4 << "Praha";
    }

    void storno()
    {
        QFETCH(QStringList, kroky);
        QFETCH(int, odpoved);
        QFETCH(QString, otazka);
        QFETCH(bool, editace);
        QFETCH(int, radku);
        QFETCH(int, vSouboru);
        QFETCH(QString, odkud);

        zapsat(QStringLiteral("beroun"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), kRanni));
        TForm1 &f = spustitAktivni();
        m_odpovedi = {odpoved};
        provest(f, kroky);
        const QStringList otazky = textyOken();
        QCOMPARE(otazky, otazka.isEmpty() ? QStringList{} : QStringList{otazka});
        if (!otazka.isEmpty())
            QCOMPARE(m_okna[0].druh, Dialogy::Druh::Ulozit);
        QCOMPARE(f.editace(), editace);
        QCOMPARE(f.jizdniRad().spoje.size(), radku);
        QCOMPARE(precist(QStringLiteral("beroun")).spoje.size(), vSouboru);
        QCOMPARE(f.Edit1->text(), odkud);
        QCOMPARE(f.nazevRadu(), QStringLiteral("beroun"));
        QCOMPARE(Sklad::seznam(m_slozka), QStringList{QStringLiteral("beroun")});
        QCOMPARE(f.zmeneno, editace);
    }

    // "Smazat" moves the timetable on screen into the desktop's bin, after a question naming
    // it; where there is no bin it asks before deleting for good; a file that cannot be removed
    // is said with the reason. Deleting the only one leaves no timetable on screen.
    void smazani_data()
    {
        QTest::addColumn<QStringList>("soubory"); // the first is on screen
        QTest::addColumn<QString>("kos");         // "ano"; "ne": no bin; "zmizel": the file gone before
        QTest::addColumn<QList<int>>("odpovedi");
        QTest::addColumn<QStringList>("okna");
        QTest::addColumn<QStringList>("zbyva");
        QTest::addColumn<QStringList>("vKosi");
        QTest::addColumn<QString>("odkud"); // on screen afterwards

        const QStringList ab{"a", "b"};
        const QString otazka = QStringLiteral("Opravdu smazat jízdní řád „a“?");
        const QString natrvalo = QStringLiteral("Jízdní řád „a“ nelze přesunout do koše. Smazat ho natrvalo?");
        QTest::newRow("into the bin, the next one loads")
            << ab << "ano" << QList<int>{1} << QStringList{otazka} << QStringList{"b"} << QStringList{"a.xls"} << "Z b";
        QTest::newRow("No deletes nothing")
            << ab << "ano" << QList<int>{0} << QStringList{otazka} << ab << QStringList{} << "Z a";
        QTest::newRow("the only one: no timetable on screen")
            << QStringList{"a"} << "ano" << QList<int>{1} << QStringList{otazka} << QStringList{}
            << QStringList{"a.xls"} << "";
        QTest::newRow("no bin: asked, then deleted for good")
            << ab << "ne" << QList<int>{1, 1} << QStringList{otazka, natrvalo} << QStringList{"b"} << QStringList{}
            << "Z b";
        QTest::newRow("no bin, not for good: nothing deleted")
            << ab << "ne" << QList<int>{1, 0} << QStringList{otazka, natrvalo} << ab << QStringList{} << "Z a";
        QTest::newRow("the file gone behind the program's back: the reason said")
            << ab << "zmizel" << QList<int>{1}
            << QStringList{otazka, QStringLiteral("Jízdní řád „a“ nelze smazat: soubor již neexistuje.")}
            << QStringList{"b"} << QStringList{} << "Z a";
    }

    void smazani()
    {
#ifdef Q_OS_WIN
        // The rows look into the desktop's trash folder under XDG_DATA_HOME; Windows has its
        // Recycle Bin instead (and Wine none), which tst_pendlovka_f's deletes go through.
        QSKIP("the trash folder checked here is the Linux desktop's");
#endif
        QFETCH(QStringList, soubory);
        QFETCH(QString, kos);
        QFETCH(QList<int>, odpovedi);
        QFETCH(QStringList, okna);
        QFETCH(QStringList, zbyva);
        QFETCH(QStringList, vKosi);
        QFETCH(QString, odkud);

        for (const QString &n : soubory)
            zapsat(n, obsahTrasy(QStringLiteral("Z ") + n, QStringLiteral("Kam"), kRanni));
        // The desktop's bin of this test alone; a file in place of its folder: no bin at all.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QString xdg = data.filePath(QStringLiteral("xdg"));
        if (kos == QStringLiteral("ne")) {
            QFile soubor(xdg);
            QVERIFY(soubor.open(QIODevice::WriteOnly));
        }
        const QByteArray predtim = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(xdg));
        const auto zpet = qScopeGuard([&] { qputenv("XDG_DATA_HOME", predtim); });

        TForm1 &f = spustitAktivni();
        QCOMPARE(f.nazevRadu(), QStringLiteral("a"));
        if (kos == QStringLiteral("zmizel"))
            QVERIFY(QFile::remove(Sklad::cesta(m_slozka, QStringLiteral("a"))));
        m_odpovedi = odpovedi;
        provest(f, {QStringLiteral("Smazat")});
        const QStringList texty = textyOken();
        QCOMPARE(texty, okna);
        QCOMPARE(Sklad::seznam(m_slozka), zbyva);
        QCOMPARE(QDir(xdg + QStringLiteral("/Trash/files")).entryList(QDir::Files), vKosi);
        QCOMPARE(f.Edit1->text(), odkud);
        QVERIFY(!f.editace());
        if (zbyva.isEmpty()) {
            QCOMPARE(f.FileListBox1->count(), 0);
            QCOMPARE(f.nazevRadu(), QString());
            QVERIFY(!f.jizdniRad().ma_spoje());
            QVERIFY(!f.zmeneno);
            f.odpocet().Obnoveni_casu();
            QCOMPARE(f.Label3->text(), QStringLiteral("Žádný jízdní řád"));
            QVERIFY(f.Label3->isVisible());
        }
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
