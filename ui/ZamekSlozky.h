// The lock that keeps one program on a folder: a file in the folder locked through the
// system, which releases it when the process ends however it ends (a crash, "End task",
// kill -9). Nothing in the file tells whether it is held, so a lock left behind never stays
// stale, whichever process now has the number of the one that held it.
#pragma once

#include <QString>

class ZamekSlozky {
public:
    explicit ZamekSlozky(QString soubor) : m_soubor(std::move(soubor)) {}
    ~ZamekSlozky() { uvolnit(); }
    ZamekSlozky(const ZamekSlozky &) = delete;
    ZamekSlozky &operator=(const ZamekSlozky &) = delete;

    enum class Vysledek {
        Zamceno, // this program holds the folder now
        Drzeno,  // a running program holds it
        Nelze,   // no lock can be made here (a read-only folder)
    };

    // Tries once, without waiting.
    Vysledek zamknout();
    // Releases the lock and removes its file; also when the object goes.
    void uvolnit();

    const QString &soubor() const { return m_soubor; }

private:
    QString m_soubor;
    // The open lock file while it is held: a descriptor, or on Windows a HANDLE; else -1.
    qintptr m_drzeny = -1;
};
