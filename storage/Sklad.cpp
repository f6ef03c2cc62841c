// The timetables in the program's folder: listing, paths, deletion and the names the save-as
// dialog accepts. Loading and saving the workbooks themselves is the workbook codec's job.
#include "Sklad.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#ifdef Q_OS_WIN
#include <QRegularExpression>
#endif

namespace {

const QString kPripona = QStringLiteral(".xls");

// The longest file name of the usual file systems: 255 bytes of UTF-8 (ext4, APFS and most
// others) or 255 UTF-16 units (NTFS).
constexpr qsizetype kNejdelsiJmenoSouboru = 255;

} // namespace

namespace Sklad {

QStringList seznam(const QString &slozka)
{
    // Hidden files and anything but plain files (folders, devices, pipes) stay out of the
    // list. Only the exact lower-case ".xls" counts: on a file system that tells letter case
    // apart, an entry "x" of "x.XLS" would load and save "x.xls", another file. The suffix is
    // compared here rather than by a name filter, which QDir would turn into a regular
    // expression compiled at every listing.
    QDir dir(slozka);
    QStringList soubory = dir.entryList(QDir::Files, QDir::NoSort);
    soubory.removeIf([](const QString &soubor) { return !soubor.endsWith(kPripona, Qt::CaseSensitive); });

    // The Czech alphabetical order of the file names, letter case ignored (Č after C, Ch after
    // H, Ř after R); names that differ in case only keep a fixed order between them.
    QCollator cesky(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    cesky.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(soubory.begin(), soubory.end(), [&cesky](const QString &a, const QString &b) {
        const int poradi = cesky.compare(a, b);
        return poradi != 0 ? poradi < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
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
    // Blanks alone would be an entry in the list that shows nothing.
    if (nazev.trimmed().isEmpty())
        return QStringLiteral("Zadej název jízdního řádu.");

    // A separator would lead out of the program's folder.
    if (nazev.contains(u'/') || nazev.contains(QDir::separator()))
        return QStringLiteral("Název nesmí obsahovat znak %1.").arg(nazev.contains(u'/') ? u'/' : QDir::separator());
    for (const QChar znak : nazev) {
        if (znak.category() == QChar::Other_Control)
            return QStringLiteral("Název nesmí obsahovat řídicí znaky.");
    }
    // A leading dot makes a hidden file, which the list would never show; it also covers "."
    // and "..", which name folders.
    if (nazev.startsWith(u'.'))
        return QStringLiteral("Název nesmí začínat tečkou.");

#ifdef Q_OS_WIN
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
    const qsizetype delkaJmena = (nazev + kPripona).size(); // NTFS counts UTF-16 units
#else
    const qsizetype delkaJmena = (nazev + kPripona).toUtf8().size(); // ext4 and the like count bytes
#endif
    if (delkaJmena > kNejdelsiJmenoSouboru)
        return QStringLiteral("Název je příliš dlouhý.");

    return std::nullopt;
}

} // namespace Sklad
