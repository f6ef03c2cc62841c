/*
 * Splits the label's text at its first run of two or more spaces into a first part and last words,
 * and places the last words at an x that keeps them right of the field given to setPole. sizeHint,
 * mistoKonce and paintEvent all go through casti, so layout, painting and the reported place
 * agree. prizpusobitSirku widens the label for every text textPredstihu gives for kTvaryMinut,
 * clipped at the parent's right edge, and reruns when the font changes.
 */
#include "VetaPredstihu.h"

#include "Pismo.h"
#include "Upozorneni.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// Between the field's right edge and the first letter after it.
constexpr int kMezera = 2;

} // namespace

VetaPredstihu::VetaPredstihu(QWidget *rodic) : QLabel(rodic), m_sirka(Pismo::kSirkaVetyPredstihu)
{
    setTextFormat(Qt::PlainText);
}

void VetaPredstihu::setPole(QWidget *pole)
{
    m_pole = pole;
    // The width at the moment the field is set becomes the floor for later resizing and the right
    // limit for the last words.
    m_sirka = width();
    prizpusobitSirku();
}

VetaPredstihu::Casti VetaPredstihu::casti(const QString &text) const
{
    Casti c;
    const qsizetype mezera = text.indexOf(QStringLiteral("  "));
    qsizetype konec = mezera;
    while (konec >= 0 && konec < text.size() && text[konec] == u' ')
        ++konec;
    // No double space, or spaces running to the end: the whole text is the first part, the last
    // words are empty and nothing is moved.
    if (mezera < 0 || konec >= text.size()) {
        c.zacatek = text;
        return c;
    }
    c.zacatek = text.left(mezera);
    c.konec = text.mid(konec);
    const QFontMetrics miry = fontMetrics();
    const int prirozene = contentsRect().left() + miry.horizontalAdvance(text.left(konec));
    c.xKonce = prirozene;
    if (m_pole) {
        // Not under the field, and not past the sentence's own right edge unless that would
        // put them under the field.
        const int zaPolem = m_pole->geometry().right() + 1 + kMezera - x();
        // Taking the max keeps the clamp's upper bound at least its lower one. For example, with
        // the field's right edge at 119 and the label at x 10, zaPolem is 112, so a natural 90
        // becomes 112.
        const int nejdal = std::max(zaPolem, m_sirka - contentsMargins().right() - miry.horizontalAdvance(c.konec));
        c.xKonce = std::clamp(prirozene, zaPolem, nejdal);
    }
    c.posunuto = c.xKonce != prirozene;
    return c;
}

QRect VetaPredstihu::mistoKonce() const
{
    const Casti c = casti(text());
    const QRect obsah = contentsRect();
    return QRect(c.xKonce, obsah.top(), fontMetrics().horizontalAdvance(c.konec), obsah.height()).translated(pos());
}

QSize VetaPredstihu::sizeHint() const
{
    const QSize cely = QLabel::sizeHint();
    const Casti c = casti(text());
    if (c.konec.isEmpty())
        return cely;
    return {c.xKonce + fontMetrics().horizontalAdvance(c.konec) + contentsMargins().right(), cely.height()};
}

void VetaPredstihu::prizpusobitSirku()
{
    if (!m_pole || !parentWidget())
        return;
    int sirka = m_sirka;
    for (const int predstih : kTvaryMinut) {
        const Casti c = casti(textPredstihu(predstih));
        sirka = std::max(sirka, c.xKonce + fontMetrics().horizontalAdvance(c.konec) + contentsMargins().right());
    }
    resize(std::min(sirka, parentWidget()->width() - x()), height());
}

void VetaPredstihu::paintEvent(QPaintEvent *event)
{
    const Casti c = casti(text());
    // Unmoved text is painted by QLabel as it is, spaces included.
    if (!c.posunuto) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect obsah = contentsRect();
    const int zarovnani = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    style()->drawItemText(&p, obsah, zarovnani, palette(), isEnabled(), c.zacatek, foregroundRole());
    // Drawn from xKonce by narrowing the content rectangle from the left.
    style()->drawItemText(&p, obsah.adjusted(c.xKonce - obsah.left(), 0, 0, 0), zarovnani, palette(), isEnabled(),
                          c.konec, foregroundRole());
}

void VetaPredstihu::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        prizpusobitSirku();
}
