// The folder's lock on Windows: the lock file opened with no sharing for writing and locked
// with LockFileEx; the system closes the handle, and so releases both, when the process ends.
#include "ZamekSlozky.h"

#include <QDir>

#include <windows.h>

ZamekSlozky::Vysledek ZamekSlozky::zamknout()
{
    if (m_drzeny != -1)
        return Vysledek::Zamceno;
    const std::wstring cesta = QDir::toNativeSeparators(m_soubor).toStdWString();
    // FILE_FLAG_DELETE_ON_CLOSE: the file goes with its last handle, also after a crash.
    HANDLE h = CreateFileW(cesta.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD chyba = GetLastError();
        return chyba == ERROR_SHARING_VIOLATION || chyba == ERROR_LOCK_VIOLATION ? Vysledek::Drzeno : Vysledek::Nelze;
    }
    OVERLAPPED kde = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &kde)) {
        const DWORD chyba = GetLastError();
        CloseHandle(h);
        return chyba == ERROR_LOCK_VIOLATION || chyba == ERROR_IO_PENDING ? Vysledek::Drzeno : Vysledek::Nelze;
    }
    m_drzeny = reinterpret_cast<qintptr>(h);
    return Vysledek::Zamceno;
}

void ZamekSlozky::uvolnit()
{
    if (m_drzeny == -1)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(m_drzeny));
    m_drzeny = -1;
}
