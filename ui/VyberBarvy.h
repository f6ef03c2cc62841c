// The system's own colour chooser: Windows' "Barvy" there, Qt's dialog elsewhere.
#pragma once

#include <QColor>

#include <optional>

class QWidget;

// The colour the user chose, starting from `puvodni`; none when the dialog was cancelled.
std::optional<QColor> vyberBarvy(QWidget *vlastnik, const QColor &puvodni);
