// The colour chooser where the desktop has none of its own for Qt to call: Qt's dialog.
#include "VyberBarvy.h"

#include <QColorDialog>

std::optional<QColor> vyberBarvy(QWidget *vlastnik, const QColor &puvodni)
{
    const QColor barva = QColorDialog::getColor(puvodni, vlastnik);
    if (!barva.isValid())
        return std::nullopt;
    return barva;
}
