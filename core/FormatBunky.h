// How a cell read from a workbook is drawn in the table: the display format the reader
// hands over. Colours are 0xRRGGBB so that the core needs nothing from Qt Gui.
#pragma once

#include <QList>
#include <QString>

struct FormatBunky {
    enum class Zarovnani { Vlevo, Stred, Vpravo };

    QString pismo = QStringLiteral("Arial");
    int velikost = 10; // points, already scaled by the sheet's zoom
    bool tucne = false;
    bool kurziva = false;
    bool podtrzene = false;
    bool preskrtnute = false;
    quint32 barva = 0x000000;
    quint32 vypln = 0xFFFFFF;
    Zarovnani zarovnani = Zarovnani::Vlevo;
    int otoceni = 0; // degrees counter-clockwise, -90..90; 255 = stacked letters

    bool operator==(const FormatBunky &) const = default;
};

// A merged range in table coordinates (row 0 is the route row), both corners inclusive.
struct SloucenaOblast {
    int radek1 = 0;
    int sloupec1 = 0;
    int radek2 = 0;
    int sloupec2 = 0;

    bool operator==(const SloucenaOblast &) const = default;
};

// The formats of one read: every cell of the read range points into a small table of
// distinct formats, so a large timetable costs an index per cell, not a format per cell.
struct FormatyTabulky {
    QList<FormatBunky> formaty;
    QList<int> bunky; // radku * sloupcu indices into formaty; -1 = no format of its own
    int radku = 0;
    int sloupcu = 0;
    QList<SloucenaOblast> sloucene;

    bool prazdne() const { return bunky.isEmpty(); }

    // The format of the cell at (table row, column) as read, or nullptr.
    const FormatBunky *format(int radek, int sloupec) const
    {
        if (radek < 0 || sloupec < 0 || radek >= radku || sloupec >= sloupcu)
            return nullptr;
        const int i = bunky.value(qsizetype(radek) * sloupcu + sloupec, -1);
        return i < 0 ? nullptr : &formaty[i];
    }
};
