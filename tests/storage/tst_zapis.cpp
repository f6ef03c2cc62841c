// The workbook writer: the exact bytes of the records that carry the timetable (shared
// strings, text cells, notes), the text normalisation, where a note's box is anchored,
// what a real reader (python3-xlrd) makes of the files, and how writing a file fails.
#include "BiffZapis.h"
#include "CfbCteni.h"
#include "Sesit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Needed so ObsahRadu and KotvaPoznamky can be columns of QTest data tables and read back with
// QFETCH.
Q_DECLARE_METATYPE(ObsahRadu)
Q_DECLARE_METATYPE(KotvaPoznamky)

class TestZapis : public QObject {
    Q_OBJECT

private slots:
    void normalizace_data();
    void normalizace();
    void zaznamy_data();
    void zaznamy();
    void sstPresContinue();
    void kotva_data();
    void kotva();
    void xlrd_data();
    void xlrd();
    void soubor_data();
    void soubor();
    void proudy();
};

namespace {

// One BIFF record: its type and its payload, without the four header bytes.
struct Zaznam {
    quint16 typ;
    QByteArray data;
};

// The records of a BIFF stream, without the empty padding records at its end.
QList<Zaznam> zaznamyProudu(const QByteArray &proud)
{
    // Each record is a 2-byte little-endian type, a 2-byte little-endian length and that many
    // payload bytes; bytes 34 12 05 00 give type 0x1234, length 5, and the next record starts 9
    // bytes on. The loop stops once fewer than 4 bytes remain.
    QList<Zaznam> vysledek;
    for (qsizetype i = 0; i + 4 <= proud.size();) {
        const auto typ = quint16(quint8(proud[i]) | quint8(proud[i + 1]) << 8);
        const auto delka = quint16(quint8(proud[i + 2]) | quint8(proud[i + 3]) << 8);
        // Type 0 records are the padding at the stream's end and are dropped, so indexes by type
        // count only real records.
        if (typ != 0)
            vysledek.append({typ, proud.mid(i + 4, delka)});
        i += 4 + delka;
    }
    return vysledek;
}

TSpoj spoj(const QString &odjezd, const QString &prijezd, const QString &poznamka = {})
{
    TSpoj s;
    s.odjezd = odjezd;
    s.prijezd = prijezd;
    s.poznamka = poznamka;
    return s;
}

// Route, three connections, a note on the second (sheet cell B3).
ObsahRadu trasaSeSpoji()
{
    // "Beroun á" fits in 8 bits per character while "Čerčany řů" does not, so the fixture holds
    // both string widths; with the route row it fills four rows, A1:B4.
    ObsahRadu o;
    o.odkud = QStringLiteral("Praha");
    o.kam = QStringLiteral("Beroun á");
    o.spoje = {spoj("07:05", "07:50"), spoj("08:05", QStringLiteral("Čerčany řů"), QStringLiteral("Jen v pátek")),
               spoj("09:05", "09:50")};
    return o;
}

} // namespace

