// One message of the official timetable (CZPTT) as the import rules need it: which path it
// is, when it was made, the days it runs or stops running, and its points in route order.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct BodTrasy {
    QString kod;
    QString nazev;
    int prijezd = -1; // minutes after midnight of the calendar day, the Offset days included; -1 none
    int odjezd = -1;
    bool nastup = false; // a passenger may board here
    bool vystup = false; // ... or alight
    int kategorie = -1;  // CommercialTrafficType
    QString cislo;       // OperationalTrainNumber
    bool nahradniBus = false;
};

// A calendar: from `zacatek`, one character per day, '1' the day is meant.
struct KalendarCzptt {
    QDate zacatek;
    QByteArray bitmapa;

    QList<QDate> dny() const;
};

struct ZpravaCzptt {
    enum class Druh { Trasa, Zruseni };
    Druh druh = Druh::Trasa;
    QString pa;             // the path: company, core, variant and year
    QString vytvoreno;      // CZPTTCreation (or the cancellation's time), ISO, compared as text
    KalendarCzptt kalendar; // of a path the days it runs; of a cancellation those it does not
    QString nazevVlaku;
    bool objizdka = false; // CZReroute
    QString puvodniPa;     // the path a detour takes days from
    KalendarCzptt puvodniKalendar;
    QList<BodTrasy> body;
};

// What a message lacks or where it is not well-formed, for the count of messages skipped.
struct ChybaZpravy {
    QString duvod;
};

// Parses a whole message; throws ChybaZpravy.
ZpravaCzptt precistZpravu(const QByteArray &xml);

// The category abbreviation of a CommercialTrafficType code ("Os", "R" ...); empty unknown.
QString zkratkaKategorie(int kod);
