// What the program's windows are to a screen reader: the main window a frame, the save-as
// dialog and the full-screen alert dialogs. Qt exposes a plain top-level widget as a filler,
// which screen readers pass over.
#pragma once

namespace RoleOken {

// Once, after the application object is made and before the windows are shown.
void nainstalovat();

} // namespace RoleOken
