// The local socket of the module pendlovka-spojeni: Qt Network's local server and socket.
#include "Spojeni.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QThread>

class SpojeniSocket : public QObject, public Spojeni {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Spojeni_iid)
    Q_INTERFACES(Spojeni)
public:
    QObject *naslouchat(const QString &nazev, std::function<void()> dopredu) override
    {
        auto *server = new QLocalServer;
        // Only this user's programs may ask for the windows.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left behind by a program that crashed: the lock says no program serves it now.
        if (!server->listen(nazev) && server->serverError() == QAbstractSocket::AddressInUseError) {
            QLocalServer::removeServer(nazev);
            server->listen(nazev);
        }
        connect(server, &QLocalServer::newConnection, server, [server, dopredu = std::move(dopredu)] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                dopredu();
            }
        });
        return server;
    }

    bool poslat(const QString &nazev, int cekani) override
    {
        QElapsedTimer cas;
        cas.start();
        for (;;) {
            QLocalSocket socket;
            socket.connectToServer(nazev);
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
};

#include "SpojeniSocket.moc"
