// The colour chooser on Windows: the system's "Barvy" (ChooseColorW), in the user's language,
// with the custom colours the user mixed kept for the rest of the run.
#include "VyberBarvy.h"

#include <QWidget>

#include <windows.h>

#include <commdlg.h>

std::optional<QColor> vyberBarvy(QWidget *vlastnik, const QColor &puvodni)
{
    static COLORREF vlastni[16] = {};
    CHOOSECOLORW volba = {};
    volba.lStructSize = sizeof volba;
    // Modal to the window that asked, as Qt's own dialogs are.
    volba.hwndOwner = vlastnik ? reinterpret_cast<HWND>(vlastnik->window()->winId()) : nullptr;
    volba.rgbResult = RGB(puvodni.red(), puvodni.green(), puvodni.blue());
    volba.lpCustColors = vlastni;
    volba.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!ChooseColorW(&volba))
        return std::nullopt;
    return QColor(GetRValue(volba.rgbResult), GetGValue(volba.rgbResult), GetBValue(volba.rgbResult));
}
