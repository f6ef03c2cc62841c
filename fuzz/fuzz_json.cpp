// libFuzzer target over the JSON that `pendlovka-xls write` takes, and the write after it.
// Any bytes must give a table or a refusal with a message, and the same one whatever the
// reader's buffer size: a token cut by a refill reads as one that is not. A table's document
// cut short must say so. A table must then be written or refused with Chyba, and a workbook
// we wrote must read. A crash, a sanitizer report, a hang, a mismatch (abort) or runaway
// memory is a finding.
#include "JsonVstup.h"
#include "Sesit.h"
#include "TabulkaZJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// What one parse gave: the table, or the refusal with its offset.
struct Vysledek {
    ObsahRadu obsah;
    QString chyba;
};

Vysledek precist(const uint8_t *data, size_t size, size_t buffer)
{
    Vysledek v;
    FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!f)
        std::abort();
    try {
        JsonVstup vstup(f, buffer);
        tabulkaZJson(vstup, v.obsah);
    } catch (const ChybaJson &e) {
        v.chyba = QStringLiteral("at offset %1: %2").arg(e.pozice).arg(e.popis);
    } catch (const ChybaTabulky &e) {
        v.chyba = e.duvod;
    }
    std::fclose(f);
    return v;
}

bool stejne(const ObsahRadu &a, const ObsahRadu &b)
{
    return a.odkud == b.odkud && a.kam == b.kam && a.trasaDalsi == b.trasaDalsi && a.trasaPoznamky == b.trasaPoznamky &&
           a.spoje == b.spoje && a.sloupcu == b.sloupcu;
}

[[noreturn]] void nalez(const char *co, const QString &podrobnosti)
{
    std::fprintf(stderr, "fuzz_json: %s: %s\n", co, qPrintable(podrobnosti));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0; // fmemopen takes no empty buffer; the tool's test covers empty input
    const Vysledek cely = precist(data, size, JsonVstup::kBuffer);
    // 1 to 16 bytes, so nearly every token crosses a refill, at places the input moves.
    const Vysledek poKouskach = precist(data, size, 1 + size % 16);
    if (cely.chyba != poKouskach.chyba)
        nalez("a small buffer reads otherwise", cely.chyba + QStringLiteral(" | ") + poKouskach.chyba);
    if (!cely.chyba.isEmpty())
        return 0;
    if (!stejne(cely.obsah, poKouskach.obsah))
        nalez("a small buffer reads another table", {});

    // A table's document cut short anywhere is "unexpected end of the document" at the
    // cut, as a producer that died mid-write leaves it: at its last byte, and at a place
    // the input picks. Only the byte order mark and white space after the document are no
    // place to cut.
    const size_t od = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    size_t az = size;
    while (az > od && std::memchr(" \t\n\r", data[az - 1], 4))
        --az;
    for (const size_t rez : {az - 1, od + size_t(data[size / 2]) * 257 % (az - od)}) {
        if (rez == 0)
            continue;
        const QString chtene = QStringLiteral("at offset %1: unexpected end of the document").arg(rez);
        const Vysledek uriznuty = precist(data, rez, rez % 2 ? JsonVstup::kBuffer : 1 + rez % 16);
        if (uriznuty.chyba != chtene)
            nalez("a document cut short reads otherwise",
                  uriznuty.chyba.isEmpty() ? QStringLiteral("a table") : uriznuty.chyba);
    }

    QByteArray xls;
    try {
        xls = zapsatXls(cely.obsah);
    } catch (const Chyba &) {
        return 0; // a table the format cannot hold, refused with its message
    }
    try {
        const ObsahRadu zpet = nacistXls(xls, QStringLiteral("fuzz.xls"));
        (void)zpet;
    } catch (const Chyba &e) {
        nalez("a workbook we wrote does not read", e.zprava());
    }
    return 0;
}
