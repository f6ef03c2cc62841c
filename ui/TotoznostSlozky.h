// What tells one folder from another whichever path leads to it: the single-instance socket's
// name comes from it, so that every start on the same program folder meets the first one.
#pragma once

#include <QString>

// The same text for every path of one existing folder, another for another folder. For a
// folder that does not exist, its absolute path.
QString totoznostSlozky(const QString &slozka);
