// A command-line argument as the user typed it. On Windows argv holds each argument in the
// ANSI code page, where a letter outside it becomes another ("→" becomes "?" or "›"); the
// wide command line keeps it.
#pragma once

#include <QString>

// The argument at `index` of the program's command line; argv is main's.
QString argument(char **argv, int index);
