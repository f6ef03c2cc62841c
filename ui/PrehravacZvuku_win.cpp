// The sound player of the module pendlovka-zvuk on Windows: the system's own PlaySound
// (winmm), which plays a wave file asynchronously with nothing to load beforehand.
#include "Prehravac.h"

#include <QDir>
#include <QObject>

#include <windows.h>

#include <mmsystem.h>

class PrehravacZvuku : public QObject, public Prehravac {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Prehravac_iid)
    Q_INTERFACES(Prehravac)
public:
    QString prehrat(const QString &soubor) override
    {
        if (waveOutGetNumDevs() == 0)
            return QStringLiteral("no audio output");
        // Without SND_NODEFAULT a file that cannot be played would sound the system's default
        // sound and still report success; the caller beeps instead.
        const std::wstring cesta = QDir::toNativeSeparators(soubor).toStdWString();
        if (!PlaySoundW(cesta.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT))
            return QStringLiteral("cannot play ") + soubor;
        return QString();
    }

    // PlaySound says at once whether it can play the file: nothing is reported later.
    void priChybe(std::function<void(const QString &duvod)>) override {}
};

#include "PrehravacZvuku_win.moc"
