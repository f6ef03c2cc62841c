// The glance: memchr/memmem-style searches for the few tags that matter.
#include "PrehledZpravy.h"

namespace {

// The text of the first <tag>...</tag> in `v` from `od`, and where it ends; empty view and
// -1 when there is none.
QByteArrayView prvni(QByteArrayView v, QByteArrayView zacatek, QByteArrayView konec, qsizetype &od)
{
    const qsizetype a = v.indexOf(zacatek, od);
    if (a < 0) {
        od = -1;
        return {};
    }
    const qsizetype b = v.indexOf(konec, a + zacatek.size());
    if (b < 0) {
        od = -1;
        return {};
    }
    od = b + konec.size();
    return v.sliced(a + zacatek.size(), b - a - zacatek.size()).trimmed();
}

QByteArrayView hodnota(QByteArrayView v, QByteArrayView zacatek, QByteArrayView konec)
{
    qsizetype od = 0;
    return prvni(v, zacatek, konec, od);
}

} // namespace

bool prehledZpravy(QByteArrayView xml, PrehledZpravy &p)
{
    p = {};
    // The root is the first element after the declaration; a cancellation has no points.
    const QByteArrayView hlava = xml.first(std::min<qsizetype>(xml.size(), 400));
    p.zruseni = hlava.contains(QByteArrayView("<CZCanceledPTTMessage"));
    p.objizdka = xml.contains(QByteArrayView("<Name>CZReroute</Name>"));

    // The path: the identifiers block whose object type is PA.
    qsizetype od = 0;
    for (;;) {
        const QByteArrayView blok = prvni(xml, "<PlannedTransportIdentifiers>", "</PlannedTransportIdentifiers>", od);
        if (od < 0)
            return false;
        if (hodnota(blok, "<ObjectType>", "</ObjectType>") == QByteArrayView("PA")) {
            p.pa = hodnota(blok, "<Company>", "</Company>").toByteArray() + '/' +
                   hodnota(blok, "<Core>", "</Core>").toByteArray() + '/' +
                   hodnota(blok, "<Variant>", "</Variant>").toByteArray() + '/' +
                   hodnota(blok, "<TimetableYear>", "</TimetableYear>").toByteArray();
            break;
        }
    }
    p.vytvoreno = hodnota(xml, p.zruseni ? QByteArrayView("<CZPTTCancelation>") : QByteArrayView("<CZPTTCreation>"),
                          p.zruseni ? QByteArrayView("</CZPTTCancelation>") : QByteArrayView("</CZPTTCreation>"))
                      .toByteArray();
    if (p.zruseni)
        return true;

    od = 0;
    for (;;) {
        const QByteArrayView bod = prvni(xml, "<CZPTTLocation>", "</CZPTTLocation>", od);
        if (od < 0)
            break;
        PrehledZpravy::Bod b;
        b.kod = hodnota(bod, "<LocationPrimaryCode>", "</LocationPrimaryCode>");
        b.nazev = hodnota(bod, "<PrimaryLocationName>", "</PrimaryLocationName>");
        b.cestujici = bod.contains(QByteArrayView("<TrainActivityType>0001<")) ||
                      bod.contains(QByteArrayView("<TrainActivityType>0028<")) ||
                      bod.contains(QByteArrayView("<TrainActivityType>0029<"));
        p.body << b;
    }
    return true;
}
