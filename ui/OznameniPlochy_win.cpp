// Windows: the tray balloon, which Windows shows as a notification of its own (in the action
// centre too); a click on it is the tray's message clicked.
#include "OznameniPlochy.h"

#include <QSystemTrayIcon>

class OznameniPlochy::Sluzba {};

OznameniPlochy::OznameniPlochy(QObject *parent) : QObject(parent) {}

OznameniPlochy::~OznameniPlochy()
{
    delete m_sluzba;
}

bool OznameniPlochy::dostupne()
{
    return m_tray && QSystemTrayIcon::isSystemTrayAvailable();
}

void OznameniPlochy::ukazat(const QString &text)
{
    if (!m_tray)
        return;
    if (!m_sluzba) {
        m_sluzba = new Sluzba;
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, [this] { emit otevrit(QString()); });
    }
    m_tray->showMessage(QString(), text, QSystemTrayIcon::NoIcon, 10000);
}
