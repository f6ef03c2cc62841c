// The program pendlovka: sets up the application, creates the three windows in their order
// and runs the event loop until the main window closes.
#include "JednaInstance.h"
#include "Pendlovka_f.h"
#include "Ulozit_jako_f.h"
#include "Upozorneni_f.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendlovka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pendlovka"));
    // Hidden in the tray the program has no window open; it ends only when the main window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    // The timetables and the settings lie beside the program.
    const QString slozka = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    // One program per folder: a second start brings the first one forward and ends.
    JednaInstance instance(slozka);
    if (!instance.zabrat())
        return 0;

    TForm1 form1(slozka);
    TForm2 form2(&form1);
    TForm3 form3(&form1);
    form1.pripojitOkna(&form2, &form3);
    QObject::connect(&form1, &TForm1::ukoncit, &aplikace, &QCoreApplication::quit, Qt::QueuedConnection);

    QObject::connect(&instance, &JednaInstance::dopredu, &form1, &TForm1::Otevrit1Click);

    form1.show();
    return QApplication::exec();
}
