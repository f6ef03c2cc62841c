// Alerts that come late inside their alert time, in the main window with its full-screen
// window and its balloon: the computer woken, a train picked, the lead time raised, two trains
// close together, a switch to another timetable. Each alert says the whole minutes really
// left, never the lead time.
#include "Budik.h"
#include "JizdniRadModel.h"
#include "OknoNaSlozce.h"
#include "SpinEdit.h"
#include "Upozorneni_f.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

class TestPozdniUpozorneni : public QObject, private OknoNaSlozce {
    Q_OBJECT

private slots:
    void init() { QVERIFY(zalozitSlozku()); }
    void cleanup() { uklidit(); }

    void pozde_data()
    {
        // Timetables "a" and "b" as "HH:MM HH:MM ..." (their departures); "a" is on screen
        // from 06:00. Steps: "HH:mm:ss" a tick at that time, "vyber N" a click on row N of the
        // table, "predstih N" the lead time typed, "rad N" a click on entry N of the list.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<QStringList>("texty"); // the second line of each alert, in turn

        QTest::newRow("woken 2.5 min before the train") << "08:00"
                                                        << "" << QStringList{"07:57:30"} << QStringList{"za 2 minuty"};
        QTest::newRow("woken half a minute before the train")
            << "08:00"
            << "" << QStringList{"07:59:30"} << QStringList{"za méně než minutu"};
        QTest::newRow("a train picked 3 min 40 s before it leaves")
            << "07:00 07:02"
            << "" << QStringList{"06:50:00", "06:58:20", "vyber 1", "06:58:20"}
            << QStringList{"za 10 minut", "za 3 minuty"};
        QTest::newRow("the lead time raised from 5 to 10 at 7 min 49 s before")
            << "08:00"
            << "" << QStringList{"predstih 5", "07:52:11", "predstih 10", "07:52:11"} << QStringList{"za 7 minut"};
        QTest::newRow("two trains two minutes apart")
            << "08:00 08:02"
            << "" << QStringList{"07:50:00", "08:00:04"} << QStringList{"za 10 minut", "za 1 minutu"};
        QTest::newRow("a switch to a timetable whose 07:20 train is inside the lead time, and back")
            << "07:20"
            << "07:20" << QStringList{"07:10:00", "rad 1", "07:15:30", "rad 0", "07:16:00"}
            << QStringList{"za 10 minut", "za 4 minuty"};
    }

    void pozde()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QStringList, kroky);
        QFETCH(QStringList, texty);

        for (const bool bublina : {false, true}) {
            init();
            const auto spoje = [](const QString &odjezdy) {
                QStringList radky;
                for (const QString &o : odjezdy.split(u' ', Qt::SkipEmptyParts))
                    radky << o + QStringLiteral("-09:30");
                return radky;
            };
            zapsat(QStringLiteral("a"), obsahTrasy(QStringLiteral("Praha"), QStringLiteral("Beroun"), spoje(a)));
            if (!b.isEmpty())
                zapsat(QStringLiteral("b"), obsahTrasy(QStringLiteral("Kolín"), QStringLiteral("Beroun"), spoje(b)));
            TForm1 &f = spustit(QTime(6, 0, 0));
            TForm3 form3(&f);
            form3.nastavitVelikostObrazovky([] { return QSize(1024, 768); });
            f.pripojitOkna(m_form2.get(), &form3);
            QVERIFY(f.budik());

            QStringList videno;
            connect(&form3, &TForm3::naObrazovce, this, [&](const QString &text) {
                videno << text;
                // The timer's own signal instead of five seconds' wait: the window goes as it would.
                QMetaObject::invokeMethod(form3.Timer1, "timeout", Qt::QueuedConnection);
            });
            connect(f.budik(), &Budik::krok, this, [&](Budik::Krok krok, const QString &text) {
                if (krok == Budik::Krok::Bublina)
                    videno << text.mid(QStringLiteral("Vlak jede ").size());
            });
            if (bublina)
                QTest::mouseClick(f.CheckBox3, Qt::LeftButton);
            QCOMPARE(f.CheckBox3->isChecked(), !bublina);

            QTime cas(6, 0, 0);
            f.odpocet().okamzik = [&cas] { return QDateTime(denHodin(), cas); };
            for (const QString &krok : kroky) {
                const QString hodnota = krok.section(u' ', 1);
                if (krok.startsWith(QLatin1String("vyber "))) {
                    const QModelIndex index = f.model()->index(hodnota.toInt(), 0);
                    QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {},
                                      f.AdvStringGrid1->visualRect(index).center());
                } else if (krok.startsWith(QLatin1String("predstih "))) {
                    QTest::mouseClick(f.AdvSpinEdit5->pole(), Qt::LeftButton);
                    QTest::keyClick(f.AdvSpinEdit5->pole(), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(f.AdvSpinEdit5->pole(), hodnota);
                    QCOMPARE(f.AdvSpinEdit5->hodnotaVRozsahu(), hodnota.toInt());
                } else if (krok.startsWith(QLatin1String("rad "))) {
                    QListWidgetItem *polozka = f.FileListBox1->item(hodnota.toInt());
                    QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                                      f.FileListBox1->visualItemRect(polozka).center());
                    QCOMPARE(f.nazevRadu(), polozka->text());
                } else {
                    cas = QTime::fromString(krok, QStringLiteral("HH:mm:ss"));
                    f.odpocet().Obnoveni_casu();
                    // The full-screen window tells its text once on screen, and goes.
                    QTRY_VERIFY(!form3.isVisible());
                }
            }
            QVERIFY2(videno == texty, qPrintable((bublina ? QStringLiteral("balloon: ") : QStringLiteral("window: ")) +
                                                 videno.join(QStringLiteral(", "))));
            f.pripojitOkna(m_form2.get(), nullptr);
            cleanup();
        }
    }
};

QTEST_MAIN(TestPozdniUpozorneni)
#include "tst_pozdni_upozorneni.moc"
