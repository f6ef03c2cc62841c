// The timetables in the program's folder: listing, paths, deletion and the names the save-as
// dialog accepts. Loading and saving the workbooks themselves is the workbook codec's job.
#include "Sklad.h"

#include "Chyba.h"
#include "SkladSystemu.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {

const QString kPripona = QStringLiteral(".xls");

// A save writes the new workbook into "<name>.xls." plus six random letters beside the old one
// and renames it over the old one at the end (QSaveFile).
constexpr qsizetype kZnakuDocasneho = 6;
// A save takes well under a second; a temporary file this old has no save behind it.
constexpr qint64 kStariZbytku = 60;

bool jmenoDocasneho(const QString &soubor)
{
    const qsizetype tecka = soubor.size() - kZnakuDocasneho - 1;
    if (tecka <= 0 || soubor.at(tecka) != u'.' || !soubor.first(tecka).endsWith(kPripona, Qt::CaseSensitive))
        return false;
    for (const QChar znak : soubor.sliced(tecka + 1)) {
        if (!((znak >= u'a' && znak <= u'z') || (znak >= u'A' && znak <= u'Z')))
            return false;
    }
    return true;
}

// What a save leaves behind holds the start of a workbook (an OLE2 compound file), or nothing
// when it was stopped before it wrote: a user's file that only looks like it does not.
bool obsahDocasneho(const QString &cesta)
{
    static const QByteArray kPodpisCfb = QByteArray::fromHex("d0cf11e0a1b11ae1");
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zacatek = soubor.read(kPodpisCfb.size());
    return zacatek.isEmpty() || kPodpisCfb.startsWith(zacatek);
}

// The longest file name of the usual file systems: 255 bytes of UTF-8 (ext4, APFS and most
// others) or 255 UTF-16 units (NTFS). A name never has fewer bytes of UTF-8 than units of
// UTF-16, so a name counted in bytes fits both: a program folder on Windows may lie on a
// share of a Linux server (or the program run under Wine), where NTFS's count is not enough.
constexpr qsizetype kNejdelsiJmenoSouboru = 255;

} // namespace

namespace Sklad {

QStringList seznam(const QString &slozka)
{
    // Hidden files and anything but plain files (folders, devices, pipes) stay out of the
    // list. Where letter case tells file names apart only the exact lower-case ".xls" counts:
    // an entry "x" of "x.XLS" would load and save "x.xls", another file. Where it does not,
    // "PRAHA.XLS" (a name from a FAT drive, say) is the timetable "PRAHA". The suffix is
    // compared here rather than by a name filter, which QDir would turn into a regular
    // expression compiled at every listing.
    QDir dir(slozka);
    QStringList soubory = dir.entryList(QDir::Files, QDir::NoSort);
    const Qt::CaseSensitivity pismena = velikostPismen();
    soubory.removeIf([pismena](const QString &soubor) { return !soubor.endsWith(kPripona, pismena); });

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

Qt::CaseSensitivity velikostPismen()
{
    return SkladSystemu::velikostPismen();
}

QString cesta(const QString &slozka, const QString &nazev)
{
    return slozka + nazev + kPripona;
}

void smazat(const QString &slozka, const QString &nazev)
{
    QFile::remove(cesta(slozka, nazev));
}

namespace {

// Why the file of `nazev` could not be removed, as far as the file system tells.
Chyba nelzeSmazat(const QString &slozka, const QString &nazev)
{
    const QFileInfo soubor(cesta(slozka, nazev));
    QString duvod;
    if (!soubor.exists())
        duvod = QStringLiteral("soubor již neexistuje.");
    else if (!QFileInfo(soubor.absolutePath()).isWritable())
        duvod = QStringLiteral("do složky %1 nelze zapisovat (chybí oprávnění).")
                    .arg(QDir::toNativeSeparators(soubor.absolutePath()));
    else if (!soubor.isWritable())
        duvod = QStringLiteral("soubor je jen pro čtení.");
    else
        duvod = QStringLiteral("soubor je otevřen jiným programem nebo k němu chybí oprávnění.");
    return Chyba(QStringLiteral("Jízdní řád „%1“ nelze smazat: %2").arg(nazev, duvod));
}

} // namespace

bool doKose(const QString &slozka, const QString &nazev)
{
    const QString soubor = cesta(slozka, nazev);
    if (SkladSystemu::doKose(soubor))
        return true;
    // Without a right to remove the file no bin helps, and asking to delete it for good
    // would only fail the same way.
    const QFileInfo info(soubor);
    if (!info.exists() || !QFileInfo(info.absolutePath()).isWritable())
        throw nelzeSmazat(slozka, nazev);
    return false;
}

void smazatNatrvalo(const QString &slozka, const QString &nazev)
{
    if (!QFile::remove(cesta(slozka, nazev)))
        throw nelzeSmazat(slozka, nazev);
}

void uklidit(const QString &slozka)
{
    const QDir dir(slozka);
    const QDateTime hranice = QDateTime::currentDateTimeUtc().addSecs(-kStariZbytku);
    // Hidden files are no save's; symbolic links point at files that are not ours to remove.
    for (const QFileInfo &soubor : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
        if (jmenoDocasneho(soubor.fileName()) && soubor.lastModified() < hranice && obsahDocasneho(soubor.filePath()))
            QFile::remove(soubor.filePath());
    }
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
    // "A - B " would stand in the list beside "A - B" looking the same.
    if (nazev.back().isSpace())
        return QStringLiteral("Název nesmí končit mezerou.");

    if (const auto chyba = SkladSystemu::chybaJmena(nazev))
        return chyba;
    if ((nazev + kPripona).toUtf8().size() > kNejdelsiJmenoSouboru)
        return QStringLiteral("Název je příliš dlouhý: nejvýše %1 znaků bez diakritiky (znak s diakritikou "
                              "se počítá za dva).")
            .arg(kNejdelsiJmenoSouboru - kPripona.size());

    return std::nullopt;
}

} // namespace Sklad
