// The program pendlovka: sets up the application, creates the three windows in their order
// and runs the event loop until the main window closes.
#include "JednaInstance.h"
#include "KonecSignalem.h"
#include "Moduly.h"
#include "Pendlovka_f.h"
#include "Pismo.h"
#include "RoleOken.h"
#include "Sklad.h"
#include "SpousteniPoPrihlaseni.h"
#include "Stopa.h"
#include "Ulozit_jako_f.h"
#include "Upozorneni_f.h"

#include "Chyba.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    Stopa::bod("main");
    Pismo::Predehrati pisma;
    QApplication aplikace(argc, argv);
    Stopa::bod("application");
    // No display name: Qt would append it to every window title ("Potvrzení — Pendlovka").
    QApplication::setApplicationName(QStringLiteral("Pendlovka"));
    // The program speaks Czech whatever the system's language: so do Qt's own buttons
    // ("Ano", "Ne") and dialogs. Without the translation they stay English.
    QTranslator preklad;
    if (preklad.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&preklad);
    QGuiApplication::setDesktopFileName(QStringLiteral(PENDLOVKA_APP_ID));
    // Hidden in the tray the program has no window open; it ends only when the main window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    RoleOken::nainstalovat();

    // Beside the program, or in the user's folders when it is installed; there the first
    // start makes the folders of the timetables and of the settings.
    const Umisteni umisteni = Umisteni::programu(QCoreApplication::applicationDirPath());
    if (umisteni.instalovany) {
        QDir().mkpath(umisteni.rady);
        QDir().mkpath(umisteni.nastaveni);
    }

    // One program per folder of settings, which is the program's own when it is not installed:
    // a second start brings the first one forward and ends. The lock is taken while the
    // windows are made; until it is, nothing of them is shown.
    JednaInstance instance(umisteni.nastaveni, Moduly::slozky());
    instance.zacitZabirat();

    pisma.pockat();
    // The windows' face is the application's too: every field lays out its empty text in the
    // application's font when it is made, and the system's default would be one more face to
    // find and load before the window shows. Dialogs and menus match the windows with it. The
    // desktop's font, until now the application's, gives its size.
    Pismo::prevzitOdPlochy();
    Stopa::bod("fonts configured");
    TForm1 form1(umisteni);
    Stopa::bod("main window made");
    TForm2 form2(&form1);
    TForm3 form3(&form1);
    form1.pripojitOkna(&form2, &form3);
    QObject::connect(&form1, &TForm1::ukoncit, &aplikace, &QCoreApplication::quit, Qt::QueuedConnection);

    // A first program listens for later starts once its window is painted.
    switch (instance.zabrat(JednaInstance::Naslouchani::Pozdeji)) {
    case JednaInstance::Zabrani::Zabrano:
        break;
    case JednaInstance::Zabrani::Predano:
        return 0;
    case JednaInstance::Zabrani::Neodpovida:
        // Said rather than a start that silently does nothing: the user can end the hung one.
        QMessageBox::warning(nullptr, QStringLiteral("Pendlovka"),
                             QStringLiteral("Pendlovka z této složky už běží, ale neodpovídá.\n"
                                            "Ukončete ji a spusťte Pendlovku znovu."));
        return 1;
    }
    QObject::connect(&instance, &JednaInstance::dopredu, &form1, &TForm1::Otevrit1Click);
    zachytitKonecSignalem();
    // The folder is free once the settings are written (the window's handler of the same
    // signal was connected first): a start at the next login finds it so.
    QObject::connect(&aplikace, &QCoreApplication::aboutToQuit, &instance, &JednaInstance::uvolnit);
    QObject::connect(&form1, &TForm1::vykresleno, &instance, &JednaInstance::naslouchat);
    // A save stopped in its middle (the program killed, the power gone) leaves its temporary
    // file beside the timetables for good; the one program of this folder clears them away.
    QObject::connect(&form1, &TForm1::vykresleno, &form1, [&umisteni] { Sklad::uklidit(umisteni.rady); });

    Stopa::bod("windows made");
    form1.show();
    Stopa::bod("main window shown");
    QTimer::singleShot(0, [] { Stopa::bod("event loop"); });
    // While ticked in this copy, the start at login follows it to where it runs now (a copied
    // folder, a USB stick under another drive letter). Another copy's entry is that copy's.
    QTimer::singleShot(0, [] {
        if (!SpousteniPoPrihlaseni::podporovano())
            return;
        try {
            SpousteniPoPrihlaseni::obnovit(QCoreApplication::applicationFilePath());
        } catch (const Chyba &) {
            // The tray menu shows the tick as it is and says why when the user switches it.
        }
    });
    return QApplication::exec();
}
