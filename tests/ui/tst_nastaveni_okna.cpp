// The main window and its settings file Pendlovka.ini on a temporary program folder with real
// timetable files: what the first showing takes from the file (the timetable on screen, the
// picked train, the alert options and the text colour), and what closing the window writes
// into it, byte for byte, or leaves alone. Message boxes are answered by a recording handler;
// the clock is fixed at 07:00:00.
#include "../KonecRadku.h"
#include "../PlnyDisk.h"
#include "JizdniRadModel.h"
#include "OknoNaSlozce.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

// Five connections; at 07:00 the next train is the second one, at 07:30.
const QStringList kPetSpoju = {QStringLiteral("06:30-07:05"), QStringLiteral("07:30-08:05"),
                               QStringLiteral("08:30-09:05"), QStringLiteral("09:30-10:05"),
                               QStringLiteral("10:30-11:05")};

// Builds a timetable from `odkud` to "Kam" with the five connections of kPetSpoju. Each entry is
// split at '-' into departure and arrival, so "07:30-08:05" gives 07:30 and 08:05; the other TSpoj
// fields stay empty, with the last one at -1.
ObsahRadu obsah(const QString &odkud)
{
    ObsahRadu o;
    o.odkud = odkud;
    o.kam = QStringLiteral("Kam");
    // Starts from an empty list whatever a default-built ObsahRadu holds, so exactly the five
    // connections below end up in it.
    o.spoje.clear();
    for (const QString &r : kPetSpoju) {
        const QStringList casy = r.split(u'-');
        o.spoje.append(TSpoj{casy[0], casy[1], {}, {}, {}, -1});
    }
    return o;
}

// A whole settings file as the close handling writes it from scratch or rewrites it.
QString soubor(const QStringList &radky)
{
    // The section header, each line, and a closing newline: {"a=1", "b=2"} gives
    // "[hlavní]\na=1\nb=2\n". The close checks compare bytes, so that trailing newline matters.
    return QStringLiteral("[hlavní]\n") + radky.join(u'\n') + u'\n';
}

// The differing letter case is deliberate: the rows of cteni that test case-sensitive lookup
// compare "praha" and "PRAHA" against kPraha.
const QString kBeroun = QStringLiteral("beroun");
const QString kPraha = QStringLiteral("Praha");

} // namespace

// The program folder (m_slozka), the timetable writer, the window start and the recorded message
// boxes come from OknoNaSlozce. init and cleanup run around every data row, so each row starts on
// a new folder.
class TestNastaveniOkna : public QObject, private OknoNaSlozce {
    Q_OBJECT

private:
    // m_slozka is joined without a separator, so it has to end with one.
    QString cestaIni() const { return m_slozka + QStringLiteral("Pendlovka.ini"); }

    // The timetables, and the settings file when `ini` is not null.
    void pripravit(const QStringList &rady, const QString &ini)
    {
        // Each timetable's origin is "Odkud " plus its name, which cteni reads back from Edit1.
        for (const QString &nazev : rady)
            zapsat(nazev, obsah(QStringLiteral("Odkud ") + nazev));
        // Only a null string means "no file". An empty but non-null string would still write a
        // zero-byte settings file.
        if (ini.isNull())
            return;
        QFile f(cestaIni());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Comparing the written count with the byte size also catches a short write. A failed
        // check here returns only from this helper, but the test is still marked failed.
        QCOMPARE(f.write(ini.toUtf8()), ini.toUtf8().size());
    }

