// A folder is known by its volume and its file index: one folder reached in another letter
// case, by its short 8.3 name, through a junction or a drive letter of subst has many paths,
// and a shortcut or a typed command may give any of them.
#include "TotoznostSlozky.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

QString totoznostSlozky(const QString &slozka)
{
    const QString cesta = QDir::toNativeSeparators(QFileInfo(slozka).absoluteFilePath());
    // A folder opens only with backup semantics; asking for no access reads its attributes.
    const HANDLE soubor = CreateFileW(reinterpret_cast<const wchar_t *>(cesta.utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (soubor != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        const bool precteno = GetFileInformationByHandle(soubor, &info);
        CloseHandle(soubor);
        if (precteno) {
            return QStringLiteral("%1:%2%3")
                .arg(info.dwVolumeSerialNumber, 8, 16, QLatin1Char('0'))
                .arg(info.nFileIndexHigh, 8, 16, QLatin1Char('0'))
                .arg(info.nFileIndexLow, 8, 16, QLatin1Char('0'));
        }
    }
    // Not there (yet): its path, in the one letter case Windows does not tell from another.
    return QDir::cleanPath(QFileInfo(slozka).absoluteFilePath()).toCaseFolded();
}
