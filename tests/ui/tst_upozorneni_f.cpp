// Tests of the full-screen alert window (TForm3) and of the alert's actions (Budik):
// the window's geometry on given screens, its texts and colour, its five-second close,
// a second alert while it is shown, and the order of the actions with the options on and off.
#include "Budik.h"
#include "Upozorneni_f.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The main window's state before the alert: shown as is, minimised, or minimised and then hidden,
// which is how nastavitStav brings it to the tray.
enum class StavOkna { Zobrazene, Minimalizovane, VTrayi };

// The clock of these tests, and a departure that many minutes (and seconds) after it.
const QDateTime kTed(QDate(2027, 3, 3), QTime(7, 50, 0));
// For example, za(10) is 08:00:00 and za(2, 59) is 07:52:59 on the 07:50:00 clock; a negative
// count gives a time already past, as casZobrazeni uses.
QDateTime za(int minut, int sekund = 0)
{
    return kTed.addSecs(60 * minut + sekund);
}

} // namespace

// Needed so that a test's data table can hold a StavOkna column and QFETCH can read it back.
Q_DECLARE_METATYPE(StavOkna)

namespace {

// The alert window of a screen of that size, on the tests' clock.
void pripravit(TForm3 &form3, QSize obrazovka)
{
    // The window takes its screen size and its clock from these functions, so the geometry and the
    // texts follow the sizes and times the tests give, on whatever machine runs them.
    form3.nastavitVelikostObrazovky([obrazovka] { return obrazovka; });
    form3.nastavitHodiny([] { return kTed; });
}

void nastavitStav(QWidget &okno, StavOkna stav)
{
    // Shown first, so that the minimise below acts on a window that has been on screen.
    okno.show();
    if (stav == StavOkna::Zobrazene)
        return;
    okno.setWindowState(Qt::WindowMinimized);
    if (stav == StavOkna::VTrayi)
        okno.hide();
}

// What the alert did, one entry per step, with the main window's visibility at the last step.
struct Zaznam {
    // One name per step the alert took, in the order Budik reported them.
    QStringList kroky;
    QString bublina;
    // Overwritten at each full-screen or balloon step, so it holds what the main window was like
    // at the last of them.
    bool hlavniViditelneNaKonci = false;
};

void sledovat(Budik &budik, QWidget &hlavni, Zaznam &zaznam)
{
    // The lambda keeps references to hlavni and zaznam, so both must stay alive for as long as
    // budik can emit krok.
    QObject::connect(&budik, &Budik::krok, &budik, [&](Budik::Krok krok, const QString &podrobnost) {
        switch (krok) {
        case Budik::Krok::Zvuk:
        case Budik::Krok::Pipnuti:
            // Which of the two depends on the machine's sound output; both are the sound step.
            zaznam.kroky << QStringLiteral("zvuk");
            break;
        case Budik::Krok::Obnoveni:
            zaznam.kroky << QStringLiteral("obnoveni");
            break;
        case Budik::Krok::Bliknuti:
            zaznam.kroky << QStringLiteral("bliknuti");
            break;
        case Budik::Krok::CelaObrazovka:
            zaznam.kroky << QStringLiteral("cela obrazovka");
            zaznam.hlavniViditelneNaKonci = hlavni.isVisible() && !hlavni.isMinimized();
            break;
        // Both kinds count as the balloon step, and the detail they carry is the balloon's text,
        // which poradiKroku compares with "Vlak jede …".
        case Budik::Krok::Oznameni:
        case Budik::Krok::Bublina:
            zaznam.kroky << QStringLiteral("bublina");
            zaznam.bublina = podrobnost;
            zaznam.hlavniViditelneNaKonci = hlavni.isVisible() && !hlavni.isMinimized();
            break;
        }
    });
}

// Only the four bytes "RIFF" are written: the file needs to exist for the sound search, not to be
// playable. A failed open records the failure and leaves this helper, not the test.
void vytvoritSoubor(const QString &cesta)
{
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.write("RIFF");
}

} // namespace

class TestUpozorneni : public QObject {
    Q_OBJECT
private slots:
    void geometrie_data();
    void geometrie();
    void textDruhehoRadku_data();
    void textDruhehoRadku();
    void casZobrazeni();
    void barva_data();
    void barva();
    void zavreniPoPetiSekundach();
    void opakovaneUkazani_data();
    void opakovaneUkazani();
    void malaObrazovka_data();
    void malaObrazovka();

