// The view routines as core calls: CurrentPoints fills the weekly table five times (nine at
// 23:30 on a Saturday, when tomorrow is in the next week) plus a month view, SelectorLines
// five times. Run from the build tree:
//   BUILD/bench/views_bench  (reads BUILD/bin/chronoac.db, or $ORVANTA_PROGRAM_DIR)

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/program_folder.h"
#include "refdata/reference_tables.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "views/point_selector.h"

namespace {

const orv::ReferenceData& Data() {
    static const orv::ReferenceData data = [] {
        const char* dir = std::getenv("ORVANTA_PROGRAM_DIR");
        const auto folder =
            dir && *dir ? std::filesystem::path(dir) : orv::ExecutableFolder() / ".." / "bin";
        return orv::LoadReferenceData(folder / "chronoac.db");
    }();
    return data;
}

void BM_CurrentPoints(benchmark::State& state) {
    const orv::LocalDateTime at{orv::MakeDate(2005, 2, 12), 23, 30, 0};  // needs the next week too
    for (auto _ : state) benchmark::DoNotOptimize(orv::CurrentPoints(Data(), at));
}
BENCHMARK(BM_CurrentPoints)->Unit(benchmark::kMicrosecond);

void BM_FindingPoints(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            orv::SelectorLines(Data(), orv::MakeDate(2005, 2, 6), "LU9 Taiyuan"));
    }
}
BENCHMARK(BM_FindingPoints)->Unit(benchmark::kMicrosecond);

void BM_ChineseCalendar(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(orv::ChineseCalendar(Data(), 2005, 2));
}
BENCHMARK(BM_ChineseCalendar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
