// A start-up trace for finding where the time goes: with PENDLOVKA_TRACE set in the
// environment, each point prints the milliseconds since the first one to standard error.
#pragma once

namespace Stopa {

void bod(const char *nazev);

} // namespace Stopa
