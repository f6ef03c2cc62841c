// The folder's lock on Linux: flock on the open lock file, which the kernel drops with the
// process's last descriptor.
#include "ZamekSlozky.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ZamekSlozky::Vysledek ZamekSlozky::zamknout()
{
    if (m_drzeny >= 0)
        return Vysledek::Zamceno;
    const QByteArray cesta = QFile::encodeName(m_soubor);
    const int fd = ::open(cesta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Vysledek::Nelze;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int chyba = errno;
        ::close(fd);
        return chyba == EWOULDBLOCK ? Vysledek::Drzeno : Vysledek::Nelze;
    }
    // A program ending in the meantime removed the file this one locked: the lock of a file
    // no longer in the folder holds nothing, and the next start would make another.
    struct stat otevreny = {}, veSlozce = {};
    if (::fstat(fd, &otevreny) != 0 || ::stat(cesta.constData(), &veSlozce) != 0 ||
        otevreny.st_ino != veSlozce.st_ino || otevreny.st_dev != veSlozce.st_dev) {
        ::close(fd);
        return zamknout();
    }
    m_drzeny = fd;
    return Vysledek::Zamceno;
}

void ZamekSlozky::uvolnit()
{
    if (m_drzeny < 0)
        return;
    // Removed while still held: a start waiting for it then makes a file of its own.
    ::unlink(QFile::encodeName(m_soubor).constData());
    ::close(int(m_drzeny));
    m_drzeny = -1;
}
