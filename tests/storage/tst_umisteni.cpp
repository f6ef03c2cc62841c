// Where the program keeps its files, decided from the folders around its executable: the
// build folder, a copied folder and a prefix that lacks share/pendlovka keep everything
// beside the program; PREFIX/bin with PREFIX/share/pendlovka uses the user's folders, with
// and without XDG_DATA_HOME and XDG_CONFIG_HOME, also where the prefix could be written to.
#include "Umisteni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// One data-driven test: each row builds a folder tree under a temporary root, hands one folder of
// it to Umisteni::programu as the executable's folder and checks the flag and the three locations
// it returns.
class TestUmisteni : public QObject {
    Q_OBJECT

private slots:
    void programu_data();
    void programu();
};

void TestUmisteni::programu_data()
{
    // Paths are relative to the temporary root; an entry starting with "f:" is created as an empty
    // file instead, so a row can put a file where a folder is looked for.
    QTest::addColumn<QStringList>("slozky"); // made under the temporary root; "f:" makes a file
    QTest::addColumn<QString>("program");    // the executable's folder
    QTest::addColumn<bool>("xdg");           // XDG_DATA_HOME and XDG_CONFIG_HOME set
    // Expected value of Umisteni::instalovany; it also chooses which set of expected folders is
    // compared below.
    QTest::addColumn<bool>("instalovany");

    QTest::newRow("build folder") << QStringList{"build/ui"} << "build/ui" << true << false;
    QTest::newRow("copied folder named bin, no share") << QStringList{"usb/bin"} << "usb/bin" << true << false;
    QTest::newRow("share/pendlovka without bin")
        << QStringList{"p/lib", "p/share/pendlovka"} << "p/lib" << true << false;
    QTest::newRow("share/pendlovka is a file")
        << QStringList{"p/bin", "p/share", "f:p/share/pendlovka"} << "p/bin" << true << false;
    QTest::newRow("installed, XDG folders set") << QStringList{"p/bin", "p/share/pendlovka"} << "p/bin" << true << true;
    QTest::newRow("installed, XDG folders unset")
        << QStringList{"p/bin", "p/share/pendlovka"} << "p/bin" << false << true;
    // Expects the same answer as the plain installed row, so the dots and the trailing separator
    // must not change the decision.
    QTest::newRow("installed, given with a trailing separator and dots")
        << QStringList{"p/bin", "p/share/pendlovka"} << "p/lib/../bin/" << true << true;
}

void TestUmisteni::programu()
{
    QFETCH(QStringList, slozky);
    QFETCH(QString, program);
    QFETCH(bool, xdg);
    QFETCH(bool, instalovany);

    // A fresh root per row, so folders made by one row never reach the next.
    QTemporaryDir koren;
    QVERIFY(koren.isValid());
    const QDir k(koren.path());
    for (const QString &s : slozky) {
        if (s.startsWith(QLatin1String("f:"))) {
            QFile f(k.filePath(s.mid(2)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(k.mkpath(s));
        }
    }
    const QList<QByteArray> promenne{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    // std::optional keeps "unset" apart from "set to an empty value", so the restore loop can
    // unset what was unset before.
    QList<std::optional<QByteArray>> puvodni;
    for (const QByteArray &p : promenne)
        puvodni << (qEnvironmentVariableIsSet(p) ? std::optional(qgetenv(p)) : std::nullopt);
    // HOME points into the root, so the fallback folders under ~/.local/share and ~/.config land
    // inside the temporary tree too.
    qputenv("HOME", k.filePath(QStringLiteral("home")).toUtf8());
    if (xdg) {
        qputenv("XDG_DATA_HOME", k.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", k.filePath(QStringLiteral("config")).toUtf8());
    } else {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // The variables are restored right after this call and before any QCOMPARE, because a failing
    // QCOMPARE returns from the slot and would otherwise leave HOME and XDG changed for the
    // following rows.
    const Umisteni u = Umisteni::programu(k.filePath(program));
    for (qsizetype i = 0; i < promenne.size(); ++i) {
        if (puvodni[i])
            qputenv(promenne[i], *puvodni[i]);
        else
            qunsetenv(promenne[i]);
    }

    // Expected folders are in native separators and end with a separator.
    const auto slozka = [&k](const QString &s) { return QDir::toNativeSeparators(k.filePath(s) + u'/'); };
    QCOMPARE(u.instalovany, instalovany);
    if (!instalovany) {
        // Not installed: settings, timetables and sounds all live in the cleaned executable
        // folder, and it is the only sound folder.
        const QString p = slozka(QDir::cleanPath(program));
        QCOMPARE(u.rady, p);
        QCOMPARE(u.nastaveni, p);
        QCOMPARE(u.slozkyZvuku, QStringList{p});
        return;
    }
    const QString data = slozka(xdg ? "data/pendlovka" : "home/.local/share/pendlovka");
    QCOMPARE(u.rady, data);
    QCOMPARE(u.nastaveni, slozka(xdg ? "config/pendlovka" : "home/.config/pendlovka"));
    // Installed: sounds are looked for in the user's data folder first, then in
    // PREFIX/share/pendlovka.
    QCOMPARE(u.slozkyZvuku, (QStringList{data, slozka("p/share/pendlovka")}));
}

QTEST_GUILESS_MAIN(TestUmisteni)
#include "tst_umisteni.moc"
