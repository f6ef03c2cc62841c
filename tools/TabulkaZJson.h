// The table that `pendlovka-xls write` takes: {"rows": [["A1", "B1"], ...], "notes":
// [[row, col, "text"], ...]}, built into a timetable's content while the JSON is parsed.
#pragma once

#include "JsonVstup.h"
#include "TJizdniRad.h"

#include <QString>

// A BIFF8 sheet has this many columns.
inline constexpr int kSloupcuListu = 256;

// JSON that parses but is no table: `duvod` says why, for the user.
struct ChybaTabulky {
    QString duvod;
};

// Replaces `obsah` with the table of the JSON document. Bad JSON raises ChybaJson; a
// document that is no table raises ChybaTabulky. Rows past the sheet's last are counted,
// not kept: one beyond the limit is enough for the write to refuse the table with its own
// message.
void tabulkaZJson(JsonVstup &vstup, ObsahRadu &obsah);
