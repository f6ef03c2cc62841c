// The compound-file side of reading a workbook: libgsf parses the container from memory,
// we only ask it for top-level streams by name.
#include "CfbCteni.h"

#include "CfbHlavicka.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

namespace {

using CfbHlavicka::neplatny;
using CfbHlavicka::poskozeny;

template <typename T> struct GUnref {
    void operator()(T *p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GUnref<T>>;

} // namespace

struct CfbCteni::Data {
    QString cesta;
    qsizetype velikost = 0;
    GPtr<GsfInput> vstup;
    GPtr<GsfInfile> soubor;
};

CfbCteni::CfbCteni(const QByteArray &data, const QString &cesta) : d(std::make_unique<Data>())
{
    d->cesta = cesta;
    d->velikost = data.size();
    if (!CfbHlavicka::maPodpis(data.constData(), data.size(), CfbHlavicka::kPevna))
        neplatny(cesta);
    // Not copied: the caller keeps `data` alive for as long as this object lives.
    d->vstup.reset(gsf_input_memory_new(reinterpret_cast<const guint8 *>(data.constData()), data.size(), FALSE));
    if (!d->vstup)
        neplatny(cesta);
    GError *chyba = nullptr;
    d->soubor.reset(gsf_infile_msole_new(d->vstup.get(), &chyba));
    if (chyba)
        g_error_free(chyba);
    if (!d->soubor)
        neplatny(cesta);
}

CfbCteni::~CfbCteni() = default;

QStringList CfbCteni::proudy() const
{
    QStringList jmena;
    const int pocet = gsf_infile_num_children(d->soubor.get());
    for (int i = 0; i < pocet; ++i) {
        GPtr<GsfInput> dite(gsf_infile_child_by_index(d->soubor.get(), i));
        if (!dite)
            continue;
        // A storage has children (possibly none); a stream answers -1.
        if (GSF_IS_INFILE(dite.get()) && gsf_infile_num_children(GSF_INFILE(dite.get())) >= 0)
            continue;
        jmena.append(QString::fromUtf8(gsf_input_name(dite.get())));
    }
    return jmena;
}

QByteArray CfbCteni::workbook() const
{
    // Asked for by name: a lookup by index walks the directory's list from its start each
    // time, so scanning a large directory that way takes time in its square. libgsf matches
    // names exactly and the name is matched in any letter case, so each spelling of
    // "Workbook" is asked for, the usual one first: 256 linear lookups at most.
    static constexpr char kJmeno[] = "Workbook";
    constexpr int kZnaku = sizeof kJmeno - 1;
    for (int velka = 0; velka < 1 << kZnaku; ++velka) {
        char jmeno[kZnaku + 1];
        for (int i = 0; i < kZnaku; ++i) {
            const bool prevratit = velka & (1 << i);
            jmeno[i] = prevratit ? char(kJmeno[i] ^ 0x20) : kJmeno[i]; // ASCII letters: bit 5 is the case
        }
        jmeno[kZnaku] = 0;
        GPtr<GsfInput> proud(gsf_infile_child_by_name(d->soubor.get(), jmeno));
        if (!proud)
            continue;
        if (GSF_IS_INFILE(proud.get()) && gsf_infile_num_children(GSF_INFILE(proud.get())) >= 0)
            continue; // a storage of that name is no stream
        const gsf_off_t velikost = gsf_input_size(proud.get());
        // A stream cannot hold more than the whole file: a larger size is damage, and must
        // not decide how much memory we take.
        if (velikost < 0 || velikost > d->velikost)
            poskozeny();
        QByteArray bajty(qsizetype(velikost), Qt::Uninitialized);
        if (velikost > 0 && !gsf_input_read(proud.get(), size_t(velikost), reinterpret_cast<guint8 *>(bajty.data())))
            poskozeny();
        return bajty;
    }
    neplatny(d->cesta);
}
