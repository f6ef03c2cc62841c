// Double clicks on the tray icon.
#include "DvojklikIkony.h"

#include <QApplication>
#include <QMouseEvent>

DvojklikIkony::DvojklikIkony(QSystemTrayIcon *ikona) : QObject(ikona)
{
    connect(ikona, &QSystemTrayIcon::activated, this, &DvojklikIkony::aktivace);
    QCoreApplication::instance()->installEventFilter(this);
}

void DvojklikIkony::aktivace(QSystemTrayIcon::ActivationReason duvod)
{
    if (duvod == QSystemTrayIcon::DoubleClick) {
        m_prostredni.invalidate();
        emit dvojklik();
    } else if (duvod != QSystemTrayIcon::MiddleClick) {
        m_prostredni.invalidate();
    } else if (m_prostredni.isValid() && m_prostredni.elapsed() <= QApplication::doubleClickInterval()) {
        m_prostredni.invalidate();
        emit dvojklik();
    } else {
        m_prostredni.start();
    }
}

bool DvojklikIkony::eventFilter(QObject *objekt, QEvent *event)
{
    // The icon window of the X11 tray, a widget of Qt's own that reports the middle button's
    // first click and drops its second one.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && objekt->inherits("QSystemTrayIconSys")) {
        m_prostredni.invalidate();
        emit dvojklik();
    }
    return QObject::eventFilter(objekt, event);
}
