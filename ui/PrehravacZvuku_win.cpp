// The sound player of the module pendlovka-zvuk on Windows: the system's own PlaySound
// (winmm), which plays a wave asynchronously with nothing to load beforehand.
#include "Prehravac.h"

#include <QByteArray>
#include <QFile>
#include <QObject>

#include <windows.h>

#include <mmsystem.h>

class PrehravacZvuku : public QObject, public Prehravac {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Prehravac_iid)
    Q_INTERFACES(Prehravac)
public:
    ~PrehravacZvuku() override { PlaySoundW(nullptr, nullptr, 0); }

    QString prehrat(const QString &soubor) override
    {
        if (waveOutGetNumDevs() == 0)
            return QStringLiteral("no audio output");
        // The wave is played from memory, never from its path: a path with a letter outside the
        // ANSI code page (a Cyrillic user name) leaves PlaySound silent, and the built-in alarm
        // is a resource with no path at all. Qt reads either by its Unicode name.
        QFile f(soubor);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot play ") + soubor;
        QByteArray data = f.readAll();
        // The sound still playing reads the old buffer: it stops before the buffer goes.
        PlaySoundW(nullptr, nullptr, 0);
        m_data = std::move(data);
        // Without SND_NODEFAULT a wave that cannot be played would sound the system's default
        // sound and still report success; the caller beeps instead.
        if (!PlaySoundW(reinterpret_cast<LPCWSTR>(m_data.constData()), nullptr, SND_ASYNC | SND_MEMORY | SND_NODEFAULT))
            return QStringLiteral("cannot play ") + soubor;
        return QString();
    }

    // PlaySound says at once whether it can play the wave: nothing is reported later.
    void priChybe(std::function<void(const QString &duvod)>) override {}

private:
    // The wave playing, which PlaySound reads while it plays asynchronously.
    QByteArray m_data;
};

#include "PrehravacZvuku_win.moc"
