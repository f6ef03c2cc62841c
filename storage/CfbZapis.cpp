// Builds an OLE2 compound file in memory with libgsf.
#include "CfbZapis.h"

#include "Chyba.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

namespace {

// Owns one GObject reference.
template <typename T> struct GRef {
    // The single reference it owns, or null; the destructor drops it only when non-null, so the
    // result of a creating call can be wrapped before it is checked.
    T *p = nullptr;
    explicit GRef(T *ptr) : p(ptr) {}
    GRef(const GRef &) = delete;
    GRef &operator=(const GRef &) = delete;
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
};

// Throws Chyba carrying the libgsf error message of the given output when there is one, else a
// general text; null is accepted for when no output exists yet.
[[noreturn]] void chybaKnihovny(GsfOutput *vystup)
{
    const GError *err = vystup ? gsf_output_error(vystup) : nullptr;
    throw Chyba(QStringLiteral("Cannot build the compound file. %1")
                    .arg(err && err->message ? QString::fromUtf8(err->message) : QStringLiteral("libgsf failed")));
}

// Excel.Sheet.8
constexpr guint8 kTridaSesitu[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

} // namespace

QByteArray zapsatCfb(QList<CfbProud> proudy)
{
    // gsf_init runs once per process, on the first call, because a function-local static is
    // initialised only once by the language, even across threads.
    static const bool pripraveno = [] {
        gsf_init();
        return true;
    }();
    Q_UNUSED(pripraveno);

    GRef<GsfOutput> pamet(gsf_output_memory_new());
    if (!pamet.p)
        chybaKnihovny(nullptr);
    { // closing the compound file closes the memory sink too
        // Scoped so that the compound file is closed and released before the memory sink's size
        // and bytes are read below.
        GRef<GsfOutfile> soubor(gsf_outfile_msole_new(pamet.p));
        if (!soubor.p)
            chybaKnihovny(pamet.p);
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(soubor.p), kTridaSesitu);
        for (CfbProud &proud : proudy) {
            const QByteArray nazev = proud.nazev.toUtf8();
            // FALSE asks for a stream, not a sub-storage; the name is passed as UTF-8.
            GRef<GsfOutput> dite(gsf_outfile_new_child(soubor.p, nazev.constData(), FALSE));
            if (!dite.p)
                chybaKnihovny(GSF_OUTPUT(soubor.p));
            if (!gsf_output_write(dite.p, size_t(proud.data.size()),
                                  reinterpret_cast<const guint8 *>(proud.data.constData())) ||
                !gsf_output_close(dite.p))
                chybaKnihovny(dite.p);
            // proudy is a list taken by value, so this drops this function's reference; with Qt's
            // implicit sharing the memory goes only if the caller no longer shares it.
            proud.data = QByteArray();
        }
        if (!gsf_output_close(GSF_OUTPUT(soubor.p)))
            chybaKnihovny(GSF_OUTPUT(soubor.p));
    }
    // The bytes stay owned by the memory output, so they are copied into the QByteArray before
    // pamet releases them on return.
    const gsf_off_t velikost = gsf_output_size(pamet.p);
    const guint8 *bajty = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(pamet.p));
    return QByteArray(reinterpret_cast<const char *>(bajty), qsizetype(velikost));
}
