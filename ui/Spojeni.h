// The local socket between a first and a second start on one folder (JednaInstance). It lives
// in a module of its own (pendlovka-spojeni), so that the network library is loaded only when
// it is needed: after the first program's window is shown, or at once by a second start.
#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QObject;

class Spojeni {
public:
    virtual ~Spojeni() = default;

    // Listens on the socket `nazev`, only for this user's programs, taking over a socket that
    // a crashed program left behind; `dopredu` runs for each program that connects. The
    // returned object, without a parent, listens until it is deleted.
    virtual QObject *naslouchat(const QString &nazev, std::function<void()> dopredu) = 0;

    // Asks the program listening on `nazev` to come to the front, trying for `cekani` ms.
    virtual bool poslat(const QString &nazev, int cekani) = 0;
};

#define Spojeni_iid "io.github.pendlovka.Spojeni/1"
Q_DECLARE_INTERFACE(Spojeni, Spojeni_iid)
