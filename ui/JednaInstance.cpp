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
}

JednaInstance::~JednaInstance()
{
    if (m_zamykani.joinable())
        m_zamykani.join();
}

void JednaInstance::zacitZabirat()
{
    if (!m_zamykani.joinable())
        m_zamykani = std::thread([this] { m_zamceno = m_zamek.zamknout(); });
}

QString JednaInstance::nazevServeru(const QString &slozka)
{
    const QByteArray otisk =
        QCryptographicHash::hash(totoznostSlozky(slozka).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("pendlovka-") + QString::fromLatin1(otisk);
}

JednaInstance::Zabrani JednaInstance::zabrat(Naslouchani kdy)
{
    ZamekSlozky::Vysledek zamceno;
    if (m_zamykani.joinable()) {
        m_zamykani.join();
        zamceno = m_zamceno;
    } else {
        zamceno = m_zamek.zamknout();
    }
    // Held by a running program: hand over to it, which may still be starting. One that
    // never answers (hung, or stopped in a debugger) still holds the folder.
    if (zamceno == ZamekSlozky::Vysledek::Drzeno)
        return poslatPrvnimu(kCekaniNaPrvni) ? Zabrani::Predano : Zabrani::Neodpovida;
    // No lock can be made here (a read-only folder): the socket alone tells whether a program
    // runs on the folder.
    if (zamceno == ZamekSlozky::Vysledek::Nelze && poslatPrvnimu(0))
        return Zabrani::Predano;
    if (kdy == Naslouchani::Hned)
        naslouchat();
    return Zabrani::Zabrano;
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
