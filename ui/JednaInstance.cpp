// One running program per program folder: the lock file and the local socket between a first
// and a second start.
#include "JednaInstance.h"

#include "Moduly.h"
#include "Spojeni.h"
#include "TotoznostSlozky.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

// How long a second start tries to reach the first one, which may be starting itself.
constexpr int kCekaniNaPrvni = 5000;

} // namespace

JednaInstance::JednaInstance(const QString &slozka, QStringList slozkyModulu, QObject *parent)
    : QObject(parent), m_nazev(nazevServeru(slozka)), m_zamek(QDir(slozka).filePath(QStringLiteral("Pendlovka.lock"))),
      m_slozkyModulu(std::move(slozkyModulu))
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
    const QByteArray otisk =
        QCryptographicHash::hash(totoznostSlozky(slozka).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("pendlovka-") + QString::fromLatin1(otisk);
}

bool JednaInstance::zabrat(Naslouchani kdy)
{
    bool zamceno = false;
    if (m_zamykani.joinable()) {
        m_zamykani.join();
        zamceno = m_zamceno;
    } else {
        zamceno = m_zamek.tryLock(0);
    }
    if (zamceno) {
        if (kdy == Naslouchani::Hned)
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
    if (kdy == Naslouchani::Hned)
        naslouchat();
    return true;
}

Spojeni *JednaInstance::spojeni()
{
    if (!m_spojeniHledano) {
        m_spojeniHledano = true;
        m_spojeni = qobject_cast<Spojeni *>(Moduly::nacist(QStringLiteral(PENDLOVKA_MODUL_SPOJENI), m_slozkyModulu));
    }
    return m_spojeni;
}

bool JednaInstance::poslatPrvnimu(int cekani)
{
    Spojeni *s = spojeni();
    return s && s->poslat(m_nazev, cekani);
}

void JednaInstance::naslouchat()
{
    if (m_server)
        return;
    if (Spojeni *s = spojeni()) {
        m_server = s->naslouchat(m_nazev, [this] { emit dopredu(); });
        m_server->setParent(this);
    }
}
