// File names on Linux: letter case tells them apart, and any character but "/" and NUL goes.
#include "SkladSystemu.h"

namespace SkladSystemu {

Qt::CaseSensitivity velikostPismen()
{
    return Qt::CaseSensitive;
}

std::optional<QString> chybaJmena(const QString &)
{
    return std::nullopt;
}

} // namespace SkladSystemu
