// File names on Linux: letter case tells them apart, and any character but "/" and NUL goes.
#include "SkladSystemu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace SkladSystemu {

Qt::CaseSensitivity velikostPismen()
{
    return Qt::CaseSensitive;
}

std::optional<QString> chybaJmena(const QString &)
{
    return std::nullopt;
}

bool doKose(const QString &cesta)
{
    // The bin lies in the desktop's data folder. Where that folder is no folder we can write
    // to, Qt 6.4 moves the file into "files" under the current directory instead of failing.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data) || !QFileInfo(data).isWritable())
        return false;
    return QFile::moveToTrash(cesta);
}

} // namespace SkladSystemu
