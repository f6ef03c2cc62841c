// Speed of the timetable workbook codec: writing and reading a full sheet (65,535
// connections with 1,000 notes) and an everyday 20-connection timetable, both in memory
// (zapsatXls / nacistXls) and through files (Zapsat_sesit / Nacist_sesit).
#include "Sesit.h"
#include "Tabulka.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void velikost(benchmark::State &state, const QByteArray &xls)
{
    state.counters["bytes"] = double(xls.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * xls.size());
}

void BM_zapsatXls(benchmark::State &state)
{
    const ObsahRadu obsah = tabulka(int(state.range(0)), int(state.range(1)));
    QByteArray xls;
    for (auto _ : state) {
        xls = zapsatXls(obsah);
        benchmark::DoNotOptimize(xls.data());
    }
    velikost(state, xls);
}

void BM_nacistXls(benchmark::State &state)
{
    const QByteArray xls = zapsatXls(tabulka(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        ObsahRadu obsah = nacistXls(xls, QStringLiteral("bench.xls"));
        benchmark::DoNotOptimize(obsah.spoje.data());
    }
    velikost(state, xls);
}

void BM_Zapsat_sesit(benchmark::State &state)
{
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.xls"));
    TJizdniRad rad;
    static_cast<ObsahRadu &>(rad) = tabulka(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        Zapsat_sesit(cesta, rad);
    state.counters["bytes"] = double(QFileInfo(cesta).size());
}

void BM_Nacist_sesit(benchmark::State &state)
{
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("bench.xls"));
    {
        TJizdniRad rad;
        static_cast<ObsahRadu &>(rad) = tabulka(int(state.range(0)), int(state.range(1)));
        Zapsat_sesit(cesta, rad);
    }
    TJizdniRad rad;
    for (auto _ : state) {
        Nacist_sesit(cesta, rad);
        benchmark::DoNotOptimize(rad.spoje.data());
    }
    state.counters["bytes"] = double(QFileInfo(cesta).size());
}

void velikosti(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"spoju", "poznamek"});
    b->Args({20, 2});
    b->Args({kMaxSpoju, 1000});
    b->Unit(benchmark::kMicrosecond);
    b->UseRealTime();
}

} // namespace

BENCHMARK(BM_zapsatXls)->Apply(velikosti);
BENCHMARK(BM_nacistXls)->Apply(velikosti);
BENCHMARK(BM_Zapsat_sesit)->Apply(velikosti);
BENCHMARK(BM_Nacist_sesit)->Apply(velikosti);

// "bench_sesit --jen-cist FILE" only reads FILE once and ends; "--cist-a-zapsat FILE OUT"
// reads FILE and writes the timetable to OUT, as the program loads and saves it:
// bench/meze.sh measures the time and peak memory of these whole processes.
int main(int argc, char **argv)
{
    const QByteArray volba = argc >= 3 ? QByteArray(argv[1]) : QByteArray();
    if ((argc == 3 && volba == "--jen-cist") || (argc == 4 && volba == "--cist-a-zapsat")) {
        TJizdniRad rad;
        try {
            Nacist_sesit(QFile::decodeName(argv[2]), rad);
            if (argc == 4)
                Zapsat_sesit(QFile::decodeName(argv[3]), rad);
        } catch (const Chyba &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return rad.spoje.isEmpty() ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
