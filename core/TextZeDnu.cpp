// From the exact days a connection runs on to the column-C text that says them: the period from
// the first to the last day, with the marks that leave the fewest exceptions inside it.
#include "TextZeDnu.h"

#include "DnyProvozu.h"
#include "Svatky.h"

#include <QStringList>
#include <algorithm>

namespace {

using Usek = DnyProvozu::Usek;

// One day of the period: its weekday, whether it is a holiday, whether the train runs.
struct Den {
    int denTydne;
    bool svatek;
    bool jede = false;
};

// The runs of consecutive days among the days of the period that `vyber` picks.
template <typename Vyber> QList<Usek> behy(QDate prvni, qsizetype pocet, Vyber vyber)
{
    QList<Usek> useky;
    for (qsizetype i = 0; i < pocet; ++i) {
        if (!vyber(i))
            continue;
        const QDate den = prvni.addDays(i);
        if (!useky.isEmpty() && useky.last().po.addDays(1) == den)
            useky.last().po = den;
        else
            useky << Usek{den, den, false};
    }
    return useky;
}

// The exceptions to a set of marks, as a printed timetable gives them: within each run of days
// the train runs, the days the marks leave out make one "jede také" range from the first to the
// last; within each run of days it does not run, the days the marks give make one "nejede"
// range. `pridat(jede, od, po)` gets each range; the count is returned.
template <typename Znacky, typename Pridat> qsizetype vyjimky(const QList<Den> &obdobi, Znacky znacky, Pridat pridat)
{
    qsizetype pocet = 0;
    qsizetype zacatek = -1;
    qsizetype konec = -1;
    const qsizetype n = obdobi.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (zacatek >= 0 && (i == n || obdobi[i].jede != obdobi[i - 1].jede)) {
            ++pocet;
            pridat(obdobi[zacatek].jede, zacatek, konec);
            zacatek = -1;
        }
        if (i < n && obdobi[i].jede != znacky(obdobi[i])) {
            if (zacatek < 0)
                zacatek = i;
            konec = i;
        }
    }
    return pocet;
}

} // namespace

QString textZeDnu(QList<QDate> dny)
{
    std::sort(dny.begin(), dny.end());
    dny.erase(std::unique(dny.begin(), dny.end()), dny.end());
    dny.removeIf([](const QDate &d) { return !d.isValid(); });
    if (dny.isEmpty())
        return {};
    const QDate prvni = dny.first();
    const qsizetype pocet = prvni.daysTo(dny.last()) + 1;

    QList<Den> obdobi;
    obdobi.reserve(pocet);
    for (qsizetype i = 0; i < pocet; ++i) {
        const QDate d = prvni.addDays(i);
        obdobi.append(Den{d.dayOfWeek(), jeStatniSvatek(d)});
    }
    for (const QDate &d : std::as_const(dny))
        obdobi[prvni.daysTo(d)].jede = true;

    // A plain list is the text to beat: as many items as the days have runs. A text with marks
    // has the period and its exceptions.
    const QList<Usek> vse = behy(prvni, pocet, [&](qsizetype i) { return obdobi[i].jede; });
    QString nejlepsi = QStringLiteral("jede jen ") + DnyProvozu::textUseku(vse);
    qsizetype nejmene = vse.size();

    const QString textObdobi = QStringLiteral("jede ") + DnyProvozu::textUseku({Usek{prvni, dny.last(), false}});
    // Every set of marks: the weekday digits (bits 1 to 7), working days, Sundays and holidays.
    for (int pracovni = 0; pracovni < 2; ++pracovni) {
        for (int svatky = 0; svatky < 2; ++svatky) {
            for (int bity = 0; bity < 128; ++bity) {
                const quint8 dnyTydne = quint8(bity << 1);
                // Every weekday is the same as no marks, which comes first.
                if (bity == 127 && (pracovni || svatky))
                    continue;
                const bool denne = bity == 0 && !pracovni && !svatky;
                const auto znacky = [&](const Den &d) {
                    return denne || (dnyTydne & (1u << d.denTydne)) || (pracovni && d.denTydne <= 5 && !d.svatek) ||
                           (svatky && (d.denTydne == 7 || d.svatek));
                };
                // The period and the exceptions, before any text is made.
                const qsizetype vyjimek = 1 + vyjimky(obdobi, znacky, [](bool, qsizetype, qsizetype) {});
                if (vyjimek > nejmene)
                    continue;
                QList<Usek> take;
                QList<Usek> nejede;
                vyjimky(obdobi, znacky, [&](bool jede, qsizetype od, qsizetype po) {
                    (jede ? take : nejede) << Usek{prvni.addDays(od), prvni.addDays(po), false};
                });
                QStringList casti;
                const QString textZnacek = DnyProvozu::textZnacek(dnyTydne, pracovni, svatky);
                if (!textZnacek.isEmpty())
                    casti << textZnacek;
                casti << textObdobi;
                if (!take.isEmpty())
                    casti << QStringLiteral("jede také ") + DnyProvozu::textUseku(take);
                if (!nejede.isEmpty())
                    casti << QStringLiteral("nejede ") + DnyProvozu::textUseku(nejede);
                const QString text = casti.join(QStringLiteral("; "));
                if (vyjimek < nejmene || text.size() < nejlepsi.size()) {
                    nejmene = vyjimek;
                    nejlepsi = text;
                }
            }
        }
    }
    return nejlepsi;
}
