// Windows ends a session through WM_QUERYENDSESSION and WM_ENDSESSION, which Qt turns into
// commitDataRequest and aboutToQuit itself.
#include "KonecSignalem.h"

void zachytitKonecSignalem() {}
