// The shared string table of the workbook being written (SST and its EXTSST index): every
// distinct cell text once, after normalisation, and cells referring to it by index.
#pragma once

#include "ProudZapisu.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace zapis {

// Raises Chyba for a text longer than a cell holds; the cell (row, column) names the place.
void kontrolaDelky(const QString &text, int radek, int sloupec);

// The shared string table: every distinct text once, cells refer to it by index.
class TabulkaRetezcu {
public:
    explicit TabulkaRetezcu(qsizetype odhad) { m_index.reserve(odhad); }

    quint32 index(const QString &text)
    {
        const auto it = m_index.constFind(text);
        if (it != m_index.constEnd())
            return *it;
        const quint32 i = quint32(m_retezce.size());
        m_index.insert(text, i);
        m_retezce.append(text);
        return i;
    }

    // The index of a cell's text after normalisation, -1 when nothing is left of it.
    // A text that many cells share (a workbook read earlier hands every cell of one shared
    // string the same data) is normalised, checked and hashed once, not once per cell.
    qint64 indexNormalizovaneho(const QString &puvodni, int radek, int sloupec);

    // Bytes the SST and its index will take, for the size of the stream's buffer.
    qsizetype velikostOdhad() const;

    // SST with CONTINUE records where a record fills up (a string's header is never
    // split; characters that go on in a CONTINUE restate the 8/16-bit flag), then EXTSST.
    void zapsat(ProudZapisu &p) const;

private:
    static constexpr qsizetype kKratky = 32;
    static constexpr size_t kNedavnych = 4096;
    struct Nedavny {
        const QChar *data = nullptr;
        qsizetype delka = 0;
        qint64 index = -1;
    };
    std::vector<Nedavny> m_nedavne = std::vector<Nedavny>(kNedavnych);
    QHash<QString, quint32> m_index;
    QHash<std::pair<const QChar *, qsizetype>, qint64> m_hotove;
    QList<QString> m_retezce;
    quint32 m_odkazu = 0;
};

} // namespace zapis
