// What the program does differently on Windows: where a portable and an installed program keep
// their files, and the start at login through the user's Run key, with a start switched off in
// Task Manager counting as off. Read back through the registry and the file system, not
// through the code under test.
#include "SpousteniPoPrihlaseni.h"
#include "Umisteni.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace {

const QString kRun = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const wchar_t *const kSchvaleno = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// What Task Manager writes: 12 bytes, the first even for allowed and odd for switched off.
void schvaleni(BYTE prvni)
{
    BYTE priznak[12] = {prvni};
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, kSchvaleno, L"Pendlovka", REG_BINARY, priznak, sizeof priznak),
             LSTATUS(ERROR_SUCCESS));
}

QString slozka(const QString &s)
{
    return QDir::toNativeSeparators(QDir::cleanPath(s)) + u'\\';
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void umisteni_data()
    {
        QTest::addColumn<bool>("znacka"); // the installer's mark beside the program
        QTest::newRow("portable folder") << false;
        QTest::newRow("installed") << true;
    }
    void umisteni()
    {
        QFETCH(bool, znacka);
        QTemporaryDir program;
        QVERIFY(program.isValid());
        if (znacka) {
            QFile f(program.filePath(QStringLiteral("Pendlovka.instalace")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const Umisteni u = Umisteni::programu(program.path());
        QCOMPARE(u.instalovany, znacka);
        const QString vedle = slozka(program.path());
        if (!znacka) {
            QCOMPARE(u.rady, vedle);
            QCOMPARE(u.nastaveni, vedle);
            QCOMPARE(u.slozkyZvuku, QStringList{vedle});
            return;
        }
        const QString rady =
            slozka(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Pendlovka"));
        QCOMPARE(u.rady, rady);
        QCOMPARE(u.nastaveni, slozka(qEnvironmentVariable("APPDATA") + QStringLiteral("/Pendlovka")));
        QCOMPARE(u.slozkyZvuku, (QStringList{rady, vedle}));
        QVERIFY(!u.nastaveni.startsWith(vedle, Qt::CaseInsensitive));
    }

    void spousteni()
    {
        QVERIFY(SpousteniPoPrihlaseni::podporovano());
        const QString program = QStringLiteral("E:/Moje programy/Pendlovka/pendlovka.exe");
        SpousteniPoPrihlaseni::zapnout(program);
        QSettings run(kRun, QSettings::NativeFormat);
        QCOMPARE(run.value(QStringLiteral("Pendlovka")).toString(),
                 QStringLiteral("\"E:\\Moje programy\\Pendlovka\\pendlovka.exe\""));
        QVERIFY(SpousteniPoPrihlaseni::zapnuto(program));
        // Another copy's entry is not this one's, nor rewritten at its start; the same copy
        // under another drive letter (a stick plugged in again) is.
        const QString instalovany = QStringLiteral("C:/Users/jana/AppData/Local/Programs/Pendlovka/pendlovka.exe");
        QVERIFY(!SpousteniPoPrihlaseni::zapnuto(instalovany));
        SpousteniPoPrihlaseni::obnovit(instalovany);
        QCOMPARE(SpousteniPoPrihlaseni::spoustenyProgram(), program);
        const QString naF = QStringLiteral("F:/Moje programy/Pendlovka/pendlovka.exe");
        QVERIFY(SpousteniPoPrihlaseni::zapnuto(naF));
        SpousteniPoPrihlaseni::obnovit(naF);
        QCOMPARE(SpousteniPoPrihlaseni::spoustenyProgram(), naF);
        SpousteniPoPrihlaseni::zapnout(program);

        // Switched off in Task Manager: the value stays, the start does not happen.
        schvaleni(0x03);
        QVERIFY(!SpousteniPoPrihlaseni::zapnuto(program));
        schvaleni(0x02);
        QVERIFY(SpousteniPoPrihlaseni::zapnuto(program));

        // Ticked again in the program after a switch-off: it starts again.
        schvaleni(0x03);
        SpousteniPoPrihlaseni::zapnout(program);
        QVERIFY(SpousteniPoPrihlaseni::zapnuto(program));

        SpousteniPoPrihlaseni::vypnout();
        run.sync();
        QVERIFY(!run.contains(QStringLiteral("Pendlovka")));
        QVERIFY(!SpousteniPoPrihlaseni::zapnuto(program));
        SpousteniPoPrihlaseni::vypnout(); // nothing left to remove is no error
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
