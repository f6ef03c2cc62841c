// One running program per program folder. Two programs on one folder would show two tray
// icons and overwrite each other's settings and timetables, so a second start hands over to
// the first: it asks it to come to the front and ends.
//
// The folder is held by a lock file in it (a lock left by a program that crashed is taken
// over), and the first program listens on a local socket whose name comes from the folder's
// canonical path, so programs started on other folders at the same time do not meet.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <thread>

class QLocalServer;

class JednaInstance : public QObject {
    Q_OBJECT
public:
    explicit JednaInstance(const QString &slozka, QObject *parent = nullptr);
    ~JednaInstance() override;

    // Starts taking the lock file on a thread of its own: writing it waits for the disk, and
    // the windows can be made meanwhile. zabrat() then finishes the taking.
    void zacitZabirat();

    // Takes the folder for this program. False when another program runs on it: that one has
    // been asked to come to the front, and this one should end.
    bool zabrat();

    // The local socket's name for a folder: short, the same for every path of the folder.
    static QString nazevServeru(const QString &slozka);

signals:
    // Another start on the same folder asks for the program's windows.
    void dopredu();

private:
    // Asks the program serving the folder to come to the front, trying for `cekani` ms.
    bool poslatPrvnimu(int cekani);
    void naslouchat();

    QString m_nazev;
    QLockFile m_zamek;
    QLocalServer *m_server = nullptr;
    std::thread m_zamykani;
    bool m_zamceno = false; // what the thread's tryLock said
};
