// The departure alert's actions in their order: the sound (or the system's beep where it
// cannot play), the main window restored from the tray or from its minimised state, the
// flash, then the full-screen window or the tray balloon.
#include "Budik.h"

#include "Moduly.h"
#include "OznameniPlochy.h"
#include "Prehravac.h"
#include "Upozorneni.h"
#include "Upozorneni_f.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

const QString Budik::jmenoZvuku = QStringLiteral("Budík.wav");
const QString Budik::vestavenyZvuk = QStringLiteral(":/Budik.wav");

Budik::Budik(QWidget *hlavniOkno, TForm3 *form3, QSystemTrayIcon *tray, QStringList slozkyZvuku, QObject *parent)
    : QObject(parent), m_hlavniOkno(hlavniOkno), m_form3(form3), m_tray(tray), m_bublinaUkazeSe([] {
          return QSystemTrayIcon::isSystemTrayAvailable() &&
                 !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
      }),
      m_slozkyZvuku(std::move(slozkyZvuku)), m_hodiny([] { return QDateTime::currentDateTime(); })
{
}

void Budik::nastavitHodiny(std::function<QDateTime()> hodiny)
{
    m_hodiny = std::move(hodiny);
    if (m_form3)
        m_form3->nastavitHodiny(m_hodiny);
}

Budik::Cesta Budik::cestaBezCeleObrazovky() const
{
    if (m_bublinaUkazeSe())
        return Cesta::Bublina;
    if (m_oznameni && m_oznameni->dostupne())
        return Cesta::Oznameni;
    return Cesta::CelaObrazovka;
}

void Budik::spustit_upozorneni(bool zvuk, bool celaObrazovka, const QDateTime &odjezd, quint32 barva)
{
    if (zvuk)
        prehratZvuk();

    obnovitHlavniOkno();

    if (m_hlavniOkno)
        QApplication::alert(m_hlavniOkno);
    emit krok(Krok::Bliknuti, QString());

    const Cesta cesta = celaObrazovka ? Cesta::CelaObrazovka : cestaBezCeleObrazovky();
    if (cesta == Cesta::CelaObrazovka) {
        dopreduAplikaci();
        if (m_form3)
            m_form3->ukazat(odjezd, barva);
        emit krok(Krok::CelaObrazovka, QString());
    } else if (cesta == Cesta::Oznameni) {
        // The sound and the window may have taken their time: the minutes left now.
        const QString text = textBubliny(celeMinuty(m_hodiny(), odjezd));
        m_oznameni->ukazat(text);
        emit krok(Krok::Oznameni, text);
    } else {
        const QString text = textBubliny(celeMinuty(m_hodiny(), odjezd));
        if (m_tray)
            m_tray->showMessage(QString(), text, QSystemTrayIcon::NoIcon, 10000);
        emit krok(Krok::Bublina, text);
    }
}

QString Budik::najitZvuk() const
{
    // The bare name is looked for where the system would look for it first: the current directory.
    const QFileInfo vAktualni(QDir::current(), jmenoZvuku);
    if (vAktualni.isFile())
        return vAktualni.absoluteFilePath();
    for (const QString &slozka : m_slozkyZvuku) {
        const QFileInfo soubor(QDir(slozka), jmenoZvuku);
        if (!slozka.isEmpty() && soubor.isFile())
            return soubor.absoluteFilePath();
    }
    // The user's own sound wins; without one the alarm the program carries plays.
    if (QFileInfo::exists(vestavenyZvuk))
        return vestavenyZvuk;
    return QString();
}

void Budik::pripravitZvuk()
{
    if (m_prehravacHledan)
        return;
    m_prehravacHledan = true;
    m_prehravac = qobject_cast<Prehravac *>(Moduly::nacist(QStringLiteral(PENDLOVKA_MODUL_ZVUKU), Moduly::slozky()));
    if (m_prehravac)
        m_prehravac->priChybe([this](const QString &duvod) { pipnout(duvod); });
}

void Budik::prehratZvuk()
{
    const QString soubor = najitZvuk();
    if (soubor.isEmpty()) {
        pipnout(QStringLiteral("no ") + jmenoZvuku);
        return;
    }
    pripravitZvuk();
    if (!m_prehravac) {
        pipnout(QStringLiteral("no sound module"));
        return;
    }
    const QString duvod = m_prehravac->prehrat(soubor);
    if (!duvod.isEmpty()) {
        pipnout(duvod);
        return;
    }
    emit krok(Krok::Zvuk, soubor);
}

void Budik::pipnout(const QString &duvod)
{
    QApplication::beep();
    emit krok(Krok::Pipnuti, duvod);
}

void Budik::obnovitHlavniOkno()
{
    if (!m_hlavniOkno)
        return;
    // A window in the tray is hidden and minimised; it comes back in normal state. The main
    // window runs its show handling at its first showing only, so a plain show() is safe.
    if (!m_hlavniOkno->isVisible() || m_hlavniOkno->isMinimized()) {
        m_hlavniOkno->setWindowState(m_hlavniOkno->windowState() & ~Qt::WindowMinimized);
        m_hlavniOkno->show();
    }
    emit krok(Krok::Obnoveni, QString());
}

void Budik::dopreduAplikaci()
{
    // The window last active over the main window: the save-as dialog while it is open. It
    // keeps the main window disabled without a modal loop, so it is found as the window kept
    // above the main one; one the window manager minimised comes back, or the disabled main
    // window would be all there is.
    QWidget *okno = QApplication::activeModalWidget();
    if (!okno || !okno->isVisible())
        okno = dialogNadHlavnimOknem();
    if (!okno)
        okno = m_hlavniOkno;
    if (okno && okno->isVisible() && okno->isEnabled()) {
        okno->setWindowState(okno->windowState() & ~Qt::WindowMinimized);
        okno->raise();
        okno->activateWindow();
    }
}

QWidget *Budik::dialogNadHlavnimOknem() const
{
    if (!m_hlavniOkno || !m_hlavniOkno->windowHandle())
        return nullptr;
    for (QWidget *okno : QApplication::topLevelWidgets()) {
        if (okno != m_hlavniOkno && okno != m_form3 && okno->isVisible() && okno->windowHandle() &&
            okno->windowHandle()->transientParent() == m_hlavniOkno->windowHandle())
            return okno;
    }
    return nullptr;
}
