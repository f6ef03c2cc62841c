// Station names compared the way people type them.
#include "NazevStanice.h"

#include <algorithm>
#include <utility>
#include <vector>

QString klicStanice(QStringView nazev)
{
    // Form D decomposition splits a letter such as "á" into "a" plus a combining mark, and the
    // loop drops the mark, so "Praha hl. n." becomes "prahahln".
    const QString rozlozeny = nazev.toString().normalized(QString::NormalizationForm_D);
    QString k;
    k.reserve(rozlozeny.size());
    for (const QChar c : rozlozeny) {
        if (c.isMark() || c.isSpace() || c == QLatin1Char('.'))
            continue;
        k += c.toCaseFolded();
    }
    return k;
}

namespace {

// Levenshtein distance kept in a single row. Before a cell is overwritten, diagonala holds the
// previous row's value one column to the left. For example, "abc" against "abd" gives 1.
int vzdalenost(const QString &a, const QString &b)
{
    std::vector<int> radek(size_t(b.size()) + 1);
    for (size_t j = 0; j < radek.size(); ++j)
        radek[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonala = radek[0];
        radek[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int nahoru = radek[size_t(j)];
            radek[size_t(j)] =
                std::min({nahoru + 1, radek[size_t(j - 1)] + 1, diagonala + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonala = nahoru;
        }
    }
    return radek.back();
}

} // namespace

QStringList nejblizsiNazvy(const QString &dotaz, const QStringList &nazvy, int kolik)
{
    const QString k = klicStanice(dotaz);
    std::vector<std::pair<int, QString>> v;
    v.reserve(size_t(nazvy.size()));
    for (const QString &n : nazvy) {
        const QString kn = klicStanice(n);
        // A name that begins with what was typed is nearer than any that merely looks alike.
        v.emplace_back(kn.startsWith(k) ? -1 : vzdalenost(k, kn), n);
    }
    // A negative kolik yields an empty list. The pairs compare by distance and then by name, so
    // ties, including every prefix match at -1, come out in name order.
    const size_t n = std::min(v.size(), size_t(std::max(kolik, 0)));
    std::partial_sort(v.begin(), v.begin() + qsizetype(n), v.end());
    QStringList ven;
    for (size_t i = 0; i < n; ++i)
        ven << v[i].second;
    return ven;
}
