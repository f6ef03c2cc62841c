// Tells a double click on the tray icon from what the tray reports. Qt reports a double click
// of the left button as one; of the middle button it reports two single clicks, which count
// as a double click when the second comes within the desktop's double-click interval.
#pragma once

#include <QElapsedTimer>
#include <QSystemTrayIcon>

class DvojklikIkony {
public:
    // One activation of the icon; true when it completes a double click.
    bool dvojklik(QSystemTrayIcon::ActivationReason duvod);

private:
    QElapsedTimer m_prostredni; // since the last middle click that did not complete a double click
};
