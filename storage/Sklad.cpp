// The timetables in the program's folder: listing, paths, deletion and the names the save-as
// dialog accepts. Loading and saving the workbooks themselves is the workbook codec's job.
#include "Sklad.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

const QString kPripona = QStringLiteral(".xls");

// Most file systems limit one file name to 255 bytes (ext4, in UTF-8) or 255 UTF-16 units
// (NTFS); a UTF-8 count never undercounts the UTF-16 one, so it guards both.
constexpr qsizetype kNejdelsiJmenoSouboru = 255;

} // namespace

namespace Sklad {

QStringList seznam(const QString &slozka)
{
    // Hidden files and anything but plain files (folders, devices, pipes) stay out of the
    // list. Only the exact lower-case ".xls" counts: on a file system that tells letter case
    // apart, an entry "x" of "x.XLS" would load and save "x.xls", another file.
    QDir dir(slozka);
    QStringList soubory =
        dir.entryList({QStringLiteral("*") + kPripona}, QDir::Files | QDir::CaseSensitive, QDir::NoSort);
    soubory.removeIf([](const QString &soubor) { return !soubor.endsWith(kPripona, Qt::CaseSensitive); });

    // The order of the file names, letter case ignored; names that differ in case only keep
    // a fixed order between them.
    std::sort(soubory.begin(), soubory.end(), [](const QString &a, const QString &b) {
        const int bezVelikosti = QString::compare(a, b, Qt::CaseInsensitive);
        return bezVelikosti != 0 ? bezVelikosti < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });

    QStringList nazvy;
    nazvy.reserve(soubory.size());
    for (const QString &soubor : soubory)
        nazvy.append(soubor.chopped(kPripona.size()));
    return nazvy;
}

QString cesta(const QString &slozka, const QString &nazev)
{
    return slozka + nazev + kPripona;
}

void smazat(const QString &slozka, const QString &nazev)
{
    QFile::remove(cesta(slozka, nazev));
}

std::optional<QString> chybaNazvu(const QString &nazev)
{
    if (nazev.isEmpty())
        return QStringLiteral("Zadej název jízdního řádu.");

    // Separators would lead out of the program's folder; the rest are characters that
    // Windows refuses in file names, so a timetable stays portable between systems.
    static const QString zakazane = QStringLiteral("/\\:*?\"<>|");
    for (const QChar znak : nazev) {
        if (zakazane.contains(znak))
            return QStringLiteral("Název nesmí obsahovat znaky / \\ : * ? \" < > |.");
    }
    for (const QChar znak : nazev) {
        if (znak.unicode() < 0x20)
            return QStringLiteral("Název nesmí obsahovat řídicí znaky.");
    }

    // ".." names the folder above wherever it stands in a path; no timetable name needs it.
    if (nazev.contains(QLatin1String("..")))
        return QStringLiteral("Název nesmí obsahovat dvě tečky za sebou.");
    // A leading dot makes a hidden file, which the list would never show; it also covers ".".
    if (nazev.startsWith(QLatin1Char('.')))
        return QStringLiteral("Název nesmí začínat tečkou.");
    // Windows drops a trailing space or dot from a file name, so the file would get another name.
    if (nazev.endsWith(QLatin1Char(' ')) || nazev.endsWith(QLatin1Char('.')))
        return QStringLiteral("Název nesmí končit mezerou ani tečkou.");

    if ((nazev + kPripona).toUtf8().size() > kNejdelsiJmenoSouboru)
        return QStringLiteral("Název je příliš dlouhý.");

    return std::nullopt;
}

} // namespace Sklad
