// libFuzzer target over the workbook reader's in-memory path: any bytes must either read
// or end in Chyba with a message. Any other exception, a crash, a sanitizer report, a hang
// or runaway memory is a finding.
#include "Sesit.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        // Both readings of the time columns, the tool's and the window's, picked by the size
        // so that one input is one run.
        const CteniCasu casy = size % 2 ? CteniCasu::JakoOdjezdy : CteniCasu::JakoBunky;
        const ObsahRadu obsah =
            nacistXls(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
                      QStringLiteral("fuzz.xls"), casy);
        // Touch what was read so that a reader handing back dangling data shows up here.
        qsizetype znaku = obsah.odkud.size() + obsah.kam.size();
        for (const TSpoj &spoj : obsah.spoje)
            znaku += spoj.odjezd.size() + spoj.prijezd.size() + spoj.poznamka.size();
        (void)znaku;
    } catch (const Chyba &) {
    }
    return 0;
}
