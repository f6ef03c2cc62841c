// One running program per program folder. Two programs on one folder would show two tray
// icons and overwrite each other's settings and timetables, so a second start hands over to
// the first: it asks it to come to the front and ends.
//
// The folder is held by a lock the system releases with the process (ZamekSlozky.h), so a
// program that crashed leaves nothing that keeps the next start out; and the first program
// listens on a local socket whose name comes from the folder's identity (TotoznostSlozky.h),
// the same through any of its paths, so programs started on other folders at the same time
// do not meet. The socket is the module pendlovka-spojeni's (Spojeni.h); without the module
// no start reaches another, and the lock alone keeps a second program out.
#pragma once

#include "ZamekSlozky.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <thread>

class Spojeni;

class JednaInstance : public QObject {
    Q_OBJECT
public:
    // slozkyModulu: where the module of the local socket is looked for (Moduly::slozky()).
    explicit JednaInstance(const QString &slozka, QStringList slozkyModulu, QObject *parent = nullptr);
    ~JednaInstance() override;

    // Starts taking the lock file on a thread of its own: writing it waits for the disk, and
    // the windows can be made meanwhile. zabrat() then finishes the taking.
    void zacitZabirat();

    // When the first program starts listening for later starts on its folder.
    enum class Naslouchani { Hned, Pozdeji };

    enum class Zabrani {
        Zabrano,    // the folder is this program's
        Predano,    // another program runs on it and has been asked to come to the front
        Neodpovida, // another program holds it but did not answer within a few seconds
    };
    Q_ENUM(Zabrani)

    // Takes the folder for this program; unless Zabrano, this one should end. With Pozdeji a
    // program that takes the folder listens only once naslouchat() is called (a later start
    // waits for it).
    Zabrani zabrat(Naslouchani kdy = Naslouchani::Hned);

    // Lets the folder go before the program ends (the session ending): a start after it runs.
    void uvolnit() { m_zamek.uvolnit(); }

    // Starts listening for later starts, once; after zabrat() said true.
    void naslouchat();

    // The local socket's name for a folder: short, the same for every path of the folder.
    static QString nazevServeru(const QString &slozka);

signals:
    // Another start on the same folder asks for the program's windows.
    void dopredu();

private:
    // Asks the program serving the folder to come to the front, trying for `cekani` ms.
    bool poslatPrvnimu(int cekani);
    // The local socket's module, loaded at the first need; null when it is not found.
    Spojeni *spojeni();

    QString m_nazev;
    ZamekSlozky m_zamek;
    QStringList m_slozkyModulu;
    Spojeni *m_spojeni = nullptr;
    bool m_spojeniHledano = false;
    QObject *m_server = nullptr;
    std::thread m_zamykani;
    ZamekSlozky::Vysledek m_zamceno = ZamekSlozky::Vysledek::Nelze; // what the thread's try said
};
