// Starting the program at login on Windows: the value "Pendlovka" under the user's Run key,
// holding the quoted path of the program. Task Manager and Settings switch such a value off
// without removing it, through a flag under Explorer\StartupApproved\Run: a value switched
// off there counts as off here.
#include "SpousteniPoPrihlaseni.h"

#include "Chyba.h"
#include "TotoznostSlozky.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace SpousteniPoPrihlaseni {

namespace {

const wchar_t *const kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t *const kSchvaleno = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
const wchar_t *const kHodnota = L"Pendlovka";

bool existuje(const wchar_t *klic)
{
    return RegGetValueW(HKEY_CURRENT_USER, klic, kHodnota, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// The flag's first byte is even while the value is allowed to run, odd once switched off.
bool vypnutoUzivatelem()
{
    BYTE priznak[12] = {};
    DWORD velikost = sizeof priznak;
    if (RegGetValueW(HKEY_CURRENT_USER, kSchvaleno, kHodnota, RRF_RT_REG_BINARY, nullptr, priznak, &velikost) !=
            ERROR_SUCCESS ||
        velikost == 0)
        return false;
    return (priznak[0] & 1) != 0;
}

} // namespace

QString cesta()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromWCharArray(kRun) + u'\\' +
           QString::fromWCharArray(kHodnota);
}

QString spoustenyProgram()
{
    if (!existuje(kRun) || vypnutoUzivatelem())
        return QString();
    DWORD velikost = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRun, kHodnota, RRF_RT_REG_SZ, nullptr, nullptr, &velikost) != ERROR_SUCCESS)
        return QString();
    std::wstring hodnota(velikost / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, kRun, kHodnota, RRF_RT_REG_SZ, nullptr, hodnota.data(), &velikost) !=
        ERROR_SUCCESS)
        return QString();
    // "C:\...\pendlovka.exe", perhaps with arguments after it; or a path alone, unquoted.
    const QString text = QString::fromWCharArray(hodnota.c_str()).trimmed();
    if (text.startsWith(u'"'))
        return QDir::fromNativeSeparators(text.mid(1, text.indexOf(u'"', 1) - 1));
    return QDir::fromNativeSeparators(text);
}

bool zapnuto(const QString &program)
{
    const QString zapsany = spoustenyProgram();
    if (zapsany.isEmpty())
        return false;
    if (QString::compare(zapsany, program, Qt::CaseInsensitive) == 0)
        return true;
    const QFileInfo zapsanySoubor(zapsany), tentoSoubor(program);
    if (QString::compare(zapsanySoubor.fileName(), tentoSoubor.fileName(), Qt::CaseInsensitive) != 0)
        return false;
    // The same folder through another path (another letter for one drive, a junction).
    if (zapsanySoubor.exists())
        return totoznostSlozky(zapsanySoubor.absolutePath()) == totoznostSlozky(tentoSoubor.absolutePath());
    // A stick that came back under another letter: the same path after the letter, and
    // nothing left under the old one.
    const auto bezPismena = [](const QString &cesta) {
        return cesta.size() > 2 && cesta[1] == u':' ? cesta.mid(2) : QString();
    };
    const QString zbytek = bezPismena(zapsany);
    return !zbytek.isEmpty() && QString::compare(zbytek, bezPismena(program), Qt::CaseInsensitive) == 0;
}

void obnovit(const QString &program)
{
    if (zapnuto(program))
        zapnout(program);
}

QString execHodnota(const QString &program)
{
    // Always quoted: a path with a space (Program Files, a user's name) would otherwise be
    // split into a program and its arguments. A quote cannot be part of a Windows path.
    return u'"' + QDir::toNativeSeparators(program) + u'"';
}

void zapnout(const QString &program)
{
    const std::wstring hodnota = execHodnota(program).toStdWString();
    HKEY klic = nullptr;
    LSTATUS stav = RegCreateKeyExW(HKEY_CURRENT_USER, kRun, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &klic, nullptr);
    if (stav == ERROR_SUCCESS) {
        stav = RegSetValueExW(klic, kHodnota, 0, REG_SZ, reinterpret_cast<const BYTE *>(hodnota.c_str()),
                              DWORD((hodnota.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(klic);
    }
    if (stav != ERROR_SUCCESS)
        throw Chyba(QStringLiteral("Unable to write to ") + cesta());
    // Ticked in the program is the user's word too: a switch-off made in Task Manager goes.
    if (vypnutoUzivatelem())
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kSchvaleno, kHodnota);
}

void vypnout()
{
    const LSTATUS stav = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, kHodnota);
    if (stav != ERROR_SUCCESS && stav != ERROR_FILE_NOT_FOUND)
        throw Chyba(QStringLiteral("Unable to delete ") + cesta());
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kSchvaleno, kHodnota);
}

} // namespace SpousteniPoPrihlaseni
