// A desktop notification with the alert's text, for where no balloon at a tray icon can show
// it: no notification area, or a desktop that shows no window it was not asked for (Wayland).
// On Linux the freedesktop notification service on the session bus; on Windows the tray
// balloon, which Windows itself shows as a notification.
#pragma once

#include <QObject>
#include <QString>

class QSystemTrayIcon;

class OznameniPlochy : public QObject {
    Q_OBJECT
public:
    explicit OznameniPlochy(QObject *parent = nullptr);
    ~OznameniPlochy() override;

    // Whether a notification reaches the desktop now (the service runs, or the bus starts it).
    bool dostupne();
    // The notification: the program's name and icon, the text, and the action "Otevřít". A
    // later one replaces the one still shown.
    void ukazat(const QString &text);
    // The tray icon, where the notification goes through it (Windows).
    void nastavitIkonu(QSystemTrayIcon *tray) { m_tray = tray; }

signals:
    // The user chose "Otevřít" (or clicked the notification). token: what the desktop handed
    // over to bring a window forward with (xdg-activation), empty when it gave none.
    void otevrit(const QString &token);

private:
    QSystemTrayIcon *m_tray = nullptr;
    class Sluzba;
    Sluzba *m_sluzba = nullptr; // the platform's side, made at the first use
};
