// Linux: the freedesktop notification service (org.freedesktop.Notifications) on the session
// bus, which every desktop with notifications runs, also those without a notification area
// (GNOME) and on Wayland.
#include "OznameniPlochy.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <utility>

namespace {

const QString kSluzba = QStringLiteral("org.freedesktop.Notifications");
const QString kCesta = QStringLiteral("/org/freedesktop/Notifications");
const QString kAkce = QStringLiteral("otevrit");
const QString kVychoziAkce = QStringLiteral("default"); // a click on the notification itself

// The program's icon as the hint "image-data" carries it: the server needs no file and no
// installed icon theme (the program may run from a folder of its own).
struct ObrazekOznameni {
    QImage obrazek;
};

QDBusArgument &operator<<(QDBusArgument &arg, const ObrazekOznameni &o)
{
    const QImage i = o.obrazek.convertToFormat(QImage::Format_RGBA8888);
    arg.beginStructure();
    arg << i.width() << i.height() << int(i.bytesPerLine()) << true << 8 << 4
        << QByteArray(reinterpret_cast<const char *>(i.constBits()), i.sizeInBytes());
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, ObrazekOznameni &)
{
    return arg; // never read back
}

} // namespace

Q_DECLARE_METATYPE(ObrazekOznameni)

// The bus's side: the call, and the signals of the service about our notification.
class OznameniPlochy::Sluzba : public QObject {
    Q_OBJECT
public:
    explicit Sluzba(OznameniPlochy *oznameni) : m_oznameni(oznameni)
    {
        qDBusRegisterMetaType<ObrazekOznameni>();
        QDBusConnection sbernice = QDBusConnection::sessionBus();
        sbernice.connect(kSluzba, kCesta, kSluzba, QStringLiteral("ActionInvoked"), this, SLOT(akce(uint, QString)));
        sbernice.connect(kSluzba, kCesta, kSluzba, QStringLiteral("ActivationToken"), this, SLOT(token(uint, QString)));
    }

    void ukazat(const QString &text)
    {
        QDBusMessage volani = QDBusMessage::createMethodCall(kSluzba, kCesta, kSluzba, QStringLiteral("Notify"));
        QVariantMap napovedy;
        napovedy.insert(QStringLiteral("desktop-entry"), QStringLiteral(PENDLOVKA_APP_ID));
        // Critical: an alarm the user asked for, shown also where the desktop holds others back.
        napovedy.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
        const QImage obrazek = QGuiApplication::windowIcon().pixmap(64).toImage();
        if (!obrazek.isNull())
            napovedy.insert(QStringLiteral("image-data"), QVariant::fromValue(ObrazekOznameni{obrazek}));
        volani << QStringLiteral("Pendlovka") << m_id << QStringLiteral(PENDLOVKA_APP_ID) << text << QString()
               << QStringList{kVychoziAkce, QStringLiteral("Otevřít"), kAkce, QStringLiteral("Otevřít")} << napovedy
               << qint32(-1);
        auto *cekani = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(volani), this);
        connect(cekani, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *c) {
            const QDBusPendingReply<uint> odpoved = *c;
            if (odpoved.isValid())
                m_id = odpoved.value();
            else
                qWarning("Pendlovka: the notification was refused: %s", qPrintable(odpoved.error().message()));
            c->deleteLater();
        });
    }

private slots:
    void token(uint id, const QString &token)
    {
        if (id == m_id)
            m_token = token;
    }
    void akce(uint id, const QString &klic)
    {
        if (id != m_id || (klic != kAkce && klic != kVychoziAkce))
            return;
        emit m_oznameni->otevrit(std::exchange(m_token, QString()));
    }

private:
    OznameniPlochy *m_oznameni;
    uint m_id = 0; // the notification shown last, which the next one replaces
    QString m_token;
};

OznameniPlochy::OznameniPlochy(QObject *parent) : QObject(parent) {}

OznameniPlochy::~OznameniPlochy()
{
    delete m_sluzba;
}

bool OznameniPlochy::dostupne()
{
    const QDBusConnection sbernice = QDBusConnection::sessionBus();
    const QDBusConnectionInterface *rozhrani = sbernice.isConnected() ? sbernice.interface() : nullptr;
    if (!rozhrani)
        return false;
    if (rozhrani->isServiceRegistered(kSluzba).value())
        return true;
    // Many services (dunst, mako, the notification daemon) are started by the bus at the first call.
    const QDBusReply<QStringList> aktivovatelne = rozhrani->activatableServiceNames();
    return aktivovatelne.isValid() && aktivovatelne.value().contains(kSluzba);
}

void OznameniPlochy::ukazat(const QString &text)
{
    if (!m_sluzba)
        m_sluzba = new Sluzba(this);
    m_sluzba->ukazat(text);
}

#include "OznameniPlochy_dbus.moc"