    void minimalizovanyDialog();
    void poradiKroku_data();
    void poradiKroku();
    void hledaniZvuku_data();
    void hledaniZvuku();
};

// The lower row is at half the screen height, rounded to even where the half is not whole, and the
// upper row is 220 px above it: 1080 gives 540 and 320, 1025 gives 512 and 292, 1027 gives 514 and
// 294.
void TestUpozorneni::geometrie_data()
{
    QTest::addColumn<QSize>("obrazovka");
    QTest::addColumn<int>("horniRadek");
    QTest::addColumn<int>("dolniRadek");

    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 320 << 540;
    QTest::newRow("height 1025 rounds the half down to even 512") << QSize(1920, 1025) << 292 << 512;
    QTest::newRow("height 1027 rounds the half up to even 514") << QSize(1920, 1027) << 294 << 514;
}

void TestUpozorneni::geometrie()
{
    QFETCH(QSize, obrazovka);
    QFETCH(int, horniRadek);
    QFETCH(int, dolniRadek);

    QWidget hlavni;
    TForm3 form3(&hlavni);
    pripravit(form3, obrazovka);
    form3.ukazat(za(10), 0x0000FF);

    QVERIFY(form3.isVisible());
    QCOMPARE(form3.size(), obrazovka);
    QCOMPARE(form3.windowTitle(), QStringLiteral("Upozornění"));
    QVERIFY(form3.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form3.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form3.autoFillBackground());
    QCOMPARE(form3.palette().color(QPalette::Window), QColor(Qt::white));

    // Both rows use the same bold 231 px font, span the whole screen width from x = 0, are one
    // text line high and draw on the window's white background.
    for (QLabel *label : {form3.Label1, form3.Label2}) {
        QCOMPARE(label->font().pixelSize(), 231);
        QVERIFY(label->font().bold());
        QCOMPARE(label->x(), 0);
        QCOMPARE(label->width(), obrazovka.width());
        QCOMPARE(label->height(), QFontMetrics(label->font()).height());
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QVERIFY(!label->autoFillBackground());
    }
    QCOMPARE(form3.Label1->y(), horniRadek);
    QCOMPARE(form3.Label2->y(), dolniRadek);
}

void TestUpozorneni::textDruhehoRadku_data()
{
    // Czech chooses the form by the count: 1 takes "minutu", 2 to 4 take "minuty", 5 and more take
    // "minut". Only whole minutes count, so 179 s gives 2, and anything under 60 s gives the "less
    // than a minute" text.
    QTest::addColumn<int>("sekund"); // left to the departure when the window comes on screen
    QTest::addColumn<QString>("text");

    QTest::newRow("1") << 60 << QStringLiteral("za 1 minutu");
    QTest::newRow("2") << 120 << QStringLiteral("za 2 minuty");
    QTest::newRow("4") << 240 << QStringLiteral("za 4 minuty");
    QTest::newRow("5") << 300 << QStringLiteral("za 5 minut");
    QTest::newRow("59") << 59 * 60 << QStringLiteral("za 59 minut");
    QTest::newRow("whole minutes: 2 min 59 s") << 179 << QStringLiteral("za 2 minuty");
    QTest::newRow("under a minute") << 59 << QStringLiteral("za méně než minutu");
    QTest::newRow("three digits") << 125 * 60 << QStringLiteral("za 125 minut");
}

void TestUpozorneni::textDruhehoRadku()
{
    QFETCH(int, sekund);
    QFETCH(QString, text);

    QWidget hlavni;
    TForm3 form3(&hlavni);
    pripravit(form3, QSize(1920, 1080));
    // The signal carries the second row's text; QTRY waits for it, as it may come only once the
    // window is really on screen.
    QSignalSpy naObrazovce(&form3, &TForm3::naObrazovce);
    form3.ukazat(za(0, sekund), 0);

    QTRY_COMPARE(naObrazovce.size(), 1);
    QCOMPARE(naObrazovce.at(0).at(0).toString(), text);
    QCOMPARE(form3.Label1->text(), QStringLiteral("Vlak jede"));
    QCOMPARE(form3.Label2->text(), text);
    // Even the longer lines stay on a 1920 px screen.
    QVERIFY(QFontMetrics(form3.Label2->font()).horizontalAdvance(text) <= 1920);
}

