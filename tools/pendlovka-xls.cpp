// pendlovka-xls: reads and writes timetable workbooks from the command line, over the same
// code the program uses, for people who script their timetables and for our tests.
//
// The JSON goes through streams both ways: the read writes it out while it walks the table,
// the write builds the timetable while it parses, so neither holds a JSON document of the
// table in memory.
#include "Halda.h"
#include "JsonVstup.h"
#include "JsonVystup.h"
#include "Sesit.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

const char *const kPouziti =
    "usage: pendlovka-xls read FILE [--formats]\n"
    "       pendlovka-xls write FILE < table.json\n"
    "       pendlovka-xls --help | --version\n"
    "\n"
    "Reads and writes Pendlovka's timetables: Excel 97-2003 workbooks (.xls).\n"
    "\n"
    "  read FILE      prints the first sheet of FILE as JSON on stdout\n"
    "    --formats    adds every cell's display format and the merged ranges\n"
    "  write FILE     writes the JSON on stdin into FILE, replacing it\n"
    "  --help         prints this text\n"
    "  --version      prints the version\n"
    "\n"
    "The JSON is {\"rows\": [[\"A1\", \"B1\"], [\"A2\", \"B2\"], ...], \"notes\": [[row, col, \"text\"], ...]}\n"
    "with 0-based table coordinates: row 0 is the route row, each further row a connection.\n"
    "\n"
    "Exit status: 0 done; 1 the workbook could not be read or written, or the output not\n"
    "written (the reason is the last line on stderr); 2 bad usage or bad JSON.\n";

constexpr int kSloupcuListu = 256;

// Bad usage or bad input: the caller gets the reason and the usage text, exit code 2.
struct ChybaPouziti {
    QString duvod;
};

void vypsat(FILE *kam, const QByteArray &bajty)
{
    std::fwrite(bajty.constData(), 1, size_t(bajty.size()), kam);
}

// ---------------------------------------------------------------------------------------
// read: the table as JSON

// "#rrggbb"
void barva(JsonVystup &ven, quint32 rgb)
{
    static const char hex[] = "0123456789abcdef";
    char d[9] = {'"', '#'};
    for (int i = 0; i < 6; ++i)
        d[2 + i] = hex[(rgb >> (20 - 4 * i)) & 0xF];
    d[8] = '"';
    ven.syrove(std::string_view(d, sizeof d));
}

const char *zarovnani(FormatBunky::Zarovnani z)
{
    switch (z) {
    case FormatBunky::Zarovnani::Vlevo:
        return "left";
    case FormatBunky::Zarovnani::Stred:
        return "center";
    case FormatBunky::Zarovnani::Vpravo:
        return "right";
    }
    return "left";
}

// One format as a JSON object, its members in name order.
void formatJson(JsonVystup &ven, const FormatBunky &f)
{
    ven.syrove("{\"bold\":");
    ven.logicka(f.tucne);
    ven.syrove(",\"color\":");
    barva(ven, f.barva);
    ven.syrove(",\"fill\":");
    barva(ven, f.vypln);
    ven.syrove(",\"font\":");
    ven.text(f.pismo);
    ven.syrove(",\"halign\":\"");
    ven.syrove(zarovnani(f.zarovnani));
    ven.syrove("\",\"italic\":");
    ven.logicka(f.kurziva);
    ven.syrove(",\"rotation\":");
    ven.cislo(f.otoceni);
    ven.syrove(",\"size\":");
    ven.cislo(f.velikost);
    ven.syrove(",\"strike\":");
    ven.logicka(f.preskrtnute);
    ven.syrove(",\"underline\":");
    ven.logicka(f.podtrzene);
    ven.znak('}');
}

// One table row as wide as the table: the first two cells, then the further columns.
void radekJson(JsonVystup &ven, const QString &prvni, const QString &druhy, const QMap<int, QString> &dalsi,
               int sloupcu)
{
    ven.znak('[');
    ven.text(prvni);
    if (sloupcu > 1) {
        ven.znak(',');
        ven.text(druhy);
    }
    // The cells a row does not hold are written as runs of empty texts.
    static const std::string prazdne = [] {
        std::string s;
        for (int i = 0; i < kSloupcuListu; ++i)
            s += ",\"\"";
        return s;
    }();
    const auto mezera = [&](int od, int az) {
        if (az > od)
            ven.syrove(std::string_view(prazdne).substr(0, size_t(az - od) * 3));
    };
    int c = 2;
    for (auto it = dalsi.lowerBound(2); it != dalsi.cend() && it.key() < sloupcu; ++it) {
        mezera(c, it.key());
        ven.znak(',');
        ven.text(it.value());
        c = it.key() + 1;
    }
    mezera(c, sloupcu);
    ven.znak(']');
}