void TestZapis::normalizace_data()
{
    // Each row runs one input through both functions: bunka is what normalizovatText gives,
    // poznamka what normalizovatPoznamku gives.
    QTest::addColumn<QString>("vstup");
    QTest::addColumn<QString>("bunka");
    QTest::addColumn<QString>("poznamka");

    QTest::newRow("plain text") << "07:05"
                                << "07:05"
                                << "07:05";
    QTest::newRow("CR LF and lone CR") << "a\r\nb\rc\n"
                                       << "a\nb\nc\n"
                                       << "a\nb\nc\n";
    // In a cell <br> becomes CR LF whatever its letter case; a note keeps it as typed.
    QTest::newRow("br in any case") << "a<br>b<BR>c<Br>"
                                    << "a\r\nb\r\nc\r\n"
                                    << "a<br>b<BR>c<Br>";
    // Once the text holds a tag, tags are dropped, <hr> becomes CR LF, and entities are decoded
    // without regard to case, &nbsp; giving a plain space.
    QTest::newRow("markup with entities") << "<b>R&amp;D</b>&nbsp;x &QUOT;y&quot;<hr>z"
                                          << "R&D x \"y\"\r\nz"
                                          << "<b>R&amp;D</b>&nbsp;x &QUOT;y&quot;<hr>z";
    // Entities are decoded only in text that has markup; here the cell keeps "&amp;" as written.
    QTest::newRow("entities without markup stay") << "R&amp;D"
                                                  << "R&amp;D"
                                                  << "R&amp;D";
    // A ">" with no "<" before it is not part of a tag and stays, while "</i>" is removed.
    QTest::newRow("greater-than before the first tag") << "a > b</i>"
                                                       << "a > b"
                                                       << "a > b</i>";
    QTest::newRow("less-than that no greater-than follows") << "</i>a < b"
                                                            << "a < b"
                                                            << "</i>a < b";
    // Line endings are turned into LF before <br> becomes CR LF, so "a\r\n<br>" ends as "a\n\r\n"
    // and not with two CR LF pairs.
    QTest::newRow("CR LF before br") << "a\r\n<br>"
                                     << "a\n\r\n"
                                     << "a\n<br>";
}

void TestZapis::normalizace()
{
    QFETCH(QString, vstup);
    QFETCH(QString, bunka);
    QFETCH(QString, poznamka);
    QCOMPARE(normalizovatText(vstup), bunka);
    QCOMPARE(normalizovatPoznamku(vstup), poznamka);
}

void TestZapis::zaznamy_data()
{
    // typ is the record type, kolikaty the index among records of that type only, hex the expected
    // payload.
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("kolikaty");
    QTest::addColumn<QByteArray>("hex");

    // SST: 8 references, 8 distinct strings; "Beroun á" 8-bit, "Čerčany řů" UTF-16LE.
    QTest::newRow("shared strings, 8-bit and 16-bit") << 0x00FC << 0
                                                      << QByteArray("08000000"
                                                                    "08000000"
                                                                    "050000"
                                                                    "5072616861"
                                                                    "080000"
                                                                    "4265726f756e20e1"
                                                                    "050000"
                                                                    "30373a3035"
                                                                    "050000"
                                                                    "30373a3530"
                                                                    "050000"
                                                                    "30383a3035"
                                                                    "0a0001"
                                                                    "0c01650072000d0161006e007900200059016f01"
                                                                    "050000"
                                                                    "30393a3035"
                                                                    "050000"
                                                                    "30393a3530");
    QTest::newRow("first text cell: A1, default cell format, string 0") << 0x00FD << 0
                                                                        << QByteArray("0000"
                                                                                      "0000"
                                                                                      "0f00"
                                                                                      "00000000");
    // Text cells are written row by row, A1, B1, A2, B2, A3, B3, so B3 is the sixth cell, index 5;
    // its string index is also 5 because the shared strings follow the same order.
    QTest::newRow("arrival of the second connection: B3, string 5") << 0x00FD << 5
                                                                    << QByteArray("0200"
                                                                                  "0100"
                                                                                  "0f00"
                                                                                  "05000000");
    // Only the second connection has a note, so its record is the first and only one of this type.
    QTest::newRow("note on B3: hidden, object 1, empty author") << 0x001C << 0
                                                                << QByteArray("0200"
                                                                              "0100"
                                                                              "0000"
                                                                              "0100"
                                                                              "0000"
                                                                              "00"
                                                                              "00");
    QTest::newRow("note object: comment kind, object 1") << 0x005D << 0
                                                         << QByteArray("15001200"
                                                                       "1900"
                                                                       "0100"
                                                                       "1140"
                                                                       "000000000000000000000000"
                                                                       "0d001600"
                                                                       "00000000000000000000000000000000"
                                                                       "0000"
                                                                       "00000000"
                                                                       "00000000");
    QTest::newRow("note text box: 11 characters, two formatting runs") << 0x01B6 << 0
                                                                       << QByteArray("1202"
                                                                                     "0000"
                                                                                     "000000000000"
                                                                                     "0b00"
                                                                                     "1000"
                                                                                     "00000000");
    QTest::newRow("note text in a CONTINUE, 8-bit") << 0x003C << 0
                                                    << QByteArray("00"
                                                                  "4a656e207620"
                                                                  "70e174656b");
    // The sheet record holds an offset that depends on every record before the sheet, so zaznamy
    // checks it apart and this row gives no bytes.
    QTest::newRow("sheet is Sheet1, visible") << 0x0085 << 0 << QByteArray();
    // Four rows, the route and three connections, by two columns.
    QTest::newRow("used range A1:B4") << 0x0200 << 0
                                      << QByteArray("00000000"
                                                    "04000000"
                                                    "0000"
                                                    "0200"
                                                    "0000");
    QTest::newRow("code page UTF-16") << 0x0042 << 0 << QByteArray("b004");
    QTest::newRow("1900 date system") << 0x0022 << 0 << QByteArray("0000");
}

