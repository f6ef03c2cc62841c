// The import of the official rail timetable: the sources read once, and from them the
// timetable of every direct train between two stations, with the exact days each runs.
//
// The rules: messages apply in the order of their creation (equal: the order read); a path
// message replaces an earlier one of the same path (PA), a cancellation takes its days from
// its path, a detour takes its original days from the path it names. A train serves A → B
// when one may board at A with a departure and alight at a later B with an arrival. A
// connection's days are its departure dates at A; equal rows are one with the union of days.
#pragma once

#include "Chyba.h"
#include "TJizdniRad.h"
#include "ZpravaCzptt.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <functional>

// A station the sources do not know, or know under several names: the names nearest to it.
class ChybaStanice : public Chyba {
public:
    ChybaStanice(const QString &dotaz, const QStringList &nejblizsi, bool nejednoznacna);
    QStringList nejblizsi;
};

// One row of the import: its days as dates, before they become the column-C text.
struct SpojImportu {
    QString odjezd;
    QString prijezd;
    QString poznamka;
    QList<QDate> dny; // ascending
};

struct VysledekImportu {
    QString odkud; // the stations' names as the data spells them
    QString kam;
    QList<SpojImportu> spoje; // by departure, then arrival
};

// The timetable of an import's result: the route, and each row with its days in column C.
ObsahRadu obsahImportu(const VysledekImportu &v);

class ImportCzptt {
public:
    // `dvojice`: the pairs of stations (as typed) whose connections will be asked for; only
    // messages that can hold both stations of a pair are parsed. None: only the stations.
    ImportCzptt(QStringList zdroje, QList<QPair<QString, QString>> dvojice);

    // Reads all sources; `prubeh(precteno, celkem)` in bytes of the sources, false to stop.
    // Throws Chyba for a bad source. False when stopped.
    bool nacist(const std::function<bool(qint64, qint64)> &prubeh = {});

    // The stations where passengers board or alight, sorted the Czech way.
    QStringList stanice() const;

    // The timetable from `odkud` to `kam` (as typed), the days kept those from `od` to `doKdy`
    // (invalid: no bound). Throws ChybaStanice, or Chyba when no train runs between them.
    VysledekImportu spoje(const QString &odkud, const QString &kam, QDate od, QDate doKdy) const;

    // Messages that could not be read: how many, and the first one's name and reason.
    int necitelnych() const { return m_necitelnych; }
    QString prvniNecitelna() const { return m_prvniNecitelna; }
    // "3 zprávy nešlo přečíst, první: NAME"; empty when all were read.
    QString zpravaONecitelnych() const;

private:
    struct Stanice {
        QString nazev; // as the data first spells it
        QSet<QString> kody;
        bool cestujici = false;
    };
    struct Udalost {
        QByteArray vytvoreno;
        QByteArray pa;
        bool zruseni = false;
        int zprava = -1; // into m_zpravy; -1: a path message that holds neither pair
    };

    void zprava(const QString &nazev, const QByteArray &xml);
    void necitelna(const QString &nazev, const QString &duvod);
    const Stanice &najit(const QString &dotaz) const;

    QStringList m_zdroje;
    QList<QPair<QString, QString>> m_dvojice;
    QList<QPair<QString, QString>> m_klice; // the pairs' keys (klicStanice)
    QHash<QByteArray, QString> m_klicNazvu; // raw name bytes -> key, each name reduced once
    QHash<QString, Stanice> m_stanice;      // by key
    QHash<QString, QString> m_kody;         // code -> key
    QList<ZpravaCzptt> m_zpravy;
    QList<Udalost> m_udalosti;
    int m_necitelnych = 0;
    QString m_prvniNecitelna;
};
