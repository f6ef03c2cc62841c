// Linux passes the bytes as typed: decoded as file names are.
#include "Argument.h"

#include <QFile>

QString argument(char **argv, int index)
{
    return QFile::decodeName(argv[index]);
}
