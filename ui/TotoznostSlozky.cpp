// A folder is known by its canonical path: links resolved, and file names keep letter case
// apart.
#include "TotoznostSlozky.h"

#include <QFileInfo>

QString totoznostSlozky(const QString &slozka)
{
    const QFileInfo info(slozka);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}
