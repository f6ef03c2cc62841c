// The program's modules: the libraries it loads once its window is shown rather than at its
// start (the sound player, the local socket between a first and a second start).
#pragma once

#include <QStringList>

class QObject;

namespace Moduly {

// Where modules are looked for: the program's own folder (a build folder, a plain folder),
// then where an installation keeps them (LIBDIR/pendlovka).
QStringList slozky();

// The plugin object of the module file `soubor` from the first of `slozky` that holds it;
// null when none does or it does not load. It stays loaded for the rest of the run.
QObject *nacist(const QString &soubor, const QStringList &slozky);

} // namespace Moduly
