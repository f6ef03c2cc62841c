// The sound player of the module pendlovka-zvuk: Qt Multimedia's sound effect, a new one for
// each alert.
#include "Prehravac.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

class PrehravacZvuku : public QObject, public Prehravac {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Prehravac_iid)
    Q_INTERFACES(Prehravac)
public:
    QString prehrat(const QString &soubor) override
    {
        // Without an output device QSoundEffect stays silent without saying so.
        if (QMediaDevices::audioOutputs().isEmpty())
            return QStringLiteral("no audio output");
        // One effect kept for the whole run keeps its audio stream open, and after a few alerts
        // that stream stays silent for good while its polling keeps the program busy. So each
        // alert plays an effect of its own, gone once it has played; one still there from the
        // alert before goes first.
        delete m_efekt;
        auto *efekt = new QSoundEffect(this);
        m_efekt = efekt;
        // Loading is asynchronous: a file that turns out unplayable is reported when that is known.
        connect(efekt, &QSoundEffect::statusChanged, this, [this, efekt] {
            if (efekt->status() != QSoundEffect::Error)
                return;
            if (m_chyba)
                m_chyba(QStringLiteral("cannot play ") + efekt->source().toString());
            efekt->deleteLater();
        });
        connect(efekt, &QSoundEffect::playingChanged, this, [efekt] {
            if (!efekt->isPlaying())
                efekt->deleteLater();
        });
        // A resource (the built-in alarm) is read by Qt's own file engine through its qrc URL.
        efekt->setSource(soubor.startsWith(u':') ? QUrl(QStringLiteral("qrc") + soubor) : QUrl::fromLocalFile(soubor));
        if (efekt->status() == QSoundEffect::Error) {
            delete efekt;
            return QStringLiteral("cannot play ") + soubor;
        }
        efekt->play();
        return QString();
    }

    void priChybe(std::function<void(const QString &duvod)> chyba) override { m_chyba = std::move(chyba); }

private:
    QPointer<QSoundEffect> m_efekt;
    std::function<void(const QString &)> m_chyba;
};

#include "PrehravacZvuku.moc"
