// The XDG autostart entry that starts the program at login.
#include "SpousteniPoPrihlaseni.h"

#include "Chyba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace SpousteniPoPrihlaseni {

QString cesta()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/" PENDLOVKA_APP_ID ".desktop");
}

bool zapnuto()
{
    return QFileInfo::exists(cesta());
}

QString execHodnota(const QString &program)
{
    // The Exec rules: an argument holding a reserved character is quoted, and inside the
    // quotes '"', '`', '$' and '\' take a backslash. The value is a desktop-entry string
    // as well, whose own escapes are undone first: every backslash is written twice, and a
    // line break or tab is written as its escape so that it cannot end the line.
    static const QString vyhrazene = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString hodnota;
    bool uvozovky = false;
    for (const QChar z : program) {
        if (vyhrazene.contains(z))
            uvozovky = true;
        if (z == u'"' || z == u'`' || z == u'$')
            hodnota += QStringLiteral("\\\\") + z;
        else if (z == u'\\')
            hodnota += QStringLiteral("\\\\\\\\");
        else if (z == u'%')
            hodnota += QStringLiteral("%%");
        else if (z == u'\n')
            hodnota += QStringLiteral("\\n");
        else if (z == u'\t')
            hodnota += QStringLiteral("\\t");
        else if (z == u'\r')
            hodnota += QStringLiteral("\\r");
        else
            hodnota += z;
    }
    return uvozovky ? u'"' + hodnota + u'"' : hodnota;
}

void zapnout(const QString &program)
{
    const QString soubor = cesta();
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Pendlovka\n"
                       "Comment=Odpočítává čas do odjezdu vlaku podle vlastních jízdních řádů a včas upozorní\n"
                       "Exec=%1\n"
                       "Icon=" PENDLOVKA_APP_ID "\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(execHodnota(program));
    QSaveFile zapis(soubor);
    const QByteArray data = text.toUtf8();
    if (!QDir().mkpath(QFileInfo(soubor).absolutePath()) || !zapis.open(QIODevice::WriteOnly) ||
        zapis.write(data) != data.size() || !zapis.commit())
        throw Chyba(QStringLiteral("Unable to write to ") + soubor);
}

void vypnout()
{
    const QString soubor = cesta();
    if (!QFile::remove(soubor) && QFileInfo::exists(soubor))
        throw Chyba(QStringLiteral("Unable to delete ") + soubor);
}

} // namespace SpousteniPoPrihlaseni
