// The departure alert's actions in their order: the sound (or the system's beep where it
// cannot play), the main window restored from the tray or from its minimised state, the
// flash, then the full-screen window or the tray balloon.
#include "Budik.h"

#include "Upozorneni.h"
#include "Upozorneni_f.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

const QString Budik::jmenoZvuku = QStringLiteral("Budík.wav");

Budik::Budik(QWidget *hlavniOkno, TForm3 *form3, QSystemTrayIcon *tray, QStringList slozkyZvuku, QObject *parent)
    : QObject(parent), m_hlavniOkno(hlavniOkno), m_form3(form3), m_tray(tray), m_slozkyZvuku(std::move(slozkyZvuku))
{
}

void Budik::spustit_upozorneni(bool zvuk, bool celaObrazovka, int predstih, quint32 barva)
{
    if (zvuk)
        prehratZvuk();

    obnovitHlavniOkno();

    if (m_hlavniOkno)
        QApplication::alert(m_hlavniOkno);
    emit krok(Krok::Bliknuti, QString());

    if (celaObrazovka) {
        dopreduAplikaci();
        if (m_form3)
            m_form3->ukazat(predstih, barva);
        emit krok(Krok::CelaObrazovka, QString());
    } else {
        const QString text = textBubliny(predstih);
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
    return QString();
}

void Budik::prehratZvuk()
{
    const QString soubor = najitZvuk();
    if (soubor.isEmpty()) {
        pipnout(QStringLiteral("no ") + jmenoZvuku);
        return;
    }
    // Without an output device QSoundEffect stays silent without saying so.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        pipnout(QStringLiteral("no audio output"));
        return;
    }
    if (!m_efekt) {
        m_efekt = new QSoundEffect(this);
        // Loading is asynchronous: a file that turns out unplayable beeps when that is known.
        connect(m_efekt, &QSoundEffect::statusChanged, this, [this] {
            if (!m_cekaNaZvuk)
                return;
            if (m_efekt->status() == QSoundEffect::Error) {
                m_cekaNaZvuk = false;
                pipnout(QStringLiteral("cannot play ") + m_efekt->source().toLocalFile());
            } else if (m_efekt->status() == QSoundEffect::Ready) {
                m_cekaNaZvuk = false;
            }
        });
    }
    const QUrl adresa = QUrl::fromLocalFile(soubor);
    if (m_efekt->source() != adresa)
        m_efekt->setSource(adresa);
    if (m_efekt->status() == QSoundEffect::Error) {
        pipnout(QStringLiteral("cannot play ") + soubor);
        return;
    }
    m_cekaNaZvuk = m_efekt->status() != QSoundEffect::Ready;
    m_efekt->play();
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
    // The window last active over the main window: the save-as dialog while it is open.
    QWidget *okno = QApplication::activeModalWidget();
    if (!okno || !okno->isVisible())
        okno = m_hlavniOkno;
    if (okno && okno->isVisible() && okno->isEnabled()) {
        okno->raise();
        okno->activateWindow();
    }
}
