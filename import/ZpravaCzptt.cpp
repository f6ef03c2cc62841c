// Reads a CZPTT message with QXmlStreamReader, element by element, keeping only what the
// import rules use.
#include "ZpravaCzptt.h"

#include <QXmlStreamReader>

namespace {

struct Identifikator {
    QString typ, spolecnost, jadro, varianta, rok;
    QString text() const
    {
        // Produces "company/core/variant/year". PrehledZpravy builds its pa from the same four
        // values in the same order.
        return spolecnost + QLatin1Char('/') + jadro + QLatin1Char('/') + varianta + QLatin1Char('/') + rok;
    }
};

// "2021-12-12T00:00:00" (or without the time): the date.
QDate datum(const QString &text)
{
    // Only the first ten characters, the date, are parsed. Any time part is ignored, and a
    // malformed date gives an invalid QDate.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// "22:44:00.0000000+01:00": Prague wall time, the suffix ignored; minutes, -1 unreadable.
int minuty(const QString &text)
{
    // For example, "22:44:00.0000000+01:00" gives 22·60 + 44 = 1364. Hours of 24 or more, or
    // minutes of 60 or more, give -1.
    if (text.size() < 5 || text[2] != QLatin1Char(':'))
        return -1;
    bool ok1 = false, ok2 = false;
    const int h = text.left(2).toInt(&ok1), m = text.mid(3, 2).toInt(&ok2);
    return ok1 && ok2 && h < 24 && m < 60 ? h * 60 + m : -1;
}

// A calendar's bitmap covers its period day for day; one that does not would put every
// day after the gap on a wrong date.
KalendarCzptt kalendar(const QString &bitmapa, const QString &od, const QString &doKdy, const QString &co)
{
    KalendarCzptt k;
    k.zacatek = datum(od);
    const QDate konec = datum(doKdy);
    if (!k.zacatek.isValid() || !konec.isValid())
        throw ChybaZpravy{QStringLiteral("%1 nemá platné období").arg(co)};
    // The period counts both of its end days. From 2021-12-12 to 2021-12-14 the bitmap must
    // therefore have exactly 3 characters.
    if (k.zacatek.daysTo(konec) + 1 != bitmapa.size())
        throw ChybaZpravy{QStringLiteral("%1 má %2 dní, ale období %3–%4 jich má %5")
                              .arg(co)
                              .arg(bitmapa.size())
                              .arg(k.zacatek.toString(Qt::ISODate), konec.toString(Qt::ISODate))
                              .arg(k.zacatek.daysTo(konec) + 1)};
    for (const QChar c : bitmapa)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            throw ChybaZpravy{QStringLiteral("%1 obsahuje jiný znak než 0 a 1").arg(co)};
    // The bitmap is plain ASCII once the check above has passed, so Latin-1 loses nothing.
    k.bitmapa = bitmapa.toLatin1();
    return k;
}

} // namespace

// Day i of the bitmap is zacatek + i. For example, "101" starting 2021-12-12 gives 12 and 14
// December.
QList<QDate> KalendarCzptt::dny() const
{
    QList<QDate> v;
    for (qsizetype i = 0; i < bitmapa.size(); ++i)
        if (bitmapa[i] == '1')
            v << zacatek.addDays(i);
    return v;
}

ZpravaCzptt precistZpravu(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    ZpravaCzptt z;
    // Elements are identified by their name together with their parent and depth on this stack.
    // The parser never builds a tree.
    QStringList cesta; // the open elements, the root first
    QString text;
    Identifikator id;
    QString paVlastni, paSouvisejici;
    QString bitmapa, od, doKdy;
    QString parametr, hodnota;
    QString puvodniBitmapa, puvodniOd, puvodniDo;
    QString kvalifikator, cas, posun;
    BodTrasy bod;
    bool vBodu = false;
    QStringList cinnosti;

    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString jmeno = r.name().toString();
            // The first start element is the root. It decides whether the message is a path or a
            // cancellation; any other root is rejected.
            if (cesta.isEmpty()) {
                if (jmeno == QLatin1String("CZPTTCISMessage"))
                    z.druh = ZpravaCzptt::Druh::Trasa;
                else if (jmeno == QLatin1String("CZCanceledPTTMessage"))
                    z.druh = ZpravaCzptt::Druh::Zruseni;
                else
                    throw ChybaZpravy{QStringLiteral("není zpráva jízdního řádu (%1)").arg(jmeno)};
            }
            cesta << jmeno;
            // The text is cleared at every start and end, so at an end it holds only the element's
            // own text. That is complete for leaf elements.
            text.clear();
            // Only a location at depth three, a grandchild of the root, opens a point. The point's
            // fields are collected until its end element.
            if (jmeno == QLatin1String("CZPTTLocation") && cesta.size() == 3) {
                bod = {};
                cinnosti.clear();
                vBodu = true;
            } else if (jmeno == QLatin1String("Timing")) {
                kvalifikator = r.attributes().value(QLatin1String("TimingQualifierCode")).toString();
                cas.clear();
                posun.clear();
            } else if (jmeno.endsWith(QLatin1String("PlannedTransportIdentifiers"))) {
                id = {};
            } else if (jmeno == QLatin1String("NetworkSpecificParameter")) {
                parametr.clear();
                hodnota.clear();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            text += r.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString jmeno = cesta.takeLast();
            const QString rodic = cesta.isEmpty() ? QString() : cesta.last();
            const QString t = text.trimmed();
            text.clear();
            if (rodic.endsWith(QLatin1String("PlannedTransportIdentifiers"))) {
                if (jmeno == QLatin1String("ObjectType"))
                    id.typ = t;
                else if (jmeno == QLatin1String("Company"))
                    id.spolecnost = t;
                else if (jmeno == QLatin1String("Core"))
                    id.jadro = t;
                else if (jmeno == QLatin1String("Variant"))
                    id.varianta = t;
                else if (jmeno == QLatin1String("TimetableYear"))
                    id.rok = t;
            } else if (jmeno == QLatin1String("PlannedTransportIdentifiers")) {
                // Only a block of type PA counts. If several such blocks occur, the last one wins.
                if (id.typ == QLatin1String("PA"))
                    paVlastni = id.text();
            } else if (jmeno == QLatin1String("RelatedPlannedTransportIdentifiers")) {
                if (id.typ == QLatin1String("PA"))
                    paSouvisejici = id.text();
            } else if ((jmeno == QLatin1String("CZPTTCreation") || jmeno == QLatin1String("CZPTTCancelation")) &&
                       cesta.size() == 1) {
                z.vytvoreno = t;
            } else if (jmeno == QLatin1String("BitmapDays") && rodic == QLatin1String("PlannedCalendar")) {
                bitmapa = t;
            } else if (jmeno == QLatin1String("StartDateTime") && rodic == QLatin1String("ValidityPeriod")) {
                od = t;
            } else if (jmeno == QLatin1String("EndDateTime") && rodic == QLatin1String("ValidityPeriod")) {
                doKdy = t;
            } else if (vBodu) {
                if (jmeno == QLatin1String("LocationPrimaryCode"))
                    bod.kod = t;
                else if (jmeno == QLatin1String("PrimaryLocationName"))
                    bod.nazev = t;
                else if (jmeno == QLatin1String("Time"))
                    cas = t;
                else if (jmeno == QLatin1String("Offset"))
                    posun = t;
                else if (jmeno == QLatin1String("Timing")) {
                    // The stored value is minutes counted from the day the train sets off. Offset
                    // 1 at 00:15 gives 1440 + 15 = 1455. An empty offset means day 0, and offsets
                    // above 30 days are rejected.
                    const int m = minuty(cas);
                    bool ok = posun.isEmpty();
                    const int dni = posun.isEmpty() ? 0 : posun.toInt(&ok);
                    if (m < 0 || !ok || dni < 0 || dni > 30)
                        throw ChybaZpravy{
                            QStringLiteral("čas „%1“ (posun %2) v bodě %3 nelze přečíst").arg(cas, posun, bod.nazev)};
                    // ALA sets the arrival and ALD the departure. Timings with any other qualifier
                    // are read and checked, then dropped.
                    if (kvalifikator == QLatin1String("ALA"))
                        bod.prijezd = dni * 24 * 60 + m;
                    else if (kvalifikator == QLatin1String("ALD"))
                        bod.odjezd = dni * 24 * 60 + m;
                } else if (jmeno == QLatin1String("TrainActivityType"))
                    cinnosti << t;
                else if (jmeno == QLatin1String("OperationalTrainNumber"))
                    bod.cislo = t;
                else if (jmeno == QLatin1String("CommercialTrafficType"))
                    bod.kategorie = t.toInt();
                else if (jmeno == QLatin1String("Name"))
                    parametr = t;
                else if (jmeno == QLatin1String("Value"))
                    hodnota = t;
                else if (jmeno == QLatin1String("NetworkSpecificParameter")) {
                    if (parametr == QLatin1String("CZAlternativeTransport") && hodnota == QLatin1String("1"))
                        bod.nahradniBus = true;
                } else if (jmeno == QLatin1String("CZPTTLocation")) {
                    // 0001 a stop for passengers both ways, unless 0028 (boarding only) or
                    // 0029 (alighting only) narrows it; without any of them no passenger
                    // uses the point.
                    const bool zastavka = cinnosti.contains(QLatin1String("0001"));
                    const bool jenNastup = cinnosti.contains(QLatin1String("0028"));
                    const bool jenVystup = cinnosti.contains(QLatin1String("0029"));
                    bod.nastup = (zastavka && !jenVystup) || jenNastup;
                    bod.vystup = (zastavka && !jenNastup) || jenVystup;
                    z.body << bod;
                    vBodu = false;
                }
            } else if (cesta.size() == 2 && rodic == QLatin1String("NetworkSpecificParameter")) {
                // The root's own parameters: the train's name and a detour's original days.
                if (jmeno == QLatin1String("Name"))
                    parametr = t;
                else if (jmeno == QLatin1String("Value"))
                    hodnota = t;
            } else if (cesta.size() == 1 && jmeno == QLatin1String("NetworkSpecificParameter")) {
                // Root parameters with other names are read and then ignored.
                if (parametr == QLatin1String("CZTrainName"))
                    z.nazevVlaku = hodnota;
                else if (parametr == QLatin1String("CZReroute"))
                    z.objizdka = hodnota == QLatin1String("1");
                else if (parametr == QLatin1String("CZOriginalCalendarBitmap"))
                    puvodniBitmapa = hodnota;
                else if (parametr == QLatin1String("CZOriginalCalendarStartDate"))
                    puvodniOd = hodnota;
                else if (parametr == QLatin1String("CZOriginalCalendarEndDate"))
                    puvodniDo = hodnota;
            }
            break;
        }
        default:
            break;
        }
    }
    // An XML error ends the loop through atEnd. It is reported only here, after the loop.
    if (r.hasError())
        throw ChybaZpravy{
            QStringLiteral("není dobře utvořené XML: %1 (řádek %2)").arg(r.errorString()).arg(r.lineNumber())};
    if (paVlastni.isEmpty())
        throw ChybaZpravy{QStringLiteral("chybí identifikátor trasy (PA)")};
    z.pa = paVlastni;
    // Every message, cancellations included, must carry a valid calendar. Otherwise the whole
    // message is rejected.
    z.kalendar = kalendar(bitmapa, od, doKdy, QStringLiteral("Kalendář"));
    // A detour must name the path it replaces and carry that path's original calendar, checked by
    // the same rules.
    if (z.objizdka) {
        if (paSouvisejici.isEmpty())
            throw ChybaZpravy{QStringLiteral("objížďka neuvádí původní trasu")};
        z.puvodniPa = paSouvisejici;
        z.puvodniKalendar = kalendar(puvodniBitmapa, puvodniOd, puvodniDo, QStringLiteral("Původní kalendář objížďky"));
    }
    return z;
}

// Any code without a case here yields an empty string.
QString zkratkaKategorie(int kod)
{
    switch (kod) {
    case 50:
        return QStringLiteral("EC");
    case 63:
        return QStringLiteral("IC");
    case 69:
        return QStringLiteral("Ex");
    case 70:
        return QStringLiteral("EN");
    case 84:
        return QStringLiteral("Os");
    case 94:
        return QStringLiteral("SC");
    case 122:
        return QStringLiteral("Sp");
    case 157:
        return QStringLiteral("R");
    case 209:
        return QStringLiteral("rj");
    case 9000:
        return QStringLiteral("Rx");
    case 9001:
        return QStringLiteral("TLX");
    case 9002:
        return QStringLiteral("TL");
    case 9003:
        return QStringLiteral("LE");
    case 9004:
        return QStringLiteral("RJ");
    case 9005:
        return QStringLiteral("AEx");
    case 9006:
        return QStringLiteral("NJ");
    case 9007:
        return QStringLiteral("LET");
    }
    return {};
}
