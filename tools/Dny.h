// pendlovka-xls days: the days a column-C text gives, and the text for a list of days.
#pragma once

#include <QString>

// Bad usage or bad input: the caller gets the reason and the usage text, exit code 2.
struct ChybaPouziti {
    QString duvod;
};

// argv[2...] of "pendlovka-xls days"; the exit code.
int prikazDny(int argc, char **argv);
