// What a short command loads: the reference data and solar terms of a few days (indexed
// queries, or the reference image) against the whole tables, the system zone, and the lunar
// date of every day.
// Usage: BUILD/bench/load_bench [--db PATH]; the default is BUILD/bin/chronoac.db beside
// this folder.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "calendar/lunar_date.h"
#include "calendar/utc_offset.h"
#include "bench_database.h"
#include "refdata/reference_image.h"
#include "refdata/reference_tables.h"
#include "refdata/solar_term_data.h"
#include "refdata/sqlite_db.h"

namespace {

std::filesystem::path g_db;
const orv::DaySpan kSpan{orv::MakeDate(2026, 12, 15), orv::MakeDate(2026, 12, 19)};

void BM_LoadWholeData(benchmark::State& state) {
    for (auto _ : state) {
        orv::ReferenceData d = orv::LoadReferenceData(g_db, orv::ReferenceParts::WithoutPointReferences);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_LoadWholeData)->Unit(benchmark::kMicrosecond);

void BM_LoadDataOfDays(benchmark::State& state) {
    for (auto _ : state) {
        orv::SqliteDb db(g_db);
        orv::ReferenceData d = orv::LoadReferenceData(db, orv::ReferenceParts::WithoutPointReferences, kSpan);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_LoadDataOfDays)->Unit(benchmark::kMicrosecond);

void BM_LoadWholeSolarTerms(benchmark::State& state) {
    const orv::LunarTable lunar = orv::LoadReferenceData(g_db).lunar;
    for (auto _ : state) {
        orv::SolarTermTable t = orv::LoadSolarTermTable(g_db, lunar);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LoadWholeSolarTerms)->Unit(benchmark::kMicrosecond);

void BM_LoadSolarTermsOfDays(benchmark::State& state) {
    const orv::LunarTable lunar = orv::LoadReferenceData(g_db).lunar;
    for (auto _ : state) {
        orv::SqliteDb db(g_db);
        orv::SolarTermTable t = orv::LoadSolarTermTable(db, lunar, kSpan);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LoadSolarTermsOfDays)->Unit(benchmark::kMicrosecond);

// The same loads from the reference image beside the database: opening it (which hashes the
// database's bytes) and reading the days' data and terms, as `now` does.
void BM_ImageDataOfDays(benchmark::State& state) {
    for (auto _ : state) {
        const auto image = orv::ReferenceImage::Open(g_db);
        if (!image) {
            state.SkipWithError("no reference image beside the database");
            return;
        }
        orv::ReferenceData d = image->Data(orv::ReferenceParts::WithoutPointReferences, kSpan);
        orv::SolarTermTable t = image->SolarTerms(d.lunar, kSpan);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_ImageDataOfDays)->Unit(benchmark::kMicrosecond);

// The system zone: a command makes it once; here the zone file is read on the first
// iteration and the rest reuse it, as the desktop program does.
void BM_SystemZone(benchmark::State& state) {
    for (auto _ : state) {
        auto zone = orv::MakeSystemUtcOffsetSource();
        benchmark::DoNotOptimize(zone->OffsetAt(std::chrono::sys_seconds{}));
    }
}
BENCHMARK(BM_SystemZone)->Unit(benchmark::kMicrosecond);

// The lunar date of every day of the table, as numbers and as the text the views show.
void BM_LunarDateOfEveryDay(benchmark::State& state) {
    const orv::LunarTable lunar = orv::LoadReferenceData(g_db).lunar;
    for (auto _ : state) {
        char text[16];
        std::size_t n = 0;
        for (orv::Date d = orv::MakeDate(1900, 1, 31); d <= orv::MakeDate(2101, 12, 31);
             d += std::chrono::days{1})
            n += static_cast<std::size_t>(orv::WriteLunarDay(orv::LunarDayOf(lunar, d), text) - text);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LunarDateOfEveryDay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    g_db = orv::bench::DatabaseArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
