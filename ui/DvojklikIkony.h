// Tells a double click on the tray icon, of the left or the middle button. Qt reports a left double click as one. Of
// the middle button, a tray host that speaks D-Bus reports each click, and two within the desktop's double-click
// interval count as a double click; the X11 tray's own icon window gets the double click as a mouse event, which Qt
// passes on to no one, so it is taken from the application's events.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSystemTrayIcon>

class DvojklikIkony : public QObject {
    Q_OBJECT
public:
    explicit DvojklikIkony(QSystemTrayIcon *ikona);

    // One activation of the icon as the tray reports it.
    void aktivace(QSystemTrayIcon::ActivationReason duvod);

signals:
    void dvojklik();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QElapsedTimer m_prostredni; // since the last middle click that did not complete a double click
};
