// Speed of the main window, in-process and offscreen: creating the three windows and
// showing the main one with 30 timetables in the program's folder (the show loads the
// first timetable and reads the settings), and loading a 65,535-connection timetable from
// the list into the shown window, drawing included. bench/okno.sh measures the real
// program under Xvfb (process start, memory, idle CPU).
#include "Pendlovka_f.h"
#include "Sesit.h"
#include "Tabulka.h"
#include "Ulozit_jako_f.h"
#include "Upozorneni_f.h"

#include <QApplication>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString slozkaProgramu(const QTemporaryDir &slozka)
{
    return slozka.path() + QLatin1Char('/');
}

void zapsat(const QString &cesta, int spoju, int poznamek)
{
    TJizdniRad rad;
    static_cast<ObsahRadu &>(rad) = tabulka(spoju, poznamek);
    Zapsat_sesit(cesta, rad);
}

// The three windows as the program's main creates them.
struct Okna {
    explicit Okna(const QString &slozka) : form1(slozka), form2(&form1), form3(&form1)
    {
        form1.pripojitOkna(&form2, &form3);
    }
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
};

// Runs the event loop until the window is on screen and its pending paints are done.
void dokreslit(QWidget &okno)
{
    while (!okno.windowHandle() || !okno.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

void BM_start(benchmark::State &state)
{
    QTemporaryDir slozka;
    for (int i = 1; i <= 30; ++i)
        zapsat(slozka.filePath(QStringLiteral("Trasa %1.xls").arg(i, 2, 10, QLatin1Char('0'))), 40, 3);
    for (auto _ : state) {
        auto okna = std::make_unique<Okna>(slozkaProgramu(slozka));
        okna->form1.show();
        dokreslit(okna->form1);
        state.PauseTiming();
        okna.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_nacistVelky(benchmark::State &state)
{
    QTemporaryDir slozka;
    zapsat(slozka.filePath(QStringLiteral("A maly.xls")), 20, 2);
    zapsat(slozka.filePath(QStringLiteral("B velky.xls")), kMaxSpoju, 1000);
    Okna okna(slozkaProgramu(slozka));
    okna.form1.show();
    dokreslit(okna.form1);
    QListWidget *seznam = okna.form1.FileListBox1;
    for (auto _ : state) {
        state.PauseTiming();
        seznam->setCurrentRow(0);
        okna.form1.FileListBox1Click();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        seznam->setCurrentRow(1);
        okna.form1.FileListBox1Click();
        okna.form1.AdvStringGrid1->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    if (okna.form1.jizdniRad().spoje.size() != kMaxSpoju)
        state.SkipWithError("the large timetable did not load");
}

} // namespace

BENCHMARK(BM_start)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_nacistVelky)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Offscreen has no tray; the tray icon's connection to it only warns.
    qputenv("QT_LOGGING_RULES", "qt.core.qobject.connect=false");
    QApplication aplikace(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
