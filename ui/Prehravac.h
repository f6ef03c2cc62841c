// The alert's sound player. It lives in a module of its own (pendlovka-zvuk), which the
// program loads once its window is shown: the sound libraries (Qt Multimedia and the audio
// system's client) then cost the start nothing, and they are in place long before any alert.
#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class Prehravac {
public:
    virtual ~Prehravac() = default;

    // Starts playing the sound file. Empty when it plays, or will once loaded; otherwise why
    // it cannot ("no audio output", "cannot play FILE").
    virtual QString prehrat(const QString &soubor) = 0;

    // Called when a file asked for turns out unplayable only once it has been loaded.
    virtual void priChybe(std::function<void(const QString &duvod)> chyba) = 0;
};

#define Prehravac_iid "io.github.pendlovka.Prehravac/1"
Q_DECLARE_INTERFACE(Prehravac, Prehravac_iid)
