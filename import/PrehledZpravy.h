// A glance at a message's bytes, without parsing it: what it is, the path it belongs to and
// the points it names. It decides which messages the importer parses at all (only those that
// can hold both stations, or change another path), and it lists the stations; a search for
// a few tags costs a fraction of what an XML parser does.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct PrehledZpravy {
    bool zruseni = false;  // a cancellation
    bool objizdka = false; // a detour: it takes days from another path
    QByteArray pa;         // as ZpravaCzptt::pa spells it
    QByteArray vytvoreno;
    struct Bod {
        QByteArrayView kod;
        QByteArrayView nazev;   // raw, as the bytes hold it
        bool cestujici = false; // a passenger may board or alight here
    };
    QList<Bod> body;
};

// False when the bytes name no path; the views point into `xml`.
bool prehledZpravy(QByteArrayView xml, PrehledZpravy &p);
