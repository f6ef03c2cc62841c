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

namespace {

// A desktop-entry string value with its escapes undone.
QString bezEscapu(const QString &hodnota)
{
    QString text;
    for (qsizetype i = 0; i < hodnota.size(); ++i) {
        if (hodnota[i] != u'\\' || i + 1 == hodnota.size()) {
            text += hodnota[i];
            continue;
        }
        const QChar z = hodnota[++i];
        text += z == u's'   ? QChar(u' ')
                : z == u'n' ? QChar(u'\n')
                : z == u't' ? QChar(u'\t')
                : z == u'r' ? QChar(u'\r')
                            : z;
    }
    return text;
}

} // namespace

QString spoustenyProgram()
{
    // The program's path is TryExec's, a plain string: the Exec line quotes it.
    QFile soubor(cesta());
    if (!soubor.open(QIODevice::ReadOnly))
        return QString();
    for (const QString &radek : QString::fromUtf8(soubor.readAll()).split(u'\n')) {
        if (radek.startsWith(QLatin1String("TryExec=")))
            return bezEscapu(radek.mid(8));
    }
    return QString();
}

bool zapnuto(const QString &program)
{
    const QString zapsany = spoustenyProgram();
    if (zapsany.isEmpty())
        return false;
    // One file through a link or a moved mount point is still this copy.
    const QString skutecny = QFileInfo(zapsany).canonicalFilePath();
    return zapsany == program || (!skutecny.isEmpty() && skutecny == QFileInfo(program).canonicalFilePath());
}

void obnovit(const QString &program)
{
    if (zapnuto(program))
        zapnout(program);
}

namespace {

// A character in a desktop-entry string value: a backslash, a line break or a tab takes
// its escape, so that it cannot end the line or start an escape of its own.
QString vRetezci(QChar z)
{
    if (z == u'\\')
        return QStringLiteral("\\\\");
    if (z == u'\n')
        return QStringLiteral("\\n");
    if (z == u'\t')
        return QStringLiteral("\\t");
    if (z == u'\r')
        return QStringLiteral("\\r");
    return QString(z);
}

} // namespace

QString execHodnota(const QString &program)
{
    // The Exec rules: an argument holding a reserved character is quoted, and inside the
    // quotes '"', '`', '$' and '\' take a backslash. The value is a desktop-entry string
    // as well, whose own escapes are undone first, so each of those backslashes is written
    // as a string's backslash.
    static const QString vyhrazene = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString hodnota;
    bool uvozovky = false;
    for (const QChar z : program) {
        if (vyhrazene.contains(z))
            uvozovky = true;
        if (z == u'"' || z == u'`' || z == u'$' || z == u'\\')
            hodnota += vRetezci(u'\\') + vRetezci(z);
        else if (z == u'%')
            hodnota += QStringLiteral("%%");
        else
            hodnota += vRetezci(z);
    }
    return uvozovky ? u'"' + hodnota + u'"' : hodnota;
}

QString tryExecHodnota(const QString &program)
{
    // A plain string: no quoting, only the string's escapes, and a leading blank written as
    // its escape so that the reader does not take it for the space around "=".
    QString hodnota;
    for (const QChar z : program)
        hodnota += z == u' ' && hodnota.isEmpty() ? QStringLiteral("\\s") : vRetezci(z);
    return hodnota;
}

void zapnout(const QString &program)
{
    const QString soubor = cesta();
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Pendlovka\n"
                       "Comment=Odpočítává čas do odjezdu vlaku podle vlastních jízdních řádů a včas upozorní\n"
                       // Without the program the desktop skips the entry: it stays behind in the
                       // user's folder after the package is removed.
                       "TryExec=%2\n"
                       "Exec=%1\n"
                       "Icon=" PENDLOVKA_APP_ID "\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(execHodnota(program), tryExecHodnota(program));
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
