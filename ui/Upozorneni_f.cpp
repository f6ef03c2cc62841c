// The full-screen alert window: a borderless, top-most white window over the available area
// of the main window's screen (its panels stay visible) with two centred lines in the chosen colour; it hides itself
// after five seconds and puts the main window in front.
#include "Upozorneni_f.h"

#include "Pismo.h"
#include "Upozorneni.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

QColor barvaZTColor(quint32 barva)
{
    // The colour comes as the main window keeps it: red in the low byte, then green, then blue.
    return QColor(int(barva & 0xFFu), int((barva >> 8) & 0xFFu), int((barva >> 16) & 0xFFu));
}

// H / 2 rounded to the nearest whole number, halves to the even neighbour.
int stredObrazovky(int vyska)
{
    const int polovina = vyska / 2;
    if (vyska % 2 == 0 || polovina % 2 == 0)
        return polovina;
    return polovina + 1;
}

// The gap between the tops of the two lines, kept in proportion to the character height.
int odstupProVelikost(int velikost)
{
    return (TForm3::odstupRadku * velikost + TForm3::vyskaPisma / 2) / TForm3::vyskaPisma;
}

QFont pismoUpozorneni(int velikost)
{
    QFont pismo;
    pismo.setFamilies(Pismo::sNahradou(QStringLiteral("Arial")));
    pismo.setBold(true);
    pismo.setPixelSize(velikost);
    return pismo;
}

QLabel *novyRadek(const QString &jmeno, QWidget *okno)
{
    auto *label = new QLabel(okno);
    label->setObjectName(jmeno);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Without a filled background of its own the white window shows through.
    label->setAutoFillBackground(false);
    label->setFont(pismoUpozorneni(TForm3::vyskaPisma));
    return label;
}

} // namespace

TForm3::TForm3(QWidget *hlavniOkno, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_hlavniOkno(hlavniOkno)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Upozornění"));

    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);

    Label1 = novyRadek(QStringLiteral("Label1"), this);
    Label1->setText(QStringLiteral("Vlak jede"));
    Label2 = novyRadek(QStringLiteral("Label2"), this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);

    m_doOdjezdu = new QTimer(this);
    m_doOdjezdu->setSingleShot(true);
    connect(m_doOdjezdu, &QTimer::timeout, this, &TForm3::poOdjezdu);

    m_velikostObrazovky = [this] {
        const QScreen *obrazovka = obrazovkaUpozorneni();
        return obrazovka ? obrazovka->availableGeometry().size() : QSize();
    };
    m_hodiny = [] { return QDateTime::currentDateTime(); };
}

void TForm3::nastavitVelikostObrazovky(std::function<QSize()> velikost)
{
    m_velikostObrazovky = std::move(velikost);
}

void TForm3::nastavitHodiny(std::function<QDateTime()> hodiny)
{
    m_hodiny = std::move(hodiny);
}

void TForm3::ukazat(const QDateTime &odjezd, quint32 barva)
{
    if (isVisible()) {
        raise();
        return;
    }
    if (m_hodiny() >= odjezd)
        return;
    FormShow(odjezd, barva);
    // The native window first, so that its first exposure is seen.
    winId();
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
    m_ceka = true;
    show();
    raise();
    activateWindow();
}

void TForm3::FormShow(const QDateTime &odjezd, quint32 barva)
{
    // The five seconds start once the window is on screen (naObrazovce), not here: a busy
    // window manager may map it seconds later, and the message would be gone before seen.
    Timer1->stop();
    m_odjezd = odjezd;
    m_doOdjezdu->start(int(qBound(qint64(0), m_hodiny().msecsTo(odjezd), qint64(24) * 3600 * 1000)));

    for (QLabel *label : {Label1, Label2}) {
        QPalette paleta = label->palette();
        paleta.setColor(QPalette::WindowText, barvaZTColor(barva));
        label->setPalette(paleta);
    }
    rozvrhnout();
    repaint();
}

// The second line for the minutes left now, and both lines laid out for it.
void TForm3::rozvrhnout()
{
    Label2->setText(textRadkuUpozorneni(celeMinuty(m_hodiny(), m_odjezd)));

    const QSize obrazovka = m_velikostObrazovky().expandedTo(QSize(0, 0));
    const int sirka = obrazovka.width();
    const int vyska = obrazovka.height();
    if (const QScreen *obrazovka = obrazovkaUpozorneni())
        move(obrazovka->availableGeometry().topLeft());
    resize(sirka, vyska);

    // The design's 231 px, or less where the screen cannot hold the two lines at that size.
    const int velikost = velikostPismaProObrazovku(obrazovka);
    const QFont pismo = pismoUpozorneni(velikost);
    Label1->setFont(pismo);
    Label2->setFont(pismo);
    const int vyskaRadku = QFontMetrics(pismo).height();
    const int odstup = odstupProVelikost(velikost);

    const int r = stredObrazovky(vyska);
    Label1->setGeometry(0, r - odstup, sirka, vyskaRadku);
    Label2->setGeometry(0, r, sirka, vyskaRadku);
}

bool TForm3::eventFilter(QObject *objekt, QEvent *udalost)
{
    if (m_ceka && udalost->type() == QEvent::Expose && objekt == windowHandle() && windowHandle()->isExposed())
        zobrazeno();
    return QWidget::eventFilter(objekt, udalost);
}

void TForm3::zobrazeno()
{
    m_ceka = false;
    if (m_hodiny() >= m_odjezd) {
        // Mapped only after the train left: nothing to tell any more.
        QTimer::singleShot(0, this, &TForm3::poOdjezdu);
        return;
    }
    rozvrhnout();
    Timer1->start();
    emit naObrazovce(Label2->text());
}

void TForm3::poOdjezdu()
{
    // A window still waiting for the window manager, or one mapped too late, goes unseen;
    // one on screen keeps its five seconds.
    if (Timer1->isActive())
        return;
    m_ceka = false;
    m_doOdjezdu->stop();
    hide();
}

void TForm3::Timer1Timer()
{
    m_doOdjezdu->stop();
    hide();
    if (m_hlavniOkno) {
        m_hlavniOkno->show();
        m_hlavniOkno->raise();
        // Wayland lets no program raise its window: it asks to be activated, and where the
        // desktop refuses, the window is marked as wanting attention.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            m_hlavniOkno->activateWindow();
            QApplication::alert(m_hlavniOkno);
        }
    }
    Timer1->stop();
}

QScreen *TForm3::obrazovkaUpozorneni() const
{
    // The screen the user has the program on; the panels there stay visible and uncovered.
    if (m_hlavniOkno && m_hlavniOkno->screen())
        return m_hlavniOkno->screen();
    return QGuiApplication::primaryScreen();
}

int TForm3::velikostPismaProObrazovku(QSize obrazovka) const
{
    const int r = stredObrazovky(obrazovka.height());
    for (int velikost = vyskaPisma; velikost > 1; --velikost) {
        const QFontMetrics metriky(pismoUpozorneni(velikost));
        const int odstup = odstupProVelikost(velikost);
        const bool vejdeSe = metriky.horizontalAdvance(Label1->text()) <= obrazovka.width() &&
                             metriky.horizontalAdvance(Label2->text()) <= obrazovka.width() && r - odstup >= 0 &&
                             r + metriky.height() <= obrazovka.height();
        if (vejdeSe)
            return velikost;
    }
    return 1;
}
