// The record stream being written: strings in their BIFF8 form and text in CONTINUE records.
#include "ProudZapisu.h"

namespace zapis {

void ProudZapisu::znakyVPokracovani(const QString &text)
{
    const bool sestnact = !je8Bit(text);
    const qsizetype naZaznam = (kMaxDat - 1) / (sestnact ? 2 : 1);
    for (qsizetype od = 0; od < text.size(); od += naZaznam) {
        const qsizetype z = zacni(CONTINUE);
        u8(sestnact ? 1 : 0);
        znaky(text.constData() + od, std::min(naZaznam, text.size() - od), sestnact);
        ukonci(z);
    }
}

} // namespace zapis
