// The message boxes and the colour chooser, or the handler a test put in their place.
#include "Dialogy.h"

#include <QColorDialog>
#include <QMessageBox>

namespace Dialogy {

namespace {

Obsluha &obsluha()
{
    static Obsluha o;
    return o;
}

ObsluhaBarvy &obsluhaBarvy()
{
    static ObsluhaBarvy o;
    return o;
}

bool ukazat(Druh druh, QWidget *vlastnik, const QString &titulek, const QString &text)
{
    if (obsluha())
        return obsluha()(druh, vlastnik, titulek, text);
    switch (druh) {
    case Druh::Informace:
        QMessageBox::information(vlastnik, titulek, text);
        return true;
    case Druh::Otazka:
        return QMessageBox::question(vlastnik, titulek, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    case Druh::Chyba:
        QMessageBox::critical(vlastnik, titulek, text);
        return true;
    }
    return false;
}

} // namespace

void nastavitObsluhu(Obsluha o)
{
    obsluha() = std::move(o);
}

void nastavitObsluhuBarvy(ObsluhaBarvy o)
{
    obsluhaBarvy() = std::move(o);
}

void informace(QWidget *vlastnik, const QString &text)
{
    ukazat(Druh::Informace, vlastnik, QStringLiteral("Chyba"), text);
}

bool otazka(QWidget *vlastnik, const QString &text)
{
    return ukazat(Druh::Otazka, vlastnik, QStringLiteral("Potvrzení"), text);
}

void chyba(QWidget *vlastnik, const QString &text)
{
    ukazat(Druh::Chyba, vlastnik, QStringLiteral("Pendlovka"), text);
}

std::optional<QColor> vybratBarvu(QWidget *vlastnik, const QColor &puvodni)
{
    if (obsluhaBarvy())
        return obsluhaBarvy()(vlastnik, puvodni);
    const QColor barva = QColorDialog::getColor(puvodni, vlastnik);
    if (!barva.isValid())
        return std::nullopt;
    return barva;
}

} // namespace Dialogy