// The text and the five seconds are those of the moment the window comes on screen; a window
// for a train that has left by then does not come at all.
void TestUpozorneni::casZobrazeni()
{
    QWidget hlavni;
    TForm3 form3(&hlavni);
    QDateTime ted = kTed;
    form3.nastavitVelikostObrazovky([] { return QSize(1920, 1080); });
    form3.nastavitHodiny([&ted] { return ted; });
    QSignalSpy naObrazovce(&form3, &TForm3::naObrazovce);

    // A departure one minute in the past: the window is not shown at all.
    form3.ukazat(za(-1), 0);
    QVERIFY(!form3.isVisible());

    form3.ukazat(za(3), 0);
    QVERIFY(form3.isVisible());
    QCOMPARE(form3.Label2->text(), QStringLiteral("za 3 minuty"));
    // The clock moves 70 s on before the window comes on screen: 180 − 70 = 110 s left, one whole
    // minute, so the text is recomputed then and the five-second timer starts then too, hence over
    // 4000 ms left.
    ted = ted.addSecs(70);
    QTRY_COMPARE(naObrazovce.size(), 1);
    QCOMPARE(form3.Label2->text(), QStringLiteral("za 1 minutu"));
    QVERIFY(form3.Timer1->isActive());
    QVERIFY(form3.Timer1->remainingTime() > 4000);
}

void TestUpozorneni::barva_data()
{
    QTest::addColumn<quint32>("barva");
    QTest::addColumn<QColor>("ocekavana");

    // The colour is read as 0x00BBGGRR: red in the low byte, blue in the high one, so 0x123456
    // becomes red 0x56, green 0x34, blue 0x12.
    QTest::newRow("red is the low byte") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue is the high byte") << quint32(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("mixed") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
    QTest::newRow("black") << quint32(0) << QColor(0, 0, 0);
}

void TestUpozorneni::barva()
{
    QFETCH(quint32, barva);
    QFETCH(QColor, ocekavana);

    QWidget hlavni;
    TForm3 form3(&hlavni);
    pripravit(form3, QSize(1920, 1080));
    form3.ukazat(za(10), barva);

    QCOMPARE(form3.Label1->palette().color(QPalette::WindowText), ocekavana);
    QCOMPARE(form3.Label2->palette().color(QPalette::WindowText), ocekavana);
}

void TestUpozorneni::zavreniPoPetiSekundach()
{
    QWidget hlavni;
    // The main window starts hidden, so that its being visible after the close shows that closing
    // the alert brings it back.
    hlavni.hide();
    TForm3 form3(&hlavni);
    pripravit(form3, QSize(1920, 1080));

    QVERIFY(!form3.Timer1->isActive());
    form3.ukazat(za(10), 0);
    QVERIFY(form3.isVisible());
    QCOMPARE(form3.Timer1->interval(), 5000);
    // The timer starts only once the window is on screen, so it is waited for rather than expected
    // straight after ukazat.
    QTRY_VERIFY(form3.Timer1->isActive());

    // The timer's own signal, fired by hand instead of waiting five seconds.
    QVERIFY(QMetaObject::invokeMethod(form3.Timer1, "timeout"));

    QVERIFY(!form3.isVisible());
    QVERIFY(hlavni.isVisible());
    QVERIFY(!form3.Timer1->isActive());
}

void TestUpozorneni::opakovaneUkazani_data()
{
    QTest::addColumn<bool>("zavritMezitim");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("barva");

    // The first alert is red (0x0000FF) for 5 minutes, the second blue (0xFF0000) for 3; which of
    // them the window then shows tells whether the second one was taken.
    QTest::newRow("second alert while shown keeps text, colour and timer")
        << false << QStringLiteral("za 5 minut") << QColor(255, 0, 0);
    QTest::newRow("alert after the window closed takes the new lead time and colour")
        << true << QStringLiteral("za 3 minuty") << QColor(0, 0, 255);
}

