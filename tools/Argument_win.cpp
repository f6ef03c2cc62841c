// The wide command line, split by the system's own rules (as the C runtime splits argv).
#include "Argument.h"

#include <windows.h>

#include <shellapi.h>

QString argument(char **argv, int index)
{
    int pocet = 0;
    LPWSTR *argumenty = CommandLineToArgvW(GetCommandLineW(), &pocet);
    if (!argumenty)
        return QString::fromLocal8Bit(argv[index]);
    const QString vysledek =
        index < pocet ? QString::fromWCharArray(argumenty[index]) : QString::fromLocal8Bit(argv[index]);
    LocalFree(argumenty);
    return vysledek;
}
