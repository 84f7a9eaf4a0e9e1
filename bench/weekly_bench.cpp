// One FillWeekTable of each system on the shipped database (target: under 50 us each), and
// the typed week it is made from.
// Usage: BUILD/bench/weekly_bench [--db PATH]; the default is BUILD/bin/chronoac.db beside
// this folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "bench_database.h"
#include "refdata/reference_tables.h"
#include "weekly/week_table.h"

namespace {

std::filesystem::path g_db;

const orv::ReferenceData& Data() {
    static const orv::ReferenceData data = orv::LoadReferenceData(g_db);
    return data;
}

void BM_FillingForm(benchmark::State& state) {
    const int system = static_cast<int>(state.range(0));
    const orv::Date start = orv::MakeDate(2005, 12, 25);
    for (auto _ : state) {
        orv::WeekTable t = orv::FillWeekTable(Data(), start, start + std::chrono::days{6},
                                              orv::SystemOfStoredNumber(system));
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_FillingForm)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The typed week alone, without the grid's texts.
void BM_BuildWeek(benchmark::State& state) {
    const auto system = static_cast<orv::System>(state.range(0));
    const orv::Date start = orv::MakeDate(2005, 12, 25);
    for (auto _ : state) {
        orv::Week w = orv::BuildWeek(Data(), start, start + std::chrono::days{6}, system);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_BuildWeek)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    g_db = orv::bench::DatabaseArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    Data();  // load outside the timed loops
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