void TestUpozorneni::opakovaneUkazani()
{
    QFETCH(bool, zavritMezitim);
    QFETCH(QString, text);
    QFETCH(QColor, barva);

    QWidget hlavni;
    TForm3 form3(&hlavni);
    pripravit(form3, QSize(1920, 1080));
    form3.ukazat(za(5), 0x0000FF);
    // Let a second of the five pass, so that a restart of the timer would show.
    QTRY_VERIFY_WITH_TIMEOUT(form3.Timer1->isActive() && form3.Timer1->remainingTime() < 4000, 3000);
    const int zbyvaloPred = form3.Timer1->remainingTime();

    // Closes the alert window before the second alert, so that the second one opens a fresh window
    // with a freshly started timer.
    if (zavritMezitim)
        form3.Timer1Timer();
    form3.ukazat(za(3), 0xFF0000);

    QVERIFY(form3.isVisible());
    QCOMPARE(form3.Label2->text(), text);
    QCOMPARE(form3.Label2->palette().color(QPalette::WindowText), barva);
    QTRY_VERIFY(form3.Timer1->isActive());
    const int zbyvaPo = form3.Timer1->remainingTime();
    // A restarted timer has more left than before the second alert, since at least a second of the
    // first five had passed; a kept one has the same or less.
    if (zavritMezitim)
        QVERIFY2(zbyvaPo > zbyvaloPred, qPrintable(QStringLiteral("%1 ms left").arg(zbyvaPo)));
    else
        QVERIFY2(zbyvaPo <= zbyvaloPred, qPrintable(QStringLiteral("%1 ms left").arg(zbyvaPo)));
}

void TestUpozorneni::malaObrazovka_data()
{
    QTest::addColumn<QSize>("obrazovka");
    QTest::addColumn<int>("predstih");

    // Each lead time gets 30 s more at the call below, so the whole-minute text is that number
    // exactly; 0 gives "za méně než minutu", the longest second row.
    QTest::newRow("640 x 480") << QSize(640, 480) << 59;
    QTest::newRow("800 x 600") << QSize(800, 600) << 10;
    QTest::newRow("1366 x 768, wide line") << QSize(1366, 768) << 59;
    QTest::newRow("lower than the gap between the lines") << QSize(1024, 300) << 5;
    QTest::newRow("320 x 240, three-digit lead time") << QSize(320, 240) << 125;
    QTest::newRow("640 x 480, under a minute: the longest line") << QSize(640, 480) << 0;
}

void TestUpozorneni::malaObrazovka()
{
    QFETCH(QSize, obrazovka);
    QFETCH(int, predstih);

    QWidget hlavni;
    TForm3 form3(&hlavni);
    pripravit(form3, obrazovka);
    form3.ukazat(za(predstih, 30), 0);

    QCOMPARE(form3.size(), obrazovka);
    const QFont pismo = form3.Label1->font();
    // On small screens the font shrinks from 231 px, stays above 10 px and is shared by both rows,
    // so that each row fits the width and both fit the height.
    QVERIFY(pismo.pixelSize() <= 231);
    QVERIFY(pismo.pixelSize() > 10);
    QCOMPARE(form3.Label2->font(), pismo);
    const QFontMetrics metriky(pismo);
    QVERIFY(metriky.horizontalAdvance(form3.Label1->text()) <= obrazovka.width());
    QVERIFY(metriky.horizontalAdvance(form3.Label2->text()) <= obrazovka.width());
    QVERIFY(form3.Label1->y() >= 0);
    QVERIFY(form3.Label1->y() < form3.Label2->y());
    QVERIFY(form3.Label2->geometry().bottom() < obrazovka.height());
    // Even on 300 px, too low for the 220 px gap, the lower row stays at half the height, 150, and
    // the upper row moves up only as far as y = 0.
    QCOMPARE(form3.Label2->y(), obrazovka.height() / 2);
}

void TestUpozorneni::poradiKroku_data()
{
    QTest::addColumn<bool>("zvuk");
    QTest::addColumn<bool>("celaObrazovka");
    QTest::addColumn<int>("predstih");
    QTest::addColumn<StavOkna>("stav");
    QTest::addColumn<QStringList>("kroky");
    QTest::addColumn<QString>("bublina");
    QTest::addColumn<bool>("bezTraye"); // no balloon shows on this desktop, and no notification service

    // The steps with the full-screen window; mid(1) drops the sound step for the rows with sound
    // off.
    const QStringList plna{"zvuk", "obnoveni", "bliknuti", "cela obrazovka"};
    const QStringList tichaBublina{"obnoveni", "bliknuti", "bublina"};

    QTest::newRow("sound and full screen, from the tray")
        << true << true << 10 << StavOkna::VTrayi << plna << QString() << false;
    QTest::newRow("full screen without sound, from the tray")
        << false << true << 10 << StavOkna::VTrayi << plna.mid(1) << QString() << false;
    QTest::newRow("full screen, window minimised only")
        << false << true << 10 << StavOkna::Minimalizovane << plna.mid(1) << QString() << false;
    QTest::newRow("sound and balloon, window shown")
        << true << false << 10 << StavOkna::Zobrazene << (QStringList{"zvuk"} + tichaBublina)
        << QStringLiteral("Vlak jede za 10 minut") << false;
    QTest::newRow("balloon 1") << false << false << 1 << StavOkna::VTrayi << tichaBublina
                               << QStringLiteral("Vlak jede za 1 minutu") << false;
    QTest::newRow("balloon 4") << false << false << 4 << StavOkna::VTrayi << tichaBublina
                               << QStringLiteral("Vlak jede za 4 minuty") << false;
    QTest::newRow("balloon 5") << false << false << 5 << StavOkna::VTrayi << tichaBublina
                               << QStringLiteral("Vlak jede za 5 minut") << false;
    QTest::newRow("balloon 10") << false << false << 10 << StavOkna::VTrayi << tichaBublina
                                << QStringLiteral("Vlak jede za 10 minut") << false;
    QTest::newRow("balloon under a minute before the train") << false << false << 0 << StavOkna::VTrayi << tichaBublina
                                                             << QStringLiteral("Vlak jede za méně než minutu") << false;
    // With neither a tray balloon nor notifications, the alert falls back to the full-screen
    // window, so the steps and the shown window are those of the full-screen rows and no balloon
    // text is recorded.
    QTest::newRow("balloon chosen, but neither a tray nor notifications: the full screen")
        << false << false << 10 << StavOkna::VTrayi << plna.mid(1) << QString() << true;
}