void TestZapis::zaznamy()
{
    QFETCH(int, typ);
    QFETCH(int, kolikaty);
    QFETCH(QByteArray, hex);

    // The fixture is written with zapsatBiff, which gives the workbook stream alone, not the
    // compound file around it.
    const QByteArray proud = zapsatBiff(trasaSeSpoji());
    const QList<Zaznam> vse = zaznamyProudu(proud);
    QList<Zaznam> vybrane;
    for (const Zaznam &z : vse)
        if (z.typ == typ)
            vybrane.append(z);
    // A missing record fails here with a message instead of indexing past the list.
    QVERIFY2(kolikaty < vybrane.size(), "record missing");
    const QByteArray data = vybrane[kolikaty].data;
    // The first four bytes are an absolute position in the stream; the test reads it and checks
    // that a worksheet's BOF lies there, and compares only the bytes after it with fixed hex.
    if (typ == 0x0085) { // the sheet's offset must point at a worksheet BOF
        const quint32 pozice = qFromLittleEndian<quint32>(data.constData());
        QCOMPARE(data.mid(4).toHex(), QByteArray("0000"
                                                 "0600"
                                                 "536865657431"));
        QCOMPARE(proud.mid(pozice, 8).toHex(), QByteArray("0908"
                                                          "1000"
                                                          "0006"
                                                          "1000"));
        return;
    }
    // Both sides are hex, so a failure prints the two payloads readably.
    QCOMPARE(data.toHex(), hex);
}

// Strings split over CONTINUE records: a record never passes 8224 bytes, a string's
// header never splits, and characters that go on restate the 8/16-bit flag.
void TestZapis::sstPresContinue()
{
    ObsahRadu o;
    // Clearing the rows the default ObsahRadu starts with leaves only the 3000 connections, whose
    // texts are exactly the list texty in order; the empty route cells add no shared strings.
    o.spoje.clear();
    QStringList texty;
    for (int i = 0; i < 3000; ++i) {
        // Every text carries its own number and is repeated three times, so all 6000 strings
        // differ and are long enough to fill many records; "spoj číslo" needs 16 bits,
        // "connection" only 8.
        const QString a = QStringLiteral("spoj číslo %1 ").arg(i).repeated(3);
        const QString b = QStringLiteral("connection %1 ").arg(i).repeated(3);
        o.spoje.append(spoj(a, b));
        texty << a << b;
    }
    const QList<Zaznam> vse = zaznamyProudu(zapsatBiff(o));
    qsizetype i = 0;
    while (vse[i].typ != 0x00FC)
        ++i;
    // The shared-string record starts with two 4-byte counts, total references and distinct
    // strings, which the walk skips.
    QByteArray sst = vse[i].data.mid(8);
    QList<QByteArray> casti{sst};
    // The CONTINUE records straight after the shared-string record carry the rest of its strings.
    while (vse[++i].typ == 0x003C)
        casti.append(vse[i].data);
    // More than two pieces means the strings cross at least two record boundaries.
    QVERIFY(casti.size() > 2);

    // Walk the strings across the records as a reader does.
    int cast = 0;
    qsizetype pos = 0;
    for (const QString &ocekavany : texty) {
        // A string may begin exactly at a record boundary; then the next piece starts with its
        // header and has no flag byte in front.
        if (pos == casti[cast].size()) {
            ++cast;
            pos = 0;
        }
        const QByteArray &c = casti[cast];
        // The 3-byte header, a 2-byte character count and the width flag, must lie whole in one
        // piece.
        QVERIFY2(pos + 3 <= c.size(), "string header split");
        const int znaku = quint8(c[pos]) | quint8(c[pos + 1]) << 8;
        bool sestnact = c[pos + 2] == 1;
        pos += 3;
        QString text;
        while (text.size() < znaku) {
            // When a string's characters go on in the next piece, that piece's first byte restates
            // the width, and it may differ from the header's, so it is read again here.
            if (pos == casti[cast].size()) {
                ++cast;
                pos = 0;
                sestnact = casti[cast][pos++] == 1;
            }
            const QByteArray &d = casti[cast];
            if (sestnact) {
                text += QChar(quint16(quint8(d[pos]) | quint8(d[pos + 1]) << 8));
                pos += 2;
            } else {
                text += QChar(quint8(d[pos++]));
            }
        }
        QCOMPARE(text, ocekavany);
    }
    // Every piece has been used, so no strings follow the expected ones.
    QCOMPARE(cast, casti.size() - 1);
    // 8224 bytes is the largest payload a record may carry.
    for (const QByteArray &c : casti)
        QVERIFY(c.size() <= 8224);
}

