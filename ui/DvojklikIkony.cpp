// Double clicks on the tray icon.
#include "DvojklikIkony.h"

#include <QApplication>

bool DvojklikIkony::dvojklik(QSystemTrayIcon::ActivationReason duvod)
{
    if (duvod == QSystemTrayIcon::DoubleClick) {
        m_prostredni.invalidate();
        return true;
    }
    if (duvod != QSystemTrayIcon::MiddleClick) {
        m_prostredni.invalidate();
        return false;
    }
    if (m_prostredni.isValid() && m_prostredni.elapsed() <= QApplication::doubleClickInterval()) {
        m_prostredni.invalidate();
        return true;
    }
    m_prostredni.start();
    return false;
}
