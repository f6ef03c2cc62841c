// pendlovka-xls: reads and writes timetable workbooks from the command line, over the same
// code the program uses, for people who script their timetables and for our tests.
//
// The JSON goes through streams both ways: the read writes it out while it walks the table,
// the write builds the timetable while it parses, so neither holds a JSON document of the
// table in memory.
#include "Argument.h"
#include "Dny.h"
#include "Halda.h"
#include "ImportCzptt.h"
#include "JsonVstup.h"
#include "JsonVystup.h"
#include "Sesit.h"
#include "TabulkaZJson.h"

#include <QByteArray>
#include <QDate>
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
    "       pendlovka-xls import SOURCE... --from A --to B [--od YYYY-MM-DD] [--do YYYY-MM-DD]\n"
    "       pendlovka-xls stations SOURCE...\n"
    "       pendlovka-xls days TEXT [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "       pendlovka-xls days --dates FILE\n"
    "       pendlovka-xls --help | --version\n"
    "\n"
    "Reads and writes Pendlovka's timetables: Excel 97-2003 workbooks (.xls).\n"
    "\n"
    "  read FILE      prints the first sheet of FILE as JSON on stdout\n"
    "    --formats    adds the cells' display formats (the distinct formats and runs of\n"
    "                 cells that share one) and the merged ranges\n"
    "  write FILE     writes the JSON on stdin into FILE, replacing it\n"
    "  import SOURCE...  prints as JSON (as read does) the timetable of the direct trains from\n"
    "                 station A to station B in the official rail timetable (CZPTT XML): each\n"
    "                 SOURCE a ZIP of messages, a change message, an .xml or a folder of them;\n"
    "                 the days kept are those from --od (default today) to --do (default the\n"
    "                 last day in the sources)\n"
    "  stations SOURCE...  prints the stations where passengers board or alight, one a line\n"
    "  days TEXT      prints the days (YYYY-MM-DD, one a line) from --from (today) to --to\n"
    "                 (a year later) on which a connection with column C = TEXT runs\n"
    "  days --dates FILE  prints column C for the days in FILE (YYYY-MM-DD a line; - is stdin)\n"
    "  --help         prints this text\n"
    "  --version      prints the version\n"
    "\n"
    "The JSON is {\"rows\": [[\"A1\", \"B1\"], [\"A2\", \"B2\"], ...], \"notes\": [[row, col, \"text\"], ...]}\n"
    "with 0-based table coordinates: row 0 is the route row, each further row a connection.\n"
    "\n"
    "Exit status: 0 done; 1 the workbook or a source could not be read or written, or the output\n"
    "not written (the reason is the last line on stderr); 2 bad usage, bad JSON, a days text\n"
    "that cannot be read, or a station the sources do not know or know under several names\n"
    "(the nearest names follow).\n";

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

// The display formats of the read range: each distinct format once in "formats", and in
// "cellFormats" the runs of cells that share one, as [row, column, count, index]: `count`
// cells from (row, column) on in reading order (along the row, then on from column 0 of the
// next), all in format `index`. A sheet with a few formatted cells at its far corners is a
// few runs, not an object per cell of the range between them.
void formatyJson(JsonVystup &ven, const FormatyTabulky &ft)
{
    ven.syrove("\"cellFormats\":[");
    const qsizetype bunek = qsizetype(ft.radku) * ft.sloupcu;
    bool prvni = true;
    for (qsizetype i = 0; i < bunek && i < ft.bunky.size();) {
        const int format = ft.bunky[i];
        qsizetype konec = i + 1;
        while (konec < bunek && konec < ft.bunky.size() && ft.bunky[konec] == format)
            ++konec;
        if (format >= 0) {
            ven.syrove(prvni ? "[" : ",[");
            prvni = false;
            ven.cislo(int(i / ft.sloupcu));
            ven.znak(',');
            ven.cislo(int(i % ft.sloupcu));
            ven.znak(',');
            ven.cislo(konec - i);
            ven.znak(',');
            ven.cislo(format);
            ven.znak(']');
        }
        i = konec;
    }
    ven.syrove("],\"formats\":[");
    for (qsizetype i = 0; i < ft.formaty.size(); ++i) {
        if (i > 0)
            ven.znak(',');
        formatJson(ven, ft.formaty[i]);
    }
}