void TestZapis::kotva_data()
{
    QTest::addColumn<int>("radek");
    QTest::addColumn<int>("sloupec");
    QTest::addColumn<KotvaPoznamky>("kotva");

    // 64 px columns (dx in 1/1024), 17 px rows (dy in 1/256).
    QTest::newRow("first row: no vertical offset") << 0 << 1 << KotvaPoznamky{2, 224, 0, 0, 4, 256, 4, 105};
    // The B3 box has the same size: it starts 120/256 of 17 px, about 8 px, into row 1 and ends
    // 225/256, about 15 px, into row 5, again about 75 px tall.
    QTest::newRow("B3: 8 px below the top of row 2") << 2 << 1 << KotvaPoznamky{2, 224, 1, 120, 4, 256, 5, 225};
    QTest::newRow("last row: moved up to end at the sheet's bottom")
        << 65535 << 1 << KotvaPoznamky{2, 224, 65531, 150, 4, 256, 65535, 255};
    // Shifted left it keeps its width: from column 253 at 992/1024, 2 px before its end, through
    // column 254 to the last column's right edge, about 130 px.
    QTest::newRow("last column: moved left to end at the sheet's right edge")
        << 3 << 255 << KotvaPoznamky{253, 992, 2, 120, 255, 1023, 6, 225};
}

void TestZapis::kotva()
{
    QFETCH(int, radek);
    QFETCH(int, sloupec);
    QFETCH(KotvaPoznamky, kotva);
    const KotvaPoznamky k = kotvaPoznamky(radek, sloupec);
    // All eight fields are compared as two lists in one fixed order, so a failure shows the whole
    // anchor at once.
    QCOMPARE(QList<int>({k.sloupecL, k.dxL, k.radekH, k.dyH, k.sloupecP, k.dxP, k.radekD, k.dyD}),
             QList<int>({kotva.sloupecL, kotva.dxL, kotva.radekH, kotva.dyH, kotva.sloupecP, kotva.dxP, kotva.radekD,
                         kotva.dyD}));
}