    QByteArray obsahIni() const
    {
        QFile f(cestaIni());
        // A missing or unreadable file gives an empty array. Whether the file exists is checked
        // separately with QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Only error boxes count, each as "title: text". Questions and information boxes recorded in
    // m_okna are left out.
    QStringList chyby() const
    {
        QStringList z;
        for (const Okno &o : m_okna)
            if (o.druh == Dialogy::Druh::Chyba)
                z << o.titulek + QStringLiteral(": ") + o.text;
        return z;
    }

private slots:
    // A fresh program folder for every data row, so no settings file carries over between rows.
    void init() { QVERIFY(zalozitSlozku()); }

    void cleanup() { uklidit(); }

    void cteni_data()
    {
        QTest::addColumn<QStringList>("rady");
        QTest::addColumn<QString>("ini"); // null: no settings file
        QTest::addColumn<QString>("nacteny");
        QTest::addColumn<bool>("naPristi");
        QTest::addColumn<int>("radek"); // the selected row, which is the target train
        QTest::addColumn<bool>("zvuk");
        QTest::addColumn<bool>("obrazovka");
        QTest::addColumn<int>("predem");
        QTest::addColumn<int>("barva");

        const QStringList jeden{kBeroun};
        const QStringList dva{kBeroun, kPraha};
        // Without a file, the first name in the list (beroun) is loaded. Row 1 (07:30) is the next
        // train after the fixed 07:00, with both options on, a lead time of 10 and colour 0.
        QTest::newRow("no settings file: the initial values, black text")
            << dva << QString() << kBeroun << true << 1 << true << true << 10 << 0;
        // Once a settings file exists but has no text-colour key, the colour expected is 255, not
        // the 0 of the row without a file.
        QTest::newRow("the remembered timetable is selected and loaded")
            << dva << soubor({QStringLiteral("řád=Praha")}) << kPraha << true << 1 << true << true << 10 << 255;
        QTest::newRow("a remembered name in another letter case leaves the first one loaded")
            << dva << soubor({QStringLiteral("řád=praha")}) << kBeroun << true << 1 << true << true << 10 << 255;
        // Possible where file names keep letter case apart: the list holds both, PRAHA first.
        QTest::newRow("of two names differing in letter case only, the exact one is loaded")
            << QStringList{kBeroun, QStringLiteral("PRAHA"), kPraha} << soubor({QStringLiteral("řád=Praha")}) << kPraha
            << true << 1 << true << true << 10 << 255;
        // With next-train alerts off, the remembered train 2 is used directly as the row: 08:30,
        // not the 07:30 that is next.
        QTest::newRow("next train off with train 2 picks the third row")
            << jeden << soubor({QStringLiteral("upozorňovat na příští vlak=0"), QStringLiteral("vlak=2")}) << kBeroun
            << false << 2 << true << true << 10 << 255;
        // The lead time is kept within 1 to 59: 0 rises to 1 and 75 falls to 59.
        QTest::newRow("lead time 0 gives 1")
            << jeden << soubor({QStringLiteral("předem=0")}) << kBeroun << true << 1 << true << true << 1 << 255;
        QTest::newRow("lead time 75 gives 59")
            << jeden << soubor({QStringLiteral("předem=75")}) << kBeroun << true << 1 << true << true << 59 << 255;
        QTest::newRow("a lead time that is no number gives 10")
            << jeden << soubor({QStringLiteral("předem=abc")}) << kBeroun << true << 1 << true << true << 10 << 255;
        QTest::newRow("sound 2 reads as on, full screen 0 as off")
            << jeden << soubor({QStringLiteral("zvuk=2"), QStringLiteral("celá obrazovka=0")}) << kBeroun << true << 1
            << true << false << 10 << 255;
        QTest::newRow("all options off and a green text")
            << jeden
            << soubor({QStringLiteral("zvuk=0"), QStringLiteral("celá obrazovka=0"), QStringLiteral("předem=3"),
                       QStringLiteral("barva písma=65280")})
            << kBeroun << true << 1 << false << false << 3 << 65280;
        // A colour outside the unsigned 32-bit range, either -1 or 2^32, is shown as 0, black.
        QTest::newRow("a text colour of -1 shows black")
            << jeden << soubor({QStringLiteral("barva písma=-1")}) << kBeroun << true << 1 << true << true << 10 << 0;
        QTest::newRow("a text colour beyond 32 bits shows black")
            << jeden << soubor({QStringLiteral("barva písma=4294967296")}) << kBeroun << true << 1 << true << true << 10
            << 0;
    }

    void cteni()
    {
        QFETCH(QStringList, rady);
        QFETCH(QString, ini);
        QFETCH(QString, nacteny);
        QFETCH(bool, naPristi);
        QFETCH(int, radek);
        QFETCH(bool, zvuk);
        QFETCH(bool, obrazovka);
        QFETCH(int, predem);
        QFETCH(int, barva);

        pripravit(rady, ini);
        // When fewer .xls files exist than names written, the file system has merged names that
        // differ only in case: three names, two files.
        if (QDir(m_slozka).entryList({QStringLiteral("*.xls")}, QDir::Files).size() < rady.size())
            QSKIP("File names here ignore letter case: two names differing only in it are one file.");
        // The window starts and is shown, and the settings are read now. An error box raised
        // meanwhile fails the next check.
        TForm1 &f = spustit();
        QCOMPARE(chyby(), QStringList{});
        QCOMPARE(f.FileListBox1->currentItem()->text(), nacteny);
        QCOMPARE(f.nazevRadu(), nacteny);
        QCOMPARE(f.Edit1->text(), QStringLiteral("Odkud ") + nacteny);
        // Loading remembered settings leaves the window in view mode, not edit mode.
        QVERIFY(!f.editace());

        QCOMPARE(f.CheckBox1->isChecked(), naPristi);
        QCOMPARE(f.odpocet().naPristiVlak(), naPristi);
        QCOMPARE(f.jizdniRad().vybrany_radek, radek);
        QCOMPARE(f.AdvStringGrid1->currentIndex().row(), radek);
        // The target time comes from the expected row. For row 1, "07:30-08:05" gives departure
        // 07:30, so the countdown aims at 7 h 30 min.
        const QStringList casy = kPetSpoju[radek].split(u'-');
        const QTime odjezd = QTime::fromString(casy[0], QStringLiteral("hh:mm"));
        QCOMPARE(f.odpocet().cil_hodiny, odjezd.hour());
        QCOMPARE(f.odpocet().cil_minuty, odjezd.minute());
        // One tick, so that Label3 shows the countdown. Its opening words depend on whether the
        // next train or a picked one is the target.
        f.odpocet().Obnoveni_casu();
        QVERIFY2(f.Label3->text().startsWith(naPristi ? QStringLiteral("Příští vlak jede za ")
                                                      : QStringLiteral("Vybraný vlak jede za ")),
                 qPrintable(f.Label3->text()));

        QCOMPARE(f.CheckBox2->isChecked(), zvuk);
        QCOMPARE(f.CheckBox3->isChecked(), obrazovka);
        QCOMPARE(f.AdvSpinEdit5->value(), predem);
        QCOMPARE(f.odpocet().predstih, predem);
        // The colour is compared as an unsigned 32-bit value, e.g. 65280 for the green row.
        QCOMPARE(f.barva(), quint32(barva));
    }

    void zapis_data()
    {
        QTest::addColumn<QStringList>("rady");
        QTest::addColumn<QString>("ini");      // null: no settings file
        QTest::addColumn<QString>("zmena");    // what the user does before closing
        QTest::addColumn<QString>("porucha");  // "jen cteni": the file is read-only (mode 0444); "plny disk"
        QTest::addColumn<QString>("vysledek"); // the file after closing; null: none

        const QStringList jeden{kBeroun};
        const QStringList dva{kBeroun, kPraha};
        // A complete file with every key, train 2 remembered and next-train alerts off. Its key
        // order (vlak first) is the order a rewrite has to keep.
        const QString uplny =
            soubor({QStringLiteral("vlak=2"), QStringLiteral("upozorňovat na příští vlak=0"), QStringLiteral("zvuk=1"),
                    QStringLiteral("celá obrazovka=1"), QStringLiteral("předem=10"), QStringLiteral("řád=beroun"),
                    QStringLiteral("barva písma=255")});

        // With one timetable and nothing changed, closing creates no file at all.
        QTest::newRow("no file, one timetable, nothing changed: no file created")
            << jeden << QString() << QString() << QString() << QString();
        // With two timetables, a file is written even without a change. Every key except vlak is
        // included, in this order.
        QTest::newRow("no file, two timetables: created with every key in order")
            << dva << QString() << QString() << QString()
            << novySoubor(soubor({QStringLiteral("upozorňovat na příští vlak=1"), QStringLiteral("zvuk=1"),
                                  QStringLiteral("celá obrazovka=1"), QStringLiteral("předem=10"),
                                  QStringLiteral("řád=beroun"), QStringLiteral("barva písma=0")}));
        // Clicking row 3 turns next-train alerts off, so vlak=3 comes first and the option is
        // written as 0.
        QTest::newRow("a picked train is written before the option, with the other values")
            << jeden << QString() << QStringLiteral("vybrat radek 3") << QString()
            << novySoubor(
                   soubor({QStringLiteral("vlak=3"), QStringLiteral("upozorňovat na příští vlak=0"),
                           QStringLiteral("zvuk=1"), QStringLiteral("celá obrazovka=1"), QStringLiteral("předem=10"),
                           QStringLiteral("řád=beroun"), QStringLiteral("barva písma=0")}));
        // A remembered name that is not in the list leaves the file byte for byte as it was.
        QTest::newRow("one timetable and a remembered name of another: nothing written")
            << jeden << soubor({QStringLiteral("řád=jiny"), QStringLiteral("barva písma=255")}) << QString()
            << QString() << soubor({QStringLiteral("řád=jiny"), QStringLiteral("barva písma=255")});
        // Red (255) is written for the missing colour. The existing keys keep their places, and
        // the missing ones follow in the usual order.
        QTest::newRow("no text colour: rewritten with red, keys in place and missing ones added")
            << jeden << soubor({QStringLiteral("předem=7"), QStringLiteral("zvuk=0")}) << QString() << QString()
            << soubor({QStringLiteral("předem=7"), QStringLiteral("zvuk=0"),
                       QStringLiteral("upozorňovat na příští vlak=1"), QStringLiteral("celá obrazovka=1"),
                       QStringLiteral("řád=beroun"), QStringLiteral("barva písma=255")});
        // Switching next train on changes only its own key; vlak=2 stays in the file.
        QTest::newRow("next train switched on: the old train stays in the file")
            << jeden << uplny << QStringLiteral("zapnout pristi vlak") << QString()
            << QString(uplny).replace(QStringLiteral("upozorňovat na příští vlak=0"),
                                      QStringLiteral("upozorňovat na příští vlak=1"));
        // A number that is no colour stays as it is: untouched by a close without a change, and
        // written back as it was by one with a change.
        for (const QString &barva : {QStringLiteral("-1"), QStringLiteral("4294967296"), QStringLiteral("16777216")}) {
            const QString ini = soubor({QStringLiteral("barva písma=") + barva});
            QTest::addRow("text colour %s, nothing changed: nothing written", qPrintable(barva))
                << jeden << ini << QString() << QString() << ini;
            QTest::addRow("text colour %s, sound switched off: the colour kept", qPrintable(barva))
                << jeden << ini << QStringLiteral("vypnout zvuk") << QString()
                << soubor({QStringLiteral("barva písma=") + barva, QStringLiteral("upozorňovat na příští vlak=1"),
                           QStringLiteral("zvuk=0"), QStringLiteral("celá obrazovka=1"), QStringLiteral("předem=10"),
                           QStringLiteral("řád=beroun")});
        }
        QTest::newRow("a read-only file: the error box, the file unchanged")
            << jeden << uplny << QStringLiteral("predem 7") << QStringLiteral("jen cteni") << uplny;
        QTest::newRow("a full disk: the error box, the file unchanged")
            << jeden << uplny << QStringLiteral("predem 7") << QStringLiteral("plny disk") << uplny;
    }

    void zapis()
    {
        QFETCH(QStringList, rady);
        QFETCH(QString, ini);
        QFETCH(QString, zmena);
        QFETCH(QString, porucha);
        QFETCH(QString, vysledek);
        // kNelze holds a reason when a full disk cannot be made here; the row is then skipped with
        // that reason.
        if (porucha == QStringLiteral("plny disk") && PlnyDisk::kNelze)
            QSKIP(PlnyDisk::kNelze);

        pripravit(rady, ini);
        const bool jenCteni = porucha == QStringLiteral("jen cteni");
        // The file is made read-only before the window starts, so only the write at close is
        // refused.
        if (jenCteni)
            QVERIFY(QFile::setPermissions(cestaIni(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        TForm1 &f = spustit();
        QCOMPARE(chyby(), QStringList{});

        // A click on row 3 in view mode makes it the target and switches next-train alerts off.
        if (zmena == QStringLiteral("vybrat radek 3")) {
            const QModelIndex index = f.model()->index(3, 0);
            QTest::mouseClick(f.AdvStringGrid1->viewport(), Qt::LeftButton, {},
                              f.AdvStringGrid1->visualRect(index).center());
            QVERIFY(!f.CheckBox1->isChecked());
            QCOMPARE(f.jizdniRad().vybrany_radek, 3);
        } else if (zmena == QStringLiteral("zapnout pristi vlak")) {
            // uplny remembers train 2 with alerts off, so row 2 is the target. The checkbox click
            // moves the target to row 1, 07:30, the next train after 07:00.
            QCOMPARE(f.jizdniRad().vybrany_radek, 2);
            f.CheckBox1->click();
            QVERIFY(f.odpocet().naPristiVlak());
            QCOMPARE(f.jizdniRad().vybrany_radek, 1); // the next train, not the remembered one
        } else if (zmena == QStringLiteral("vypnout zvuk")) {
            QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
            QVERIFY(!f.CheckBox2->isChecked());
        } else if (zmena == QStringLiteral("predem 7")) {
            // Ctrl+A selects the field's text, so typing "7" replaces the 10 instead of adding to
            // it.
            QTest::mouseClick(f.AdvSpinEdit5->pole(), Qt::LeftButton);
            QTest::keyClick(f.AdvSpinEdit5->pole(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f.AdvSpinEdit5->pole(), QStringLiteral("7"));
            QCOMPARE(f.AdvSpinEdit5->hodnotaVRozsahu(), 7);
        } else {
            QVERIFY(zmena.isEmpty());
        }

        // Closing the window has to emit ukoncit exactly once, also when the write fails.
        QSignalSpy konec(&f, &TForm1::ukoncit);
        {
            // The disk is full only while the window closes. Leaving the scope destroys PlnyDisk
            // before the file is read back.
            std::optional<PlnyDisk> plny;
            if (porucha == QStringLiteral("plny disk")) {
                plny.emplace();
                QVERIFY(plny->plny());
            }
            f.close();
        }
        QCOMPARE(konec.size(), 1);
        QVERIFY(!f.isVisible());

        // The expected error names the settings file with the platform's native separators, under
        // the title "Pendlovka".
        QCOMPARE(chyby(), porucha.isEmpty() ? QStringList{}
                                            : QStringList{QStringLiteral("Pendlovka: Unable to write to ") +
                                                          QDir::toNativeSeparators(cestaIni())});
        // A null vysledek means no file may exist after closing.
        QCOMPARE(QFile::exists(cestaIni()), !vysledek.isNull());
        if (!vysledek.isNull())
            QCOMPARE(obsahIni(), vysledek.toUtf8());
    }

    // A timetable whose name starts with a space is chosen in the list, remembered at close,
    // loaded again at the next start, and that start's close finds nothing to write.
    void nazevSMezerou()
    {
        const QString prvni = QStringLiteral(" A");
        const QString zvoleny = QStringLiteral(" Zlín");
        // Both names begin with a space. The list check below confirms they are shown as written,
        // " A" first.
        pripravit({prvni, zvoleny}, QString());
        TForm1 &f = spustit();
        QCOMPARE(polozky(f.FileListBox1), (QStringList{prvni, zvoleny}));
        QTest::mouseClick(f.FileListBox1->viewport(), Qt::LeftButton, {},
                          f.FileListBox1->visualItemRect(f.FileListBox1->item(1)).center());
        QCOMPARE(f.nazevRadu(), zvoleny);
        f.close();
        const QByteArray zapsano = obsahIni();
        // The saved name is quoted, so its leading space survives in the file.
        QVERIFY2(zapsano.contains(novySoubor("\n" + QStringLiteral("řád=\" Zlín\"") + "\n").toUtf8()),
                 zapsano.constData());

        // Dropping both forms makes the next spustit a fresh start that reads the file just
        // written.
        m_form2.reset();
        m_form1.reset();
        TForm1 &znovu = spustit();
        QCOMPARE(znovu.FileListBox1->currentItem()->text(), zvoleny);
        QCOMPARE(znovu.nazevRadu(), zvoleny);
        QCOMPARE(znovu.Edit1->text(), QStringLiteral("Odkud ") + zvoleny);
        znovu.close();
        // The second close finds nothing changed and leaves the bytes exactly as the first close
        // wrote them.
        QCOMPARE(obsahIni(), zapsano);
        QCOMPARE(chyby(), QStringList{});
    }
};

QTEST_MAIN(TestNastaveniOkna)
#include "tst_nastaveni_okna.moc"
