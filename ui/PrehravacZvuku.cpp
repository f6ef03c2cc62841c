// The sound player of the module pendlovka-zvuk: Qt Multimedia's sound effect.
#include "Prehravac.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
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
        if (!m_efekt) {
            m_efekt = new QSoundEffect(this);
            // Loading is asynchronous: a file that turns out unplayable is reported when that is known.
            connect(m_efekt, &QSoundEffect::statusChanged, this, [this] {
                if (!m_cekaNaZvuk)
                    return;
                if (m_efekt->status() == QSoundEffect::Error) {
                    m_cekaNaZvuk = false;
                    if (m_chyba)
                        m_chyba(QStringLiteral("cannot play ") + m_efekt->source().toLocalFile());
                } else if (m_efekt->status() == QSoundEffect::Ready) {
                    m_cekaNaZvuk = false;
                }
            });
        }
        const QUrl adresa = QUrl::fromLocalFile(soubor);
        if (m_efekt->source() != adresa)
            m_efekt->setSource(adresa);
        if (m_efekt->status() == QSoundEffect::Error)
            return QStringLiteral("cannot play ") + soubor;
        m_cekaNaZvuk = m_efekt->status() != QSoundEffect::Ready;
        m_efekt->play();
        return QString();
    }

    void priChybe(std::function<void(const QString &duvod)> chyba) override { m_chyba = std::move(chyba); }

private:
    QSoundEffect *m_efekt = nullptr;
    // A play was asked for and the effect has not yet said whether it can play.
    bool m_cekaNaZvuk = false;
    std::function<void(const QString &)> m_chyba;
};

#include "PrehravacZvuku.moc"