void TestZapis::xlrd_data()
{
    QTest::addColumn<ObsahRadu>("obsah");

    QTest::newRow("route, three connections, note on B3, 8-bit and 16-bit") << trasaSeSpoji();

    ObsahRadu velke;
    velke.odkud = QStringLiteral("A");
    velke.kam = QStringLiteral("B");
    velke.spoje.clear();
    for (int i = 0; i < 3000; ++i)
        velke.spoje.append(spoj(QStringLiteral("odjezd ř %1").arg(i), QStringLiteral("arrival %1").arg(i)));
    QTest::newRow("3000 distinct strings across CONTINUE") << velke;

    ObsahRadu dlouha = trasaSeSpoji();
    // 700 times 16 characters is 11200 8-bit bytes. The second note's CR LF becomes LF, so each
    // repeat is 2 characters of 2 bytes, 24000 bytes; both are longer than one 8224-byte record.
    dlouha.spoje[0].poznamka = QStringLiteral("dlouhá poznámka ").repeated(700); // 8-bit, 11200 bytes
    dlouha.spoje[2].poznamka = QStringLiteral("ř\r\n").repeated(6000);           // 16-bit, 24000 bytes
    // A 20000-character shared string, so a cell's string too must continue across records.
    dlouha.spoje[1].prijezd = QStringLiteral("x").repeated(20000);
    QTest::newRow("notes and a cell longer than one record") << dlouha;

    ObsahRadu sirsi = trasaSeSpoji();
    sirsi.sloupcu = 4;
    sirsi.trasaDalsi = {{2, QStringLiteral("Poznámky")}, {3, QStringLiteral("D1")}};
    sirsi.trasaPoznamky = {{0, QStringLiteral("on A1")}, {3, QStringLiteral("on D1")}};
    sirsi.spoje[1].dalsi = {{2, QStringLiteral("C3")}};
    sirsi.spoje[1].dalsiPoznamky = {{2, QStringLiteral("on C3")}};
    // The third connection's own note is cleared, so its only note is the one on A4 and a note in
    // column 0 of a connection row is checked alone.
    sirsi.spoje[2].poznamka.clear();
    sirsi.spoje[2].dalsiPoznamky = {{0, QStringLiteral("on A4")}};
    QTest::newRow("columns beyond B and notes on other cells") << sirsi;

    QTest::newRow("empty timetable") << ObsahRadu{};

    ObsahRadu prazdny;
    prazdny.odkud = QStringLiteral("<b>Praha</b>&nbsp;hl.n.");
    // A route with markup and no connections, so the placeholder row's cell goes through
    // normalizovatText.
    QTest::newRow("placeholder only, markup in the route") << prazdny;
}

