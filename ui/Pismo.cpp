// Choosing the windows' face once for the whole run.
//
// Measured on Debian at 11 pixels: Liberation Sans draws the lead-time sentence ("Upozorňovat:",
// 40 spaces, "minut předem") 254.4 pixels wide, 260.5 with "minutu předem"; Wine's Tahoma
// look-alike (fonts-wine) 269.5, its spaces being wider than the 3 pixels the layout counts
// on, so it is no better. Narrowing the Arial-metric face to 98 % brings the words after the
// spaces right behind the lead-time field, the longest sentence to 255.1 pixels, and the check
// box captions into their places with it.
#include "Pismo.h"

#include "Upozorneni.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QScreen>
#include <QStringList>

#include <algorithm>

#ifdef PENDLOVKA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

struct Volba {
    QString rodina;
    int roztazeni = 100; // QFont::setStretch, percent of the normal width
};

Volba zvolit()
{
    // The families as installed, without asking fontconfig what a missing name would stand
    // for: "Arial" is not taken for an alias that fontconfig maps to another face.
    const QStringList rodiny = QFontDatabase::families();
    Volba v{QStringLiteral("Tahoma"), 100};
    if (!rodiny.contains(v.rodina)) {
        for (const char *rodina : {"Liberation Sans", "Arimo", "Arial"}) {
            if (rodiny.contains(QLatin1String(rodina))) {
                // The three share Arial's advance widths by design, so the sentence measures
                // the same in each: 254.4 pixels, narrowed to 98 %.
                return {QLatin1String(rodina), 98};
            }
        }
    }
    // The tightest captions: the last words of the lead-time sentence after the lead-time field,
    // in each of their word forms, and the check box's caption before the field. A Tahoma may
    // be the real one or a look-alike (Wine's is wider), so it is measured, and narrowed until
    // the longest fits; the sentence's label draws its last words after the field whatever
    // width its spaces have.
    QFont pismo(v.rodina);
    pismo.setPixelSize(11);
    const QFontMetricsF miry(pismo);
    qreal pomer = 1;
    const auto vejitSe = [&](const QString &text, int misto) {
        pomer = std::min(pomer, (misto - 1) / miry.horizontalAdvance(text));
    };
    for (const int predstih : kTvaryMinut)
        vejitSe(textPredstihu(predstih).section(u' ', -2), Pismo::kMistoKonceVety);
    vejitSe(QStringLiteral("na příští vlak"), Pismo::kMistoPopiskuNaPristi);
    if (pomer < 1)
        v.roztazeni = std::max(85, int(100 * pomer));
    return v;
}

qreal g_meritko = 1;

} // namespace

namespace Pismo {

QFont tahoma(int pixely, bool tucne)
{
    static const Volba volba = zvolit();
    QFont f(volba.rodina);
    f.setPixelSize(px(pixely));
    f.setBold(tucne);
    if (volba.roztazeni != 100)
        f.setStretch(volba.roztazeni);
    return f;
}

void prevzitOdPlochy()
{
    const QFont plocha = QApplication::font();
    qreal pixely = plocha.pixelSize();
    if (pixely <= 0) {
        const QScreen *obrazovka = QGuiApplication::primaryScreen();
        pixely = plocha.pointSizeF() * (obrazovka ? obrazovka->logicalDotsPerInchY() : 96) / 72;
    }
    constexpr qreal kNavrh = 12; // 9 points at 96 dots per inch
    g_meritko = std::max<qreal>(1, pixely / kNavrh);
    QApplication::setFont(tahoma(11));
}

qreal meritko()
{
    return g_meritko;
}

int px(int delka)
{
    return qRound(delka * g_meritko);
}

QPoint px(QPoint misto)
{
    return {px(misto.x()), px(misto.y())};
}

QRect px(QRect misto)
{
    const QPoint levyHorni = px(misto.topLeft());
    const QPoint za = px(misto.topLeft() + QPoint(misto.width(), misto.height()));
    return {levyHorni, QSize(za.x() - levyHorni.x(), za.y() - levyHorni.y())};
}

QStringList sNahradou(const QString &rodina)
{
    return {rodina, tahoma(11).family()};
}

// Loading the configuration (tens of XML files and the font caches) is most of what the first
// font costs; fontconfig lets any thread load it, and the first thread to finish installs it.
Predehrati::Predehrati()
{
#ifdef PENDLOVKA_FONTCONFIG
    m_vlakno = std::thread([] { FcInit(); });
#endif
}

Predehrati::~Predehrati()
{
    pockat();
}

void Predehrati::pockat()
{
    if (m_vlakno.joinable())
        m_vlakno.join();
}

} // namespace Pismo