// The members in name order: "cellFormats", "formats" and "merged" (with --formats),
// "notes", "rows".
void tabulkaJson(JsonVystup &ven, const ObsahRadu &obsah, bool sFormaty)
{
    ven.znak('{');
    if (sFormaty) {
        const FormatyTabulky &ft = obsah.formaty;
        formatyJson(ven, ft);
        ven.syrove("],\"merged\":[");
        bool prvni = true;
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
    // The cells as stored: straight from the reader, without the timetable's reading of
    // times (and its rewriting of every time cell) that a load into the window adds.
    const ObsahRadu obsah = nacistXls(precistSoubor(cesta), cesta);
    JsonVystup ven(stdout);
    tabulkaJson(ven, obsah, sFormaty);
    if (!ven.dokoncit())
        throw Chyba(QStringLiteral("Cannot write to the standard output. %1").arg(qt_error_string(ven.chyba())));
    hotovo();
}

// ---------------------------------------------------------------------------------------
// write: JSON into a timetable

int zapis(const QString &cesta)
{
    TJizdniRad rad;
    try {
        JsonVstup vstup(stdin);
        tabulkaZJson(vstup, rad);
    } catch (const ChybaJson &e) {
        throw ChybaPouziti{QStringLiteral("bad JSON on stdin at offset %1: %2").arg(e.pozice).arg(e.popis)};
    } catch (const ChybaTabulky &e) {
        throw ChybaPouziti{e.duvod};
    }
    Zapsat_sesit(cesta, rad);
    hotovo();
}

// ---------------------------------------------------------------------------------------
// import, stations: the official timetable

// Messages the sources hold that could not be read do not stop the import; the user hears
// how many there were.
void hlasitNecitelne(const ImportCzptt &imp)
{
    if (imp.necitelnych() > 0)
        vypsat(stderr, "pendlovka-xls: " + imp.zpravaONecitelnych().toUtf8() + "\n");
}

QDate datumVolby(const QByteArray &volba, const char *text)
{
    const QDate d = QDate::fromString(QString::fromLocal8Bit(text), Qt::ISODate);
    if (!d.isValid())
        throw ChybaPouziti{QStringLiteral("%1 needs a date YYYY-MM-DD").arg(QString::fromLatin1(volba))};
    return d;
}

int import(int argc, char **argv)
{
    QStringList zdroje;
    QString odkud, kam;
    QDate od = QDate::currentDate(), doKdy;
    for (int i = 2; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--from" || a == "--to" || a == "--od" || a == "--do") {
            if (i + 1 >= argc)
                throw ChybaPouziti{QStringLiteral("%1 needs a value").arg(QString::fromLatin1(a))};
            const char *hodnota = argv[++i];
            if (a == "--from")
                odkud = argument(argv, i);
            else if (a == "--to")
                kam = argument(argv, i);
            else if (a == "--od")
                od = datumVolby(a, hodnota);
            else
                doKdy = datumVolby(a, hodnota);
        } else if (a.startsWith("--")) {
            throw ChybaPouziti{QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(a))};
        } else {
            zdroje << argument(argv, i);
        }
    }
    if (zdroje.isEmpty() || odkud.trimmed().isEmpty() || kam.trimmed().isEmpty())
        throw ChybaPouziti{QStringLiteral("import needs a SOURCE, --from and --to")};
    ImportCzptt imp(zdroje, {{odkud, kam}});
    imp.nacist();
    hlasitNecitelne(imp);
    const ObsahRadu obsah = obsahImportu(imp.spoje(odkud, kam, od, doKdy));
    JsonVystup ven(stdout);
    tabulkaJson(ven, obsah, false);
    if (!ven.dokoncit())
        throw Chyba(QStringLiteral("Cannot write to the standard output. %1").arg(qt_error_string(ven.chyba())));
    hotovo();
}

int stanice(int argc, char **argv)
{
    QStringList zdroje;
    for (int i = 2; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--"))
            throw ChybaPouziti{QStringLiteral("stations takes no options")};
        zdroje << argument(argv, i);
    }
    ImportCzptt imp(zdroje, {});
    imp.nacist();
    hlasitNecitelne(imp);
    QByteArray ven;
    for (const QString &s : imp.stanice())
        ven += s.toUtf8() + '\n';
    vypsat(stdout, ven);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw Chyba(QStringLiteral("Cannot write to the standard output."));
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
    if (argc >= 2 && QByteArray(argv[1]) == "days")
        return prikazDny(argc, argv);
    if (argc < 3)
        throw ChybaPouziti{QStringLiteral("missing command or file")};
    if (QByteArray(argv[1]) == "import")
        return import(argc, argv);
    if (QByteArray(argv[1]) == "stations")
        return stanice(argc, argv);
    const QByteArray prikaz = argv[1];
    const QString cesta = argument(argv, 2);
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
    } catch (const ChybaStanice &e) {
        // The names nearest to what was typed are the whole answer; the usage text is not.
        vypsat(stderr, "pendlovka-xls: " + e.zprava().toUtf8() + "\n");
        return 2;
    } catch (const Chyba &e) {
        vypsat(stderr, e.zprava().toUtf8() + "\n");
        return 1;
    } catch (const std::bad_alloc &) {
        vypsat(stderr, "Out of memory\n");
        return 1;
    }
}
