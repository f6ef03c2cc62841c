// The end of the session as Linux gives it without a session manager: logind, systemd or the
// desktop send SIGTERM (SIGHUP when the terminal goes), which would end the program at once
// with nothing written. Here such a signal quits the event loop as a normal end does, so the
// settings are written (QCoreApplication::aboutToQuit). Windows ends a session through window
// messages, which Qt turns into the same signal itself: nothing is done there.
#pragma once

// Once, after the application is made.
void zachytitKonecSignalem();