// The members in name order: "formats" and "merged" (with --formats), "notes", "rows".
void tabulkaJson(JsonVystup &ven, const ObsahRadu &obsah, bool sFormaty)
{
    ven.znak('{');
    if (sFormaty) {
        const FormatyTabulky &ft = obsah.formaty;
        ven.syrove("\"formats\":[");
        bool prvni = true;
        for (int r = 0; r < ft.radku; ++r) {
            for (int c = 0; c < ft.sloupcu; ++c) {
                const FormatBunky *f = ft.format(r, c);
                if (!f)
                    continue;
                if (!prvni)
                    ven.znak(',');
                prvni = false;
                ven.znak('[');
                ven.cislo(r);
                ven.znak(',');
                ven.cislo(c);
                ven.znak(',');
                formatJson(ven, *f);
                ven.znak(']');
            }
        }
        ven.syrove("],\"merged\":[");
        prvni = true;
        for (const SloucenaOblast &o : ft.sloucene) {
            if (!prvni)
                ven.znak(',');
            prvni = false;
            ven.znak('[');
            for (const int v : {o.radek1, o.sloupec1, o.radek2}) {
                ven.cislo(v);
                ven.znak(',');
            }
            ven.cislo(o.sloupec2);
            ven.znak(']');
        }
        ven.syrove("],");
    }

    std::vector<std::tuple<int, int, const QString *>> poznamky;
    for (auto it = obsah.trasaPoznamky.cbegin(); it != obsah.trasaPoznamky.cend(); ++it)
        poznamky.emplace_back(0, it.key(), &it.value());
    for (qsizetype i = 0; i < obsah.spoje.size(); ++i) {
        const TSpoj &spoj = obsah.spoje[i];
        const int radek = int(i) + 1;
        if (!spoj.poznamka.isEmpty())
            poznamky.emplace_back(radek, 1, &spoj.poznamka);
        for (auto it = spoj.dalsiPoznamky.cbegin(); it != spoj.dalsiPoznamky.cend(); ++it)
            poznamky.emplace_back(radek, it.key(), &it.value());
    }
    std::stable_sort(poznamky.begin(), poznamky.end(), [](const auto &a, const auto &b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    ven.syrove("\"notes\":[");
    for (size_t i = 0; i < poznamky.size(); ++i) {
        const auto &[r, c, text] = poznamky[i];
        ven.syrove(i == 0 ? "[" : ",[");
        ven.cislo(r);
        ven.znak(',');
        ven.cislo(c);
        ven.znak(',');
        ven.text(*text);
        ven.znak(']');
    }

    ven.syrove("],\"rows\":[");
    radekJson(ven, obsah.odkud, obsah.kam, obsah.trasaDalsi, obsah.sloupcu);
    for (const TSpoj &spoj : obsah.spoje) {
        ven.znak(',');
        radekJson(ven, spoj.odjezd, spoj.prijezd, spoj.dalsi, obsah.sloupcu);
    }
    ven.syrove("]}\n");
}

// A command is done and all it had to write is out: the process ends without taking the
// table apart. A large one is hundreds of thousands of strings and list entries, freed one
// by one for nothing when the system takes the whole memory back anyway.
[[noreturn]] void hotovo()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

int cteni(const QString &cesta, bool sFormaty)
{
    TJizdniRad rad;
    Nacist_sesit(cesta, rad);
    JsonVystup ven(stdout);
    tabulkaJson(ven, rad, sFormaty);
    if (!ven.dokoncit())
        throw Chyba(QStringLiteral("Cannot write to the standard output. %1").arg(qt_error_string(ven.chyba())));
    hotovo();
}

// ---------------------------------------------------------------------------------------
// write: JSON into a timetable

struct Poznamka {
    std::optional<double> radek;
    std::optional<double> sloupec;
    std::optional<QString> text;
    int prvku = 0;
};

int cele(const std::optional<double> &v, const char *co)
{
    const double d = v.value_or(-1);
    if (!v || d < 0 || d > 1e9 || d != int(d))
        throw ChybaPouziti{QStringLiteral("%1 must be a whole number from 0 up").arg(QLatin1String(co))};
    return int(d);
}

// "rows": row 0 the route, every further row a connection; gives the number of rows and
// the table's width (its longest row). Rows past the sheet's last are counted, not kept:
// one beyond the limit is enough for the write to refuse the table with its own message,
// and cells past the last column likewise.
std::pair<qsizetype, int> radkyZJson(JsonVstup &vstup, ObsahRadu &obsah)
{
    if (vstup.druh() != JsonVstup::Druh::Pole)
        throw ChybaPouziti{QStringLiteral("the JSON object needs \"rows\": an array of rows")};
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
            throw ChybaPouziti{QStringLiteral("each row must be an array of strings")};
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
                throw ChybaPouziti{QStringLiteral("each cell must be a string")};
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
        throw ChybaPouziti{QStringLiteral("\"notes\" must be an array of [row, col, \"text\"]")};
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

void tabulkaZJson(JsonVstup &vstup, ObsahRadu &obsah)
{
    if (vstup.druh() != JsonVstup::Druh::Objekt)
        throw ChybaPouziti{QStringLiteral("the JSON on stdin must be an object")};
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
        throw ChybaPouziti{QStringLiteral("the JSON object needs \"rows\": an array of rows")};

    const qsizetype radku = std::max<qsizetype>(radky->first, 1);
    obsah.sloupcu = radky->second > 0 ? radky->second : 2;
    if (obsah.spoje.isEmpty())
        obsah.spoje.append(TSpoj{});

    for (Poznamka &p : poznamky) {
        if (p.prvku != 3 || !p.text)
            throw ChybaPouziti{QStringLiteral("each note must be [row, col, \"text\"]")};
        const int r = cele(p.radek, "a note's row");
        const int c = cele(p.sloupec, "a note's column");
        if (r >= radku || c >= obsah.sloupcu)
            throw ChybaPouziti{QStringLiteral("the note at row %1, column %2 lies outside the table").arg(r).arg(c)};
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

int zapis(const QString &cesta)
{
    TJizdniRad rad;
    try {
        JsonVstup vstup(stdin);
        tabulkaZJson(vstup, rad);
    } catch (const ChybaJson &e) {
        throw ChybaPouziti{QStringLiteral("bad JSON on stdin at offset %1: %2").arg(e.pozice).arg(e.popis)};
    }
    Zapsat_sesit(cesta, rad);
    hotovo();
}

int beh(int argc, char **argv)
{
    if (argc == 2 && (QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h")) {
        vypsat(stdout, kPouziti);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--version") {
        vypsat(stdout, "pendlovka-xls " PENDLOVKA_VERSION "\n");
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc < 3)
        throw ChybaPouziti{QStringLiteral("missing command or file")};
    const QByteArray prikaz = argv[1];
    const QString cesta = QFile::decodeName(argv[2]);
    if (cesta.isEmpty())
        throw ChybaPouziti{QStringLiteral("the file name is empty")};
    if (prikaz == "read") {
        bool sFormaty = false;
        for (int i = 3; i < argc; ++i) {
            if (QByteArray(argv[i]) == "--formats")
                sFormaty = true;
            else
                throw ChybaPouziti{QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argv[i]))};
        }
        return cteni(cesta, sFormaty);
    }
    if (prikaz == "write") {
        if (argc > 3)
            throw ChybaPouziti{QStringLiteral("write takes no options")};
        return zapis(cesta);
    }
    throw ChybaPouziti{QStringLiteral("unknown command %1").arg(QString::fromLocal8Bit(prikaz))};
}

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // JSON and workbooks pass byte for byte: no line ends turned into CR LF, nor back.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    pripravitHaldu();
    try {
        return beh(argc, argv);
    } catch (const ChybaPouziti &e) {
        vypsat(stderr, "pendlovka-xls: " + e.duvod.toUtf8() + "\n\n" + kPouziti);
        return 2;
    } catch (const Chyba &e) {
        vypsat(stderr, e.zprava().toUtf8() + "\n");
        return 1;
    } catch (const std::bad_alloc &) {
        vypsat(stderr, "Out of memory\n");
        return 1;
    }
}
