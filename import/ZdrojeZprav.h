// The messages of the official rail timetable, one at a time, from whatever the user points
// at: the yearly ZIP, a change message (gzip, whatever its name says), a plain .xml, or a
// folder of these. Each entry is inflated as it is read and handed on; no archive is ever
// held in memory whole, so a year of ~400 MB of XML costs one message at a time.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class ZdrojeZprav {
public:
    // The largest message we inflate: the biggest real one is a few hundred kilobytes, so an
    // entry beyond this is a ZIP bomb rather than a timetable.
    static constexpr qint64 kNejvetsiZprava = 64 * 1024 * 1024;

    explicit ZdrojeZprav(QStringList zdroje);

    // The bytes of all the sources' files together, for a progress bar.
    qint64 celkem() const { return m_celkem; }

    // Calls `zprava(nazev, xml)` for each message: the sources in the order given, a folder's
    // files sorted by path, a ZIP's entries in the order of its directory. `nazev` is the
    // file, or the archive and the entry within it. `prubeh(bajtu)` says how many bytes of
    // the sources have been read so far; it returns false to stop (the user cancelled).
    // Throws Chyba with a Czech message when a source is no timetable, truncated or a bomb.
    // Returns false when stopped.
    bool projit(const std::function<void(const QString &nazev, const QByteArray &xml)> &zprava,
                const std::function<bool(qint64 bajtu)> &prubeh = {});

private:
    QStringList m_soubory; // the files the sources stand for, folders expanded
    QStringList m_zdroje;
    qint64 m_celkem = 0;
};
