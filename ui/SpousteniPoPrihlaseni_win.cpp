// Starting the program at login on Windows: the value "Pendlovka" under the user's Run key,
// holding the quoted path of the program. Task Manager and Settings switch such a value off
// without removing it, through a flag under Explorer\StartupApproved\Run: a value switched
// off there counts as off here.
#include "SpousteniPoPrihlaseni.h"

#include "Chyba.h"

#include <QDir>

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

bool zapnuto()
{
    return existuje(kRun) && !vypnutoUzivatelem();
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
