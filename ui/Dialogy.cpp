// The message boxes and the colour chooser, or the handler a test put in their place.
#include "Dialogy.h"

#include "VyberBarvy.h"

#include <QMessageBox>
#include <QPushButton>

namespace Dialogy {

namespace {

// The handler lives in a function-local static, so it exists at its first use; while it is empty,
// the real boxes are shown.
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

// Save, don't save, cancel, each with its access key; Enter saves, Escape cancels.
int otazkaUlozitOkno(QWidget *vlastnik, const QString &titulek, const QString &text)
{
    // NoButton leaves only the three buttons added below in the box.
    QMessageBox okno(QMessageBox::Question, titulek, text, QMessageBox::NoButton, vlastnik);
    QPushButton *ulozit = okno.addButton(QStringLiteral("&Uložit"), QMessageBox::AcceptRole);
    QPushButton *neukladat = okno.addButton(QStringLiteral("&Neukládat"), QMessageBox::DestructiveRole);
    QPushButton *zrusit = okno.addButton(QStringLiteral("&Zrušit"), QMessageBox::RejectRole);
    okno.setDefaultButton(ulozit);
    okno.setEscapeButton(zrusit);
    okno.exec();
    if (okno.clickedButton() == ulozit)
        return 1;
    if (okno.clickedButton() == neukladat)
        return 0;
    // Reached by the Zrušit button, by Escape, or when the box closes with no button clicked.
    return kZrusit;
}

int ukazat(Druh druh, QWidget *vlastnik, const QString &titulek, const QString &text)
{
    // A set handler takes every kind, the save question included; one answering true gives 1, so
    // otazkaUlozit reads it as Ulozit.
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
    case Druh::Ulozit:
        return otazkaUlozitOkno(vlastnik, titulek, text);
    }
    // Reached only for a Druh value outside the four listed.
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
    // Any nonzero answer counts as yes, so a handler may return 1 or true.
    return ukazat(Druh::Otazka, vlastnik, QStringLiteral("Potvrzení"), text) != 0;
}

Volba otazkaUlozit(QWidget *vlastnik, const QString &text)
{
    // The default branch takes kZrusit and any other number a handler returns, so an unknown
    // answer never drops changes.
    switch (ukazat(Druh::Ulozit, vlastnik, QStringLiteral("Potvrzení"), text)) {
    case 0:
        return Volba::Neukladat;
    case 1:
        return Volba::Ulozit;
    default:
        return Volba::Zrusit;
    }
}

void chyba(QWidget *vlastnik, const QString &text)
{
    ukazat(Druh::Chyba, vlastnik, QStringLiteral("Pendlovka"), text);
}

std::optional<QColor> vybratBarvu(QWidget *vlastnik, const QColor &puvodni)
{
    // A set colour handler replaces the chooser entirely; its empty optional means cancelled.
    if (obsluhaBarvy())
        return obsluhaBarvy()(vlastnik, puvodni);
    return vyberBarvy(vlastnik, puvodni);
}

} // namespace Dialogy
