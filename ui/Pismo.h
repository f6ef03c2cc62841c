// The face the windows are laid out for: Tahoma, or where the system lacks it an Arial-metric
// face, narrowed just enough that the tightest caption keeps to its place.
#pragma once

#include <QFont>

namespace Pismo {

// Tahoma, or its stand-in, `pixely` pixels high.
QFont tahoma(int pixely, bool tucne = false);

} // namespace Pismo
