// pendlovka-xls: reads and writes timetable workbooks from the command line, over the same
// code the program uses, for people who script their timetables and for our tests.
//
//   pendlovka-xls read FILE [--formats]   prints the table as JSON on stdout
//   pendlovka-xls write FILE              writes the JSON on stdin into FILE
//
// Exit codes: 0 done; 1 the workbook operation failed (its message is the last line on
// stderr); 2 bad usage or bad JSON.
#include "Sesit.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

const char *const pouziti = "usage: pendlovka-xls read FILE [--formats]\n"
                            "       pendlovka-xls write FILE < table.json\n"
                            "\n"
                            "The JSON is {\"rows\": [[\"A1\", \"B1\"], [\"A2\", \"B2\"], ...], \"notes\": [[row, col, "
                            "\"text\"], ...]}\n"
                            "with 0-based table coordinates: row 0 is the route row, each further row a connection.\n";

// Bad usage or bad input: the caller gets the reason and the usage text, exit code 2.
struct ChybaPouziti {
    QString duvod;
};

void vypsat(FILE *kam, const QByteArray &bajty)
{
    std::fwrite(bajty.constData(), 1, size_t(bajty.size()), kam);
}

QString barva(quint32 rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString zarovnani(FormatBunky::Zarovnani z)
{
    switch (z) {
    case FormatBunky::Zarovnani::Vlevo:
        return QStringLiteral("left");
    case FormatBunky::Zarovnani::Stred:
        return QStringLiteral("center");
    case FormatBunky::Zarovnani::Vpravo:
        return QStringLiteral("right");
    }
    return QStringLiteral("left");
}

QJsonObject formatJson(const FormatBunky &f)
{
    return QJsonObject{
        {QStringLiteral("font"), f.pismo},
        {QStringLiteral("size"), f.velikost},
        {QStringLiteral("bold"), f.tucne},
        {QStringLiteral("italic"), f.kurziva},
        {QStringLiteral("underline"), f.podtrzene},
        {QStringLiteral("strike"), f.preskrtnute},
        {QStringLiteral("color"), barva(f.barva)},
        {QStringLiteral("fill"), barva(f.vypln)},
        {QStringLiteral("halign"), zarovnani(f.zarovnani)},
        {QStringLiteral("rotation"), f.otoceni},
    };
}

// One table row as wide as the table: the first two cells, then the further columns.
QJsonArray radekJson(const QString &prvni, const QString &druhy, const QStringList &dalsi, int sloupcu)
{
    QJsonArray radek;
    for (int c = 0; c < sloupcu; ++c) {
        if (c == 0)
            radek.append(prvni);
        else if (c == 1)
            radek.append(druhy);
        else
            radek.append(dalsi.value(c - 2));
    }
    return radek;
}

QJsonObject tabulkaJson(const ObsahRadu &obsah, bool sFormaty)
{
    QJsonArray radky;
    radky.append(radekJson(obsah.odkud, obsah.kam, obsah.trasaDalsi, obsah.sloupcu));
    for (const TSpoj &spoj : obsah.spoje)
        radky.append(radekJson(spoj.odjezd, spoj.prijezd, spoj.dalsi, obsah.sloupcu));

    std::vector<std::tuple<int, int, QString>> poznamky;
    for (auto it = obsah.trasaPoznamky.cbegin(); it != obsah.trasaPoznamky.cend(); ++it)
        poznamky.emplace_back(0, it.key(), it.value());
    for (qsizetype i = 0; i < obsah.spoje.size(); ++i) {
        const TSpoj &spoj = obsah.spoje[i];
        const int radek = int(i) + 1;
        if (!spoj.poznamka.isEmpty())
            poznamky.emplace_back(radek, 1, spoj.poznamka);
        for (auto it = spoj.dalsiPoznamky.cbegin(); it != spoj.dalsiPoznamky.cend(); ++it)
            poznamky.emplace_back(radek, it.key(), it.value());
    }
    std::stable_sort(poznamky.begin(), poznamky.end(), [](const auto &a, const auto &b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    QJsonArray poznamkyJson;
    for (const auto &[r, c, text] : poznamky)
        poznamkyJson.append(QJsonArray{r, c, text});

    QJsonObject vysledek{{QStringLiteral("rows"), radky}, {QStringLiteral("notes"), poznamkyJson}};
    if (sFormaty) {
        const FormatyTabulky &ft = obsah.formaty;
        QJsonArray formaty;
        for (int r = 0; r < ft.radku; ++r) {
            for (int c = 0; c < ft.sloupcu; ++c) {
                if (const FormatBunky *f = ft.format(r, c))
                    formaty.append(QJsonArray{r, c, formatJson(*f)});
            }
        }
        QJsonArray sloucene;
        for (const SloucenaOblast &o : ft.sloucene)
            sloucene.append(QJsonArray{o.radek1, o.sloupec1, o.radek2, o.sloupec2});
        vysledek.insert(QStringLiteral("formats"), formaty);
        vysledek.insert(QStringLiteral("merged"), sloucene);
    }
    return vysledek;
}

int cteni(const QString &cesta, bool sFormaty)
{
    TJizdniRad rad;
    Nacist_sesit(cesta, rad);
    vypsat(stdout, QJsonDocument(tabulkaJson(rad, sFormaty)).toJson(QJsonDocument::Compact));
    vypsat(stdout, "\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int cele(const QJsonValue &v, const char *co)
{
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > 1e9 || d != int(d))
        throw ChybaPouziti{QStringLiteral("%1 must be a whole number from 0 up").arg(QLatin1String(co))};
    return int(d);
}

// Builds the timetable from {"rows", "notes"}: row 0 the route, every further row a
// connection; the table is as wide as its longest row.
void tabulkaZJson(const QJsonObject &koren, ObsahRadu &obsah)
{
    const QJsonValue rowsValue = koren.value(QStringLiteral("rows"));
    if (!rowsValue.isArray())
        throw ChybaPouziti{QStringLiteral("the JSON object needs \"rows\": an array of rows")};
    const QJsonArray rows = rowsValue.toArray();

    QList<QStringList> texty;
    int sirka = 0;
    for (const QJsonValue &radek : rows) {
        if (!radek.isArray())
            throw ChybaPouziti{QStringLiteral("each row must be an array of strings")};
        QStringList bunky;
        for (const QJsonValue &bunka : radek.toArray()) {
            if (!bunka.isString())
                throw ChybaPouziti{QStringLiteral("each cell must be a string")};
            bunky.append(bunka.toString());
        }
        sirka = std::max(sirka, int(bunky.size()));
        texty.append(bunky);
    }
    if (texty.isEmpty())
        texty.append(QStringList());

    obsah.sloupcu = sirka > 0 ? sirka : 2;
    const QStringList &trasa = texty[0];
    obsah.odkud = trasa.value(0);
    obsah.kam = trasa.value(1);
    obsah.trasaDalsi = trasa.mid(2);
    obsah.spoje.clear();
    for (qsizetype i = 1; i < texty.size(); ++i) {
        TSpoj spoj;
        spoj.odjezd = texty[i].value(0);
        spoj.prijezd = texty[i].value(1);
        spoj.dalsi = texty[i].mid(2);
        obsah.spoje.append(spoj);
    }
    if (obsah.spoje.isEmpty())
        obsah.spoje.append(TSpoj{});

    const QJsonValue notesValue = koren.value(QStringLiteral("notes"));
    if (notesValue.isUndefined() || notesValue.isNull())
        return;
    if (!notesValue.isArray())
        throw ChybaPouziti{QStringLiteral("\"notes\" must be an array of [row, col, \"text\"]")};
    for (const QJsonValue &poznamka : notesValue.toArray()) {
        const QJsonArray p = poznamka.toArray();
        if (!poznamka.isArray() || p.size() != 3 || !p[2].isString())
            throw ChybaPouziti{QStringLiteral("each note must be [row, col, \"text\"]")};
        const int r = cele(p[0], "a note's row");
        const int c = cele(p[1], "a note's column");
        if (r >= texty.size() || c >= obsah.sloupcu)
            throw ChybaPouziti{QStringLiteral("the note at row %1, column %2 lies outside the table").arg(r).arg(c)};
        const QString text = p[2].toString();
        if (r == 0)
            obsah.trasaPoznamky.insert(c, text);
        else if (c == 1)
            obsah.spoje[r - 1].poznamka = text;
        else
            obsah.spoje[r - 1].dalsiPoznamky.insert(c, text);
    }
}

int zapis(const QString &cesta)
{
    QFile vstup;
    if (!vstup.open(stdin, QIODevice::ReadOnly))
        throw ChybaPouziti{QStringLiteral("cannot read the standard input")};
    const QByteArray json = vstup.readAll();

    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &chyba);
    if (chyba.error != QJsonParseError::NoError)
        throw ChybaPouziti{
            QStringLiteral("bad JSON on stdin at offset %1: %2").arg(chyba.offset).arg(chyba.errorString())};
    if (!dokument.isObject())
        throw ChybaPouziti{QStringLiteral("the JSON on stdin must be an object")};

    TJizdniRad rad;
    tabulkaZJson(dokument.object(), rad);
    Zapsat_sesit(cesta, rad);
    return 0;
}

int beh(int argc, char **argv)
{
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
    try {
        return beh(argc, argv);
    } catch (const ChybaPouziti &e) {
        vypsat(stderr, "pendlovka-xls: " + e.duvod.toUtf8() + "\n\n" + pouziti);
        return 2;
    } catch (const Chyba &e) {
        vypsat(stderr, e.zprava().toUtf8() + "\n");
        return 1;
    }
}