void TestZapis::xlrd()
{
    QFETCH(ObsahRadu, obsah);

    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess kontrola;
    kontrola.start(python, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    // No python3 or no xlrd module within 30 seconds skips the row instead of failing it.
    if (!kontrola.waitForFinished(30000) || kontrola.exitStatus() != QProcess::NormalExit || kontrola.exitCode() != 0)
        QSKIP("/usr/bin/python3 with xlrd (python3-xlrd) is not available");

    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath(QStringLiteral("rad.xls"));
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    // The bytes come from zapsatXls, so this test reads what the writer builds in memory,
    // independent of Zapsat_sesit.
    soubor.write(zapsatXls(obsah));
    soubor.close();

    // xlrd is run with formatting_info and its log on stderr; the script prints the sheet names,
    // every non-blank cell, the set of cell types present and every note with its author and text
    // as one JSON object.
    static const char skript[] = R"(
import json, sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
s = b.sheet_by_index(0)
print(json.dumps({
    "sheets": b.sheet_names(),
    "cells": [[r, c, s.cell_value(r, c)] for r in range(s.nrows) for c in range(s.row_len(r))
              if s.cell_type(r, c) != xlrd.XL_CELL_BLANK and s.cell_type(r, c) != xlrd.XL_CELL_EMPTY],
    "types": sorted(set(s.cell_type(r, c) for r in range(s.nrows) for c in range(s.row_len(r)))
                    - {xlrd.XL_CELL_BLANK, xlrd.XL_CELL_EMPTY}),
    "notes": [[r, c, n.author, n.text] for (r, c), n in sorted(s.cell_note_map.items())],
}))
)";
    QProcess xlrd;
    xlrd.start(python, {QStringLiteral("-c"), QString::fromUtf8(skript), cesta});
    QVERIFY(xlrd.waitForFinished(120000));
    const QByteArray chyby = xlrd.readAllStandardError();
    // Any xlrd warning on stderr fails the row as well as a non-zero exit.
    QVERIFY2(xlrd.exitCode() == 0 && chyby.isEmpty(), chyby.constData());
    const QJsonObject vysledek = QJsonDocument::fromJson(xlrd.readAllStandardOutput()).object();

    // What the table says the sheet must hold.
    QJsonArray bunky;
    QJsonArray poznamky;
    // The expected sheet is built the way the writer lays it out: row 0 is the route with
    // trasaDalsi, row r is connection r; columns 0 and 1 override the extra columns, poznamka is
    // the note on column 1, and cells that normalise to empty are expected to be absent.
    for (int r = 0; r <= obsah.spoje.size(); ++r) {
        const TSpoj *s = r == 0 ? nullptr : &obsah.spoje[r - 1];
        QMap<int, QString> texty = s ? s->dalsi : obsah.trasaDalsi;
        texty.insert(0, s ? s->odjezd : obsah.odkud);
        texty.insert(1, s ? s->prijezd : obsah.kam);
        for (auto it = texty.cbegin(); it != texty.cend(); ++it)
            if (const QString t = normalizovatText(it.value()); !t.isEmpty())
                bunky.append(QJsonArray{r, it.key(), t});
        QMap<int, QString> pozn = s ? s->dalsiPoznamky : obsah.trasaPoznamky;
        if (s && !s->poznamka.isEmpty())
            pozn.insert(1, s->poznamka);
        for (auto it = pozn.cbegin(); it != pozn.cend(); ++it)
            poznamky.append(QJsonArray{r, it.key(), QString(), normalizovatPoznamku(it.value())});
    }
    QCOMPARE(vysledek.value("sheets").toArray(), QJsonArray{QStringLiteral("Sheet1")});
    // Text cells only (xlrd.XL_CELL_TEXT): no numbers, dates or formulas.
    QCOMPARE(vysledek.value("types").toArray(), bunky.isEmpty() ? QJsonArray{} : QJsonArray{1});
    QCOMPARE(vysledek.value("cells").toArray(), bunky);
    QCOMPARE(vysledek.value("notes").toArray(), poznamky);
}

void TestZapis::soubor_data()
{
    QTest::addColumn<QString>("nazev");    // file name in a fresh folder; "chybi/..." = missing folder
    QTest::addColumn<QString>("stary");    // the old file there before the write: "", "text" or "workbook"
    QTest::addColumn<bool>("jenProCteni"); // the old file has no write permission bits
    QTest::addColumn<int>("spoju");        // connections beyond the three of the fixture timetable
    QTest::addColumn<int>("delkaTextu");   // length of the second connection's arrival text
    QTest::addColumn<QString>("zprava");   // expected message, %1 = the path; empty = success

    QTest::newRow("new file") << "rad.xls"
                              << "" << false << 0 << 0 << QString();
    QTest::newRow("replaces an existing file") << "rad.xls"
                                               << "text" << false << 0 << 0 << QString();
    QTest::newRow("workbook without write bits")
        << "rad.xls"
        << "workbook" << true << 0 << 0 << "Can't write to file \"%1\". Check it is not in use by another user";
    // The two read-only rows differ only in the old file's bytes, and their messages differ too:
    // whether the old file reads as a workbook decides which error is reported.
    QTest::newRow("file without write bits that is no workbook")
        << "rad.xls"
        << "text" << true << 0 << 0 << "The file \"%1\" is invalid";
    // The system's own words for a missing folder.
#ifdef Q_OS_WIN
    const QString chybiSlozka = qt_error_string(3); // ERROR_PATH_NOT_FOUND
#else
    // The text strerror gives for a missing file or folder on Linux and similar systems.
    const QString chybiSlozka = QStringLiteral("No such file or directory");
#endif
    QTest::newRow("missing folder") << "chybi/rad.xls"
                                    << "" << false << 0 << 0
                                    << QString(QStringLiteral("Cannot create file \"%1\". ") + chybiSlozka);
    // 65533 added connections plus the three of the fixture make 65536; below the route row the
    // last lands on row index 65536, one past the largest row 65535.
    QTest::newRow("the 65,536th connection") << "rad.xls"
                                             << "text" << false << 65536 - 3 << 0 << "Invalid Row (65536)";
    // The arrival of the second connection is cell B3; a BIFF8 string counts its characters in 16
    // bits, so 65535 is the most a cell can hold.
    QTest::newRow("a text a BIFF8 string cannot count")
        << "rad.xls"
        << "text" << false << 0 << 65536
        << "The text in cell B3 is too long to be saved (65536 characters; a cell holds at most 65535)";
    QTest::newRow("the longest text fits") << "rad.xls"
                                           << "" << false << 0 << 65535 << QString();
    // 65532 plus 3 is 65535 connections, the last on row index 65535, the sheet's final row.
    QTest::newRow("65,535 connections fit") << "rad.xls"
                                            << "text" << false << 65535 - 3 << 0 << QString();
}

