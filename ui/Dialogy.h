// The program's message boxes: the "Chyba" refusal, the "Potvrzení" questions and the error
// box of an operation that failed. Every event handler that can fail runs through chranene(),
// so an error is shown where it happens and never travels into Qt's event loop.
//
// Tests replace the boxes with a handler of their own that records them and answers the
// questions, so no modal loop ever waits for a click.
#pragma once

#include "Chyba.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace Dialogy {

enum class Druh {
    Informace, // "Chyba", information icon, OK: a check refused the user's action
    Otazka,    // "Potvrzení", question icon, Yes and No
    Chyba,     // "Pendlovka", error icon, OK: an operation failed
    Ulozit,    // "Potvrzení", question icon, "&Uložit", "&Neukládat", "&Zrušit": unsaved changes would go
};

// The answers to the question whether unsaved changes are to be saved.
enum class Volba {
    Ulozit,    // save them, then go on
    Neukladat, // drop them and go on
    Zrusit,    // go no further
};

// Shows a box and returns the button pressed: for a question 1 for Yes and 0 for No; for the
// save question 1 for "Uložit", 0 for "Neukládat" and kZrusit for "Zrušit". A handler that
// answers with a bool answers the save question as it would a question.
using Obsluha = std::function<int(Druh druh, QWidget *vlastnik, const QString &titulek, const QString &text)>;
constexpr int kZrusit = 2;
// Opens the colour chooser; nothing when it was cancelled.
using ObsluhaBarvy = std::function<std::optional<QColor>(QWidget *vlastnik, const QColor &puvodni)>;

// An empty handler puts the real boxes back.
void nastavitObsluhu(Obsluha obsluha);
void nastavitObsluhuBarvy(ObsluhaBarvy obsluha);

void informace(QWidget *vlastnik, const QString &text);
bool otazka(QWidget *vlastnik, const QString &text);
Volba otazkaUlozit(QWidget *vlastnik, const QString &text);
void chyba(QWidget *vlastnik, const QString &text);
std::optional<QColor> vybratBarvu(QWidget *vlastnik, const QColor &puvodni);

// Runs a handler's body; an error it raises is shown in the error box and the handler ends
// there, keeping what it did before. Returns whether the body ran to its end.
template <typename F> bool chranene(QWidget *vlastnik, F &&telo)
{
    try {
        telo();
        return true;
    } catch (const ::Chyba &e) {
        chyba(vlastnik, e.zprava());
    } catch (const std::exception &e) {
        chyba(vlastnik, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace Dialogy