void TestUpozorneni::poradiKroku()
{
    QFETCH(bool, zvuk);
    QFETCH(bool, celaObrazovka);
    QFETCH(int, predstih);
    QFETCH(StavOkna, stav);
    QFETCH(QStringList, kroky);
    QFETCH(QString, bublina);
    QFETCH(bool, bezTraye);

    QWidget hlavni;
    // The main window's state is set before the alert window is made its child and before the
    // alert runs, as the alert must bring it back from that state.
    nastavitStav(hlavni, stav);
    TForm3 form3(&hlavni);
    pripravit(form3, QSize(1920, 1080));
    QSystemTrayIcon tray;
    // The last argument is the list of folders searched for the sound file after the current
    // directory, each ending in a slash as in hledaniZvuku.
    Budik budik(&hlavni, &form3, &tray, {QDir::tempPath() + QLatin1Char('/')});
    // The function tells Budik whether a balloon can be shown; bezTraye rows answer no.
    budik.nastavitBublinu([bezTraye] { return !bezTraye; });
    Zaznam zaznam;
    sledovat(budik, hlavni, zaznam);

    budik.nastavitHodiny([] { return kTed; });
    budik.spustit_upozorneni(zvuk, celaObrazovka, za(predstih, 30), 0x0000FF);

    QCOMPARE(zaznam.kroky, kroky);
    QCOMPARE(zaznam.bublina, bublina);
    // The main window is back before the full-screen window or the balloon comes up.
    QVERIFY(zaznam.hlavniViditelneNaKonci);
    QVERIFY(hlavni.isVisible());
    QVERIFY(!hlavni.isMinimized());
    QCOMPARE(form3.isVisible(), celaObrazovka || bezTraye);
    if (celaObrazovka || bezTraye)
        QCOMPARE(form3.Label2->text(), QStringLiteral("za ") + QString::number(predstih) + QStringLiteral(" minut"));
}

// The alert brings forward the dialog open over the disabled main window, also when the window
// manager had minimised it.
void TestUpozorneni::minimalizovanyDialog()
{
    QWidget hlavni;
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.resize(270, 88);
    // winId creates the native window, so windowHandle() is not null for the transient parent set
    // on the next line.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(hlavni.windowHandle());
    dialog.show();
    // The main window disabled under a dialog, then the dialog minimised, as a window manager may
    // do to the save-as dialog.
    hlavni.setEnabled(false);
    dialog.setWindowState(Qt::WindowMinimized);
    TForm3 form3(&hlavni);
    pripravit(form3, QSize(1920, 1080));
    // No tray and no sound folders: only the bringing forward of the dialog is checked.
    Budik budik(&hlavni, &form3, nullptr, {});

    budik.nastavitHodiny([] { return kTed; });
    budik.spustit_upozorneni(false, true, za(10), 0x0000FF);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isMinimized());
}

