// Where the program keeps its files. A program that is not installed (its build folder, a
// copied folder, a USB stick) keeps its timetables and its settings beside itself. An
// installed program, PREFIX/bin/pendlovka with PREFIX/share/pendlovka/ beside it, may not
// write into its prefix: it keeps them in the user's data and configuration folders (on
// Windows: a program the installer marked, in Documents and the application data). The
// store, the settings file and the alarm sound all ask this one place.
#pragma once

#include <QString>
#include <QStringList>

struct Umisteni {
    QString rady;            // the timetables' folder, ending with a separator
    QString nastaveni;       // the folder of "Pendlovka.ini", ending with a separator
    QStringList slozkyZvuku; // where "Budík.wav" is looked for after the current folder, in turn
    bool instalovany = false;

    // Decided from the layout around the executable's folder alone, never from write
    // permission, so that it holds for the superuser too.
    static Umisteni programu(const QString &slozkaProgramu);
    // Everything in one folder: the program as it is not installed.
    static Umisteni veSlozce(const QString &slozka);
    // `cesta` cleaned, in the system's separators, ending with one.
    static QString slozkaSLomitkem(const QString &cesta);
};
