// libFuzzer target over the import of the official timetable: the bytes as a source file
// (a ZIP, a gzip change message or plain XML, told by their first bytes), every message in
// it glanced at and parsed, and the rules applied for a pair of the fixtures' stations. Any
// bytes must give a timetable, a refusal with Chyba or a message counted as unreadable. A
// crash, a sanitizer report, a hang or runaway memory is a finding.
#include "ImportCzptt.h"
#include "PrehledZpravy.h"
#include "ZpravaCzptt.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The glance and the parser also straight on the bytes, as one message.
    const QByteArray bajty(reinterpret_cast<const char *>(data), qsizetype(size));
    PrehledZpravy p;
    prehledZpravy(bajty, p);
    try {
        precistZpravu(bajty);
    } catch (const ChybaZpravy &) {
    }

    static QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("zdroj"));
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bajty) != bajty.size())
        return 0;
    f.close();
    try {
        ImportCzptt imp({cesta}, {{QStringLiteral("Praha hl. n."), QStringLiteral("Beroun")}});
        imp.nacist();
        imp.stanice();
        imp.spoje(QStringLiteral("Praha hl. n."), QStringLiteral("Beroun"), {}, {});
    } catch (const Chyba &) {
    }
    return 0;
}
