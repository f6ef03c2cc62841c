// libFuzzer target over column C: the marks and clauses of the days a connection runs on.
// Any text must be read or refused with a message; a text read must write a form that reads
// as the same days and writes itself again; the next day it runs must be one it runs on; and
// the text made from the days it runs on over two months must give exactly those days back.
// A crash, a sanitizer report, a hang, a mismatch (abort) or runaway memory is a finding.
#include "DnyProvozu.h"
#include "TextZeDnu.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void over(bool podminka)
{
    if (!podminka)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString chyba;
    const std::optional<DnyProvozu> dny = DnyProvozu::zTextu(text, &chyba);
    if (!dny) {
        over(!chyba.isEmpty());
        over(DnyProvozu::zeSloupce(text).denne());
        return 0;
    }
    const QString kanon = dny->text();
    const std::optional<DnyProvozu> znovu = DnyProvozu::zTextu(kanon);
    over(znovu.has_value() && *znovu == *dny && znovu->text() == kanon);
    (void)dny->popis();

    const QDate od(2026, 12, 1);
    QList<QDate> jede;
    for (QDate d = od; d < od.addDays(62); d = d.addDays(1))
        if (dny->jedeV(d))
            jede << d;
    const QDate dalsi = dny->dalsiDen(od);
    over(jede.isEmpty() ? !dalsi.isValid() || dalsi >= od.addDays(62) : dalsi == jede.first());
    if (dalsi.isValid())
        over(dny->jedeV(dalsi));

    const QString zeDnu = textZeDnu(jede);
    const DnyProvozu zpet = DnyProvozu::zeSloupce(zeDnu);
    over(jede.isEmpty() == zeDnu.isEmpty());
    for (QDate d = od.addDays(-400); d < od.addDays(462); d = d.addDays(1))
        over(jede.isEmpty() || zpet.jedeV(d) == jede.contains(d));
    return 0;
}
