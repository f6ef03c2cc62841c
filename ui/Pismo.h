// The face the windows are laid out for: Tahoma, or where the system lacks it an Arial-metric
// face, narrowed just enough that the tightest caption keeps to its place.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <thread>

namespace Pismo {

// The label of the lead-time sentence reaches from the window's left margin to 4 pixels
// before its right edge: its longest word form ("minutu předem") needs more than the 254
// pixels between the margins.
inline constexpr int kSirkaVetyPredstihu = 258;
// Its last words ("minutu předem") between the lead-time field (its right edge at 191, and 2
// pixels after it) and the label's right edge.
inline constexpr int kMistoKonceVety = 8 + kSirkaVetyPredstihu - 193;
// The caption of the "na příští vlak" check box: its 81 pixels less the box and the gap after it.
inline constexpr int kMistoPopiskuNaPristi = 81 - 16;

// Tahoma, or its stand-in, `pixely` pixels high at the desktop's font size (see meritko()).
QFont tahoma(int pixely, bool tucne = false);

// Takes the size of the application's font, which the desktop has set by now, as the size the
// windows grow to (see meritko()), and makes the windows' face the application's font.
void prevzitOdPlochy();
// How many times the windows' texts and measures are larger than they were laid out for: the
// desktop's font against the 9 points (12 pixels at 96 dots per inch) that the layout was made
// for; 1 for that size or a smaller one.
qreal meritko();
// A length, a place or a rectangle of the layout at that size; a rectangle's edges are scaled,
// so that neighbours stay neighbours.
int px(int delka);
QPoint px(QPoint misto);
QRect px(QRect misto);

// The family, followed by the windows' own for a system that lacks it: a missing face then
// stands in as the windows' face, not as the system's default, a serif one under Wine.
QStringList sNahradou(const QString &rodina);

// Reads the system's font configuration on a thread of its own from its making, while the
// application and its display connection come up, so that the windows' first font does not
// wait for it. Where Qt does not use fontconfig there is nothing to read ahead and no thread.
class Predehrati {
public:
    Predehrati();
    ~Predehrati();
    Predehrati(const Predehrati &) = delete;
    Predehrati &operator=(const Predehrati &) = delete;

    // Waits until the configuration is read.
    void pockat();

private:
    std::thread m_vlakno;
};

} // namespace Pismo
