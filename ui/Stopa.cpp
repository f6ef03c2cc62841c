/*
 * Prints each start-up trace point to standard error with the milliseconds since the first one,
 * but only while PENDLOVKA_TRACE is set.
 */
#include "Stopa.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

namespace Stopa {

void bod(const char *nazev)
{
    // The environment is read once, on the first call, so setting the variable later changes
    // nothing.
    static const bool zapnuto = qEnvironmentVariableIsSet("PENDLOVKA_TRACE");
    if (!zapnuto)
        return;
    static QElapsedTimer cas;
    // The clock starts at the first traced point, so that point always prints 0.00 ms.
    if (!cas.isValid())
        cas.start();
    std::fprintf(stderr, "pendlovka: %7.2f ms %s\n", double(cas.nsecsElapsed()) / 1e6, nazev);
}

} // namespace Stopa
