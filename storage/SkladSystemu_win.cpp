// File names on Windows: letter case does not tell them apart, and some characters and the
// device names are refused.
#include "SkladSystemu.h"

#include <QFile>
#include <QRegularExpression>

namespace SkladSystemu {

Qt::CaseSensitivity velikostPismen()
{
    return Qt::CaseInsensitive;
}

std::optional<QString> chybaJmena(const QString &nazev)
{
    // Windows refuses these characters in file names, and a ":" would write the timetable into
    // a hidden stream of another file.
    static const QString zakazane = QStringLiteral("\\:*?\"<>|");
    for (const QChar znak : nazev) {
        if (zakazane.contains(znak))
            return QStringLiteral("Název nesmí obsahovat znaky \\ : * ? \" < > |.");
    }
    // Device names, which Windows takes for the device whatever extension follows.
    static const QRegularExpression zarizeni(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (zarizeni.match(nazev).hasMatch())
        return QStringLiteral("Název %1 patří zařízení systému.").arg(nazev);
    return std::nullopt;
}

bool doKose(const QString &cesta)
{
    // The Recycle Bin of the file's drive; a drive without one (a network share) says no.
    return QFile::moveToTrash(cesta);
}

} // namespace SkladSystemu
