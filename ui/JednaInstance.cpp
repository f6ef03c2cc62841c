// One running program per program folder: the lock file and the local socket between a first
// and a second start.
#include "JednaInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// How long a second start tries to reach the first one, which may be starting itself.
constexpr int kCekaniNaPrvni = 5000;

} // namespace

JednaInstance::JednaInstance(const QString &slozka, QObject *parent)
    : QObject(parent), m_nazev(nazevServeru(slozka)), m_zamek(QDir(slozka).filePath(QStringLiteral("Pendlovka.lock")))
{
    // A lock is stale only when its program is gone: never by its age, since the program
    // holds it for as long as it runs.
    m_zamek.setStaleLockTime(0);
}

JednaInstance::~JednaInstance()
{
    if (m_zamykani.joinable())
        m_zamykani.join();
}

void JednaInstance::zacitZabirat()
{
    if (!m_zamykani.joinable())
        m_zamykani = std::thread([this] { m_zamceno = m_zamek.tryLock(0); });
}

QString JednaInstance::nazevServeru(const QString &slozka)
{
    const QFileInfo info(slozka);
    const QString cesta = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray otisk = QCryptographicHash::hash(cesta.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("pendlovka-") + QString::fromLatin1(otisk);
}

bool JednaInstance::zabrat()
{
    bool zamceno = false;
    if (m_zamykani.joinable()) {
        m_zamykani.join();
        zamceno = m_zamceno;
    } else {
        zamceno = m_zamek.tryLock(0);
    }
    if (zamceno) {
        naslouchat();
        return true;
    }
    // Held by a running program: hand over to it, which may still be starting.
    if (m_zamek.error() == QLockFile::LockFailedError) {
        poslatPrvnimu(kCekaniNaPrvni);
        return false;
    }
    // No lock can be made here (a read-only folder): the socket alone tells whether a program
    // runs on the folder.
    if (poslatPrvnimu(0))
        return false;
    naslouchat();
    return true;
}

bool JednaInstance::poslatPrvnimu(int cekani)
{
    QElapsedTimer cas;
    cas.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_nazev);
        if (socket.waitForConnected(500)) {
            socket.write("dopredu\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        if (cas.elapsed() >= cekani)
            return false;
        QThread::msleep(100);
    }
}

void JednaInstance::naslouchat()
{
    m_server = new QLocalServer(this);
    // Only this user's programs may ask for the windows.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by a program that crashed: the lock says no program serves it now.
    if (!m_server->listen(m_nazev) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_nazev);
        m_server->listen(m_nazev);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit dopredu();
        }
    });
}