void TestUpozorneni::hledaniZvuku_data()
{
    // The folders after the current one: the program folder when the program is not
    // installed; installed, the user's data folder and then the one the package brings.
    QTest::addColumn<QStringList>("slozky");
    // The folders that get a Budík.wav; nalezeny is the one whose file is expected to be chosen,
    // empty for the sound built into the program.
    QTest::addColumn<QStringList>("sezvukem");
    QTest::addColumn<QString>("nalezeny");

    const QStringList program{QStringLiteral("program")};
    const QStringList instalace{QStringLiteral("data"), QStringLiteral("share")};
    QTest::newRow("current directory only") << program << QStringList{"aktualni"} << QStringLiteral("aktualni");
    QTest::newRow("program folder only") << program << QStringList{"program"} << QStringLiteral("program");
    QTest::newRow("both: the current directory wins")
        << program << QStringList{"aktualni", "program"} << QStringLiteral("aktualni");
    QTest::newRow("neither: the alarm built into the program") << program << QStringList{} << QString();
    QTest::newRow("installed: the package's sound") << instalace << QStringList{"share"} << QStringLiteral("share");
    QTest::newRow("installed: the user's own sound goes first")
        << instalace << QStringList{"data", "share"} << QStringLiteral("data");
    QTest::newRow("installed: the current directory still wins")
        << instalace << QStringList{"aktualni", "data", "share"} << QStringLiteral("aktualni");
}

void TestUpozorneni::hledaniZvuku()
{
    QFETCH(QStringList, slozky);
    QFETCH(QStringList, sezvukem);
    QFETCH(QString, nalezeny);

    QTemporaryDir koren;
    QVERIFY(koren.isValid());
    const QDir k(koren.path());
    QStringList cesty;
    // The "aktualni" folder is always made, to become the current directory, but is not passed in
    // cesty: Budik looks there on its own, before the folders in the list, in their order.
    for (const QString &s : QStringList{"aktualni"} + slozky) {
        QVERIFY(k.mkpath(s));
        if (s != QLatin1String("aktualni"))
            cesty << k.filePath(s) + QLatin1Char('/');
    }
    for (const QString &s : sezvukem)
        vytvoritSoubor(k.filePath(s + QStringLiteral("/Budík.wav")));

    const QString puvodni = QDir::currentPath();
    // The current directory is changed only around finding and playing the sound and restored
    // before any check, so a failing check cannot leave the process in the temporary folder that
    // is about to be deleted.
    QVERIFY(QDir::setCurrent(k.filePath(QStringLiteral("aktualni"))));
    QWidget hlavni;
    Budik budik(&hlavni, nullptr, nullptr, cesty);
    budik.nastavitBublinu([] { return true; });
    const QString soubor = budik.najitZvuk();

    QList<Budik::Krok> kroky;
    connect(&budik, &Budik::krok, this, [&kroky](Budik::Krok krok) { kroky << krok; });
    // No clock is set on this Budik, so the departure is 600 s after the real time; sound on, no
    // full screen, balloon available: the sound step, then restore, flash and balloon.
    budik.spustit_upozorneni(true, false, QDateTime::currentDateTime().addSecs(600), 0);
    QVERIFY(QDir::setCurrent(puvodni));

    if (nalezeny.isEmpty()) {
        // Played from memory, so an unpacker that mangled the file's name takes nothing away.
        QCOMPARE(soubor, Budik::vestavenyZvuk);
        QFile vestaveny(soubor);
        QVERIFY(vestaveny.open(QIODevice::ReadOnly));
        // A WAV file begins with "RIFF" at bytes 0–3 and has "WAVE" at bytes 8–11, so the first 12
        // bytes show that the built-in file is a real sound.
        const QByteArray hlavicka = vestaveny.read(12);
        QVERIFY(hlavicka.startsWith("RIFF") && hlavicka.endsWith("WAVE"));
        // The sound step is still reported first, whether the sound was played or only a beep.
        QVERIFY(kroky.value(0) == Budik::Krok::Zvuk || kroky.value(0) == Budik::Krok::Pipnuti);
    } else {
        // The found file is given as an absolute path, also when it lies in the current directory.
        QCOMPARE(soubor, QFileInfo(k.filePath(nalezeny + QStringLiteral("/Budík.wav"))).absoluteFilePath());
        QVERIFY(kroky.value(0) == Budik::Krok::Zvuk || kroky.value(0) == Budik::Krok::Pipnuti);
    }
    // The rest of the alert goes on whether the sound played or not.
    QCOMPARE(kroky.mid(1), (QList<Budik::Krok>{Budik::Krok::Obnoveni, Budik::Krok::Bliknuti, Budik::Krok::Bublina}));
}

QTEST_MAIN(TestUpozorneni)
#include "tst_upozorneni_f.moc"
