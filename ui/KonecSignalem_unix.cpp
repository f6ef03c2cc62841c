// SIGTERM and SIGHUP quit the event loop: the handler only writes a byte into a pipe, whose
// other end the event loop watches.
#include "KonecSignalem.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_roura[2] = {-1, -1};

void priSignalu(int)
{
    const char b = 1;
    [[maybe_unused]] const auto zapsano = ::write(g_roura[1], &b, 1);
}

} // namespace

void zachytitKonecSignalem()
{
    if (g_roura[0] >= 0 || ::pipe2(g_roura, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *hlidac = new QSocketNotifier(g_roura[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(hlidac, &QSocketNotifier::activated, hlidac, [hlidac] {
        hlidac->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction akce = {};
    akce.sa_handler = priSignalu;
    sigemptyset(&akce.sa_mask);
    akce.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &akce, nullptr);
    sigaction(SIGHUP, &akce, nullptr);
}
