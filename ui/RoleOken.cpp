// The accessible roles of the program's windows.
#include "RoleOken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt asks this factory for each object's accessible interface, passing its class name; returning
// null leaves the object to Qt's other factories and its default interface.
QAccessibleInterface *okno(const QString &trida, QObject *objekt)
{
    auto *w = qobject_cast<QWidget *>(objekt);
    if (!w || !w->isWindow())
        return nullptr;
    if (trida == QLatin1String("TForm1"))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (trida == QLatin1String("TForm2") || trida == QLatin1String("TForm3"))
        return new QAccessibleWidget(w, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void RoleOken::nainstalovat()
{
    // Installing before any window is shown means that the first query about a window already
    // reaches this factory.
    QAccessible::installFactory(okno);
}
