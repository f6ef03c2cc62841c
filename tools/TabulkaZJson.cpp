// The JSON table is read in one pass: "rows" fills the timetable as it comes, "notes" are
// kept aside and placed once the table's size is known, in whichever order the two come.
#include "TabulkaZJson.h"

#include "Sesit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Poznamka {
    std::optional<double> radek;
    std::optional<double> sloupec;
    std::optional<QString> text;
    int prvku = 0;
};

int cele(const std::optional<double> &v, const char *co)
{
    const double d = v.value_or(-1);
    // NaN is a number beyond a double's range: too far out for any table, whatever its sign.
    if (std::isnan(d) || d > 1e9)
        throw ChybaTabulky{QStringLiteral("%1 is out of range").arg(QLatin1String(co))};
    if (d < 0 || d != int(d))
        throw ChybaTabulky{QStringLiteral("%1 must be a whole number from 0 up").arg(QLatin1String(co))};
    return int(d);
}

// "rows": row 0 the route, every further row a connection; gives the number of rows and
// the table's width (its longest row). Rows past the sheet's last are counted, not kept:
// one beyond the limit is enough for the write to refuse the table with its own message,
// and cells past the last column likewise.
std::pair<qsizetype, int> radkyZJson(JsonVstup &vstup, ObsahRadu &obsah)
{
    if (vstup.druh() != JsonVstup::Druh::Pole)
        throw ChybaTabulky{QStringLiteral("the JSON object needs \"rows\": an array of rows")};
    obsah.odkud.clear();
    obsah.kam.clear();
    obsah.trasaDalsi.clear();
    obsah.trasaPoznamky.clear();
    obsah.spoje.clear();
    qsizetype radku = 0;
    int sirka = 0;
    vstup.zacatekPole();
    while (vstup.prvek()) {
        if (vstup.druh() != JsonVstup::Druh::Pole)
            throw ChybaTabulky{QStringLiteral("each row must be an array of strings")};
        // Where the row's cells go: nowhere for a row past the sheet's last, which is only
        // counted. A connection is built in its place in the list, not moved there.
        QString *prvni = nullptr;
        QString *druhy = nullptr;
        QMap<int, QString> *dalsi = nullptr;
        if (radku == 0) {
            prvni = &obsah.odkud;
            druhy = &obsah.kam;
            dalsi = &obsah.trasaDalsi;
        } else if (obsah.spoje.size() <= kMaxSpoju) {
            TSpoj &spoj = obsah.spoje.emplaceBack();
            prvni = &spoj.odjezd;
            druhy = &spoj.prijezd;
            dalsi = &spoj.dalsi;
        }
        int c = 0;
        vstup.zacatekPole();
        while (vstup.prvek()) {
            if (vstup.druh() != JsonVstup::Druh::Text)
                throw ChybaTabulky{QStringLiteral("each cell must be a string")};
            QString text = vstup.text();
            if (prvni) {
                if (c == 0)
                    *prvni = std::move(text);
                else if (c == 1)
                    *druhy = std::move(text);
                else if (!text.isEmpty() && c < kSloupcuListu)
                    dalsi->insert(c, std::move(text));
            }
            c = std::min(c, kSloupcuListu) + 1;
        }
        sirka = std::max(sirka, c);
        ++radku;
    }
    return {radku, sirka};
}

// "notes": [[row, col, "text"], ...], checked once the table is known.
std::vector<Poznamka> poznamkyZJson(JsonVstup &vstup)
{
    std::vector<Poznamka> poznamky;
    if (vstup.druh() == JsonVstup::Druh::Null) {
        vstup.preskocit();
        return poznamky;
    }
    if (vstup.druh() != JsonVstup::Druh::Pole)
        throw ChybaTabulky{QStringLiteral("\"notes\" must be an array of [row, col, \"text\"]")};
    vstup.zacatekPole();
    while (vstup.prvek()) {
        Poznamka p;
        if (vstup.druh() != JsonVstup::Druh::Pole) {
            vstup.preskocit();
            poznamky.push_back(p);
            continue;
        }
        vstup.zacatekPole();
        while (vstup.prvek()) {
            const JsonVstup::Druh druh = vstup.druh();
            if (p.prvku < 2 && druh == JsonVstup::Druh::Cislo)
                (p.prvku == 0 ? p.radek : p.sloupec) = vstup.cislo();
            else if (p.prvku == 2 && druh == JsonVstup::Druh::Text)
                p.text = vstup.text();
            else
                vstup.preskocit();
            ++p.prvku;
        }
        poznamky.push_back(std::move(p));
    }
    return poznamky;
}

} // namespace

void tabulkaZJson(JsonVstup &vstup, ObsahRadu &obsah)
{
    if (vstup.druh() != JsonVstup::Druh::Objekt)
        throw ChybaTabulky{QStringLiteral("the JSON on stdin must be an object")};
    std::optional<std::pair<qsizetype, int>> radky;
    std::vector<Poznamka> poznamky;
    vstup.zacatekObjektu();
    QString klic;
    while (vstup.klic(klic)) {
        if (klic == u"rows")
            radky = radkyZJson(vstup, obsah);
        else if (klic == u"notes")
            poznamky = poznamkyZJson(vstup);
        else
            vstup.preskocit();
    }
    vstup.konec();
    if (!radky)
        throw ChybaTabulky{QStringLiteral("the JSON object needs \"rows\": an array of rows")};

    const qsizetype radku = std::max<qsizetype>(radky->first, 1);
    obsah.sloupcu = radky->second > 0 ? radky->second : 2;
    if (obsah.spoje.isEmpty())
        obsah.spoje.append(TSpoj{});

    for (Poznamka &p : poznamky) {
        if (p.prvku != 3 || !p.text)
            throw ChybaTabulky{QStringLiteral("each note must be [row, col, \"text\"]")};
        const int r = cele(p.radek, "a note's row");
        const int c = cele(p.sloupec, "a note's column");
        if (r >= radku || c >= obsah.sloupcu)
            throw ChybaTabulky{QStringLiteral("the note at row %1, column %2 lies outside the table").arg(r).arg(c)};
        if (r > obsah.spoje.size())
            continue; // a row not kept: the write refuses the table anyway
        if (r == 0)
            obsah.trasaPoznamky.insert(c, std::move(*p.text));
        else if (c == 1)
            obsah.spoje[r - 1].poznamka = std::move(*p.text);
        else
            obsah.spoje[r - 1].dalsiPoznamky.insert(c, std::move(*p.text));
    }
}