void TestZapis::soubor()
{
    QFETCH(QString, nazev);
    QFETCH(QString, stary);
    QFETCH(bool, jenProCteni);
    QFETCH(int, spoju);
    QFETCH(int, delkaTextu);
    QFETCH(QString, zprava);

    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath(nazev);
    const bool existuje = !stary.isEmpty();
    // The old bytes are a real workbook for "workbook" and a short text otherwise; they are
    // written only when stary is not empty.
    const QByteArray stareBajty = stary == u"workbook" ? zapsatXls(ObsahRadu{}) : QByteArray("old timetable");
    if (existuje) {
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stareBajty);
        f.close();
        // Permissions are dropped after writing, so the old file exists with its bytes but without
        // write bits.
        if (jenProCteni)
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    TJizdniRad rad;
    ObsahRadu obsah = trasaSeSpoji();
    // Zero keeps the fixture's own arrival text.
    if (delkaTextu)
        obsah.spoje[1].prijezd = QString(delkaTextu, u'x');
    for (int i = 0; i < spoju; ++i)
        obsah.spoje.append(spoj(QStringLiteral("10:00"), QStringLiteral("11:00")));
    rad.nahradit(obsah);

    QString chyba;
    // Only Chyba is caught; any other exception leaves the slot and fails the row.
    try {
        Zapsat_sesit(cesta, rad);
    } catch (const Chyba &e) {
        chyba = e.zprava();
    }
    // The path is put in only where the expected message has a %1.
    QCOMPARE(chyba, zprava.contains(QLatin1String("%1")) ? zprava.arg(cesta) : zprava);

    QFile f(cesta);
    // On success the file holds exactly what zapsatXls gives for the same timetable; on failure an
    // old file keeps its bytes and a new one never appears.
    if (zprava.isEmpty()) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), zapsatXls(rad));
    } else if (existuje) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), stareBajty);
    } else {
        QVERIFY(!f.exists());
    }
    // Nothing but the timetable file is left in the folder.
    QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             zprava.isEmpty() || existuje ? QStringList{QStringLiteral("rad.xls")} : QStringList{});
}

// Beside the workbook the compound file holds the two property sets under their standard
// names, each beginning with the character U+0005.
void TestZapis::proudy()
{
    const QByteArray xls = zapsatXls(trasaSeSpoji());
    // The in-memory file is opened as a compound file; the name is the one used for its messages.
    const CfbCteni cfb(xls, QStringLiteral("rad.xls"));
    QStringList jmena = cfb.proudy();
    // Sorted, because only the set of stream names is checked, not their order in the directory.
    jmena.sort();
    const QString u5(QChar(0x0005));
    QCOMPARE(jmena, (QStringList{u5 + QStringLiteral("DocumentSummaryInformation"),
                                 u5 + QStringLiteral("SummaryInformation"), QStringLiteral("Workbook")}));
}

QTEST_GUILESS_MAIN(TestZapis)
#include "tst_zapis.moc"
