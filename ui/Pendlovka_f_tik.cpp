// The main window's start (position, settings), the tick's timers, the tray icon and its
// menu, and minimising to the tray.
#include "Pendlovka_f.h"

#include "Budik.h"
#include "JizdniRadModel.h"
#include "Nastaveni.h"
#include "OznameniPlochy.h"
#include "Pismo.h"
#include "Sklad.h"
#include "SpinEdit.h"
#include "Ulozit_jako_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr int kNejdelsiNapoveda = 127; // what the tray shows of its hint
constexpr int kVyska = 505;            // the window's height where the screen has room
constexpr int kNejmensiVyska = 311;    // the table keeps two rows
constexpr int kVyskaSeznamu = 94;      // the list of timetables where the screen has room
constexpr int kUbratSeznamu = 72;      // ... and what it gives up on a low one: one entry stays
constexpr int kObvyklyRamecek = 32;    // the window manager's frame, until the window has one

} // namespace

void TForm1::FormCreate()
{
    chranit([this] { m_odpocet.Obnoveni_casu(); });
    Obnovit_seznam();
    // "Otevřít" on the alert's desktop notification; the desktop's token lets the window come
    // forward where only such a token may bring one (Wayland's xdg-activation).
    connect(m_oznameni, &OznameniPlochy::otevrit, this, [this](const QString &token) {
        if (!token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        Otevrit1Click();
    });
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (TrayIcon1)
        obnovitCestuUpozorneni(); // the tray may have come or gone while the window was away
    if (m_zobrazeno)
        return;
    m_zobrazeno = true;
    prizpusobitObrazovce();
    if (QScreen *obrazovka = screen()) {
        const QRect dostupne = obrazovka->availableGeometry();
        const int vyskaSRameckem = height() + kObvyklyRamecek;
        // Not framed yet, move() places the window itself, not its frame: it goes below where
        // the frame's title bar will be, or the frame would start inside a panel above.
        move(dostupne.center().x() - width() / 2,
             dostupne.top() + kObvyklyRamecek + std::max(0, (dostupne.height() - vyskaSRameckem) / 2));
    }
    // The window manager frames and places the window some time after it is shown, later on a
    // busy machine, and may place it past the area; then it is brought back. On every other
    // screen as well.
    for (const int ms : {300, 1000, 3000})
        QTimer::singleShot(ms, this, &TForm1::prizpusobitObrazovce);
    if (QWindow *okno = windowHandle())
        connect(okno, &QWindow::screenChanged, this, &TForm1::prizpusobitObrazovce);
    // A panel that reserves its room after the window came (a slow start of the desktop, a
    // panel added or moved) shrinks the area under it.
    for (QScreen *obrazovka : QGuiApplication::screens())
        connect(obrazovka, &QScreen::availableGeometryChanged, this, &TForm1::prizpusobitObrazovce);
    FormShow();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Right after the painting is on screen, not before it.
    if (!TrayIcon1 && !m_dokoncitNaRade) {
        m_dokoncitNaRade = true;
        QTimer::singleShot(0, this, &TForm1::dokoncitStart);
    }
}

void TForm1::FormShow()
{
    zmeneno = false;
    m_odpocet.byl_pristi = false;
    m_odpocet.zadny_spoj = true;
    // A timetable that fails to load is reported by the load itself; the settings are read
    // all the same, so that the next close does not overwrite them with the defaults.
    FileListBox1Click();
    chranit([this] { nacistNastaveni(); });
}

void TForm1::nacistNastaveni()
{
    const IniSoubor ini(Nastaveni::souborVeSlozce(m_umisteni.nastaveni));
    const std::optional<NactenaNastaveni> n = ::nacistNastaveni(ini);
    if (!n)
        return;
    if (n->rad && QFile::exists(Sklad::cesta(m_slozka, *n->rad))) {
        for (int i = 0; i < FileListBox1->count(); ++i) {
            if (FileListBox1->item(i)->text() == *n->rad) {
                vybratPolozku(i);
                FileListBox1Click();
                break;
            }
        }
    }
    if (!n->naPristiVlak) {
        m_odpocet.nastavNaPristiVlak(false);
        // A row that the loaded timetable does not have leaves the selection where the load put it.
        if (n->vlak >= 0 && n->vlak < m_rad.spoje.size())
            m_rad.nastavVybrany(n->vlak);
        if (m_rad.ma_spoje())
            m_odpocet.Obnovit_upozorneni();
    }
    CheckBox2->setChecked(n->zvuk);
    CheckBox3->setChecked(n->celaObrazovka);
    AdvSpinEdit5->setValue(n->predem);
    m_barva = n->barvaPisma;
}

void TForm1::naplanovatTik()
{
    // Just after the next whole second of the clock, so each tick sees a new second.
    const int zbyva = 1000 - m_odpocet.casDne().msec();
    Timer1->start(zbyva + 5);
}

void TForm1::Timer1Timer()
{
    // Armed before the tick: a tick that fails shows its error box, and the clock must go on
    // inside that box's loop.
    naplanovatTik();
    chranit([this] { m_odpocet.Obnoveni_casu(); });
}

void TForm1::Timer2Timer()
{
    naplanovatTik();
    Timer2->deleteLater();
    Timer2 = nullptr;
    // A window that nothing of was painted yet (covered all over) still gets its icon and sound.
    dokoncitStart();
    chranit([this] { m_odpocet.Obnoveni_casu(); });
}

void TForm1::nastavitNapovedu(const QString &text)
{
    m_napoveda = text.left(kNejdelsiNapoveda);
    // The hint's line break is Windows' carriage return; the trays of Linux desktops show
    // their hint as text, where a bare one stands as it is.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        m_napoveda.replace(QChar(u'\r'), QChar(u'\n'));
    if (TrayIcon1 && TrayIcon1->toolTip() != m_napoveda)
        TrayIcon1->setToolTip(m_napoveda);
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Without a tray the window stays minimised on the taskbar, or it could not come back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
        QMetaObject::invokeMethod(this, &TForm1::Minimalizovat, Qt::QueuedConnection);
}

void TForm1::Minimalizovat()
{
    if (!isMinimized() || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    hide();
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TForm1::Otevrit1Click()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // The save-as dialog, when open, is the window to bring forward; one that the window
    // manager minimised comes back too, or the disabled main window would be all there is.
    QWidget *popredi = this;
    if (m_form2 && m_form2->isVisible()) {
        m_form2->setWindowState(m_form2->windowState() & ~Qt::WindowMinimized);
        popredi = m_form2;
    }
    popredi->raise();
    popredi->activateWindow();
}

void TForm1::TrayIcon1DblClick()
{
    Otevrit1Click();
}

void TForm1::obnovitCestuUpozorneni()
{
    QString text;
    if (m_budik && !CheckBox3->isChecked()) {
        switch (m_budik->cestaBezCeleObrazovky()) {
        case Budik::Cesta::Bublina:
            break;
        case Budik::Cesta::Oznameni:
            text = QStringLiteral("Bublina u ikony zde není: upozorní oznámení plochy.");
            break;
        case Budik::Cesta::CelaObrazovka:
            text = QStringLiteral("Bublina ani oznámení zde nejsou: upozorní celá obrazovka.");
            break;
        }
    }
    if (text == Label7->text() && Label7->isHidden() == text.isEmpty())
        return;
    Label7->setText(text);
    Label7->setVisible(!text.isEmpty());
    rozmistitSpodek();
}

void TForm1::rozmistitSpodek()
{
    const int sirka = AdvStringGrid1->width();
    const int mezera = Pismo::px(2);
    const int vyskaCesty = Label7->isHidden() ? 0 : Label7->heightForWidth(sirka);
    const int vyskaPoznamky = std::max(Label8->fontMetrics().lineSpacing(), Label8->sizeHint().height());
    // Below the least height with the table's two rows, the list of timetables gives up its
    // rows too, and what lies under it moves up with its bottom. The note's line is counted
    // whether it shows or not: the list does not change with the row picked.
    const int pod = (vyskaCesty > 0 ? vyskaCesty + mezera : 0) + vyskaPoznamky + mezera;
    const int ubrat = std::clamp(Pismo::px(kNejmensiVyska) + pod - height(), 0, Pismo::px(kUbratSeznamu));
    const int posun = Pismo::px(kVyskaSeznamu) - ubrat - FileListBox1->height();
    if (posun != 0) {
        const int podSeznamem = FileListBox1->geometry().bottom();
        FileListBox1->resize(FileListBox1->width(), FileListBox1->height() + posun);
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->y() > podSeznamem)
                w->move(w->x(), w->y() + posun);
    }
    int spodek = height() - Pismo::px(8);
    if (vyskaCesty > 0) {
        spodek -= vyskaCesty;
        Label7->setGeometry(AdvStringGrid1->x(), spodek, sirka, vyskaCesty);
        spodek -= mezera;
    }
    if (!Label8->isHidden()) {
        spodek -= vyskaPoznamky;
        Label8->setGeometry(AdvStringGrid1->x(), spodek, sirka, vyskaPoznamky);
        spodek -= mezera;
    }
    AdvStringGrid1->resize(AdvStringGrid1->width(), spodek - AdvStringGrid1->y());
}

void TForm1::obnovitPoznamkuRadku()
{
    const QString cely = editace() ? QString() : m_model->napovedaRadku(AdvStringGrid1->currentIndex().row());
    const QString radek = QString(cely).replace(u'\n', QStringLiteral(" · "));
    Label8->setText(Label8->fontMetrics().elidedText(radek, Qt::ElideRight, AdvStringGrid1->width()));
    Label8->setToolTip(cely);
    if (Label8->isHidden() != radek.isEmpty()) {
        Label8->setVisible(!radek.isEmpty());
        rozmistitSpodek();
    }
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A window moved past the area comes back within it.
    if (m_zobrazeno)
        QTimer::singleShot(0, this, &TForm1::prizpusobitObrazovce);
}

void TForm1::prizpusobitObrazovce()
{
    const QScreen *obrazovka = screen();
    if (!obrazovka)
        return;
    const int ramecek =
        isVisible() && frameGeometry().height() > height() ? frameGeometry().height() - height() : kObvyklyRamecek;
    const QRect dostupne = obrazovka->availableGeometry();
    const int vyska =
        std::clamp(dostupne.height() - ramecek, Pismo::px(kNejmensiVyska - kUbratSeznamu), Pismo::px(kVyska));
    if (vyska != height()) {
        setFixedSize(width(), vyska);
        rozmistitSpodek();
    }
    // Within the area, where the window manager placed it or the frame grew it past the edge.
    if (isVisible()) {
        const QRect ram = frameGeometry();
        const int x =
            std::clamp(ram.left(), dostupne.left(), std::max(dostupne.left(), dostupne.right() + 1 - ram.width()));
        const int y =
            std::clamp(ram.top(), dostupne.top(), std::max(dostupne.top(), dostupne.bottom() + 1 - ram.height()));
        if (QPoint(x, y) != ram.topLeft())
            move(x, y);
    }
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click on the list loads its entry, as it always has; the menu would take the
    // release that does it.
    if (event->reason() == QContextMenuEvent::Mouse && FileListBox1->geometry().contains(event->pos()))
        return;
    PopupMenu2->popup(event->globalPos());
}
