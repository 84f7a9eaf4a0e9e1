/*
 * Keeps the solar terms in process-wide tables filled on first use, and turns terms, pillars and
 * local moments into JSON or instants. A caller picks a span, perhaps with MomentSpan, gets a
 * table for it, and passes that table on to the functions that need one.
 */
#include "solar_output.h"

#include <optional>

#include "refdata/reference_tables.h"
#include "refdata/solar_term_data.h"

namespace orv::cli {

namespace {
// Each is filled at most once and never reset, so references handed out stay good until the
// program ends.
std::optional<SolarTermTable> wholeTable;
std::optional<SolarTermTable> partTable;
DaySpan partSpan{};
}  // namespace

const SolarTermTable& SolarTerms(Context& ctx) {
    if (!wholeTable) {
        // A missing or damaged database is reported as for every command.
        const LunarTable& lunar = ctx.DateData().lunar;
        wholeTable = ctx.FromImageOr([&](const ReferenceImage& image) { return image.SolarTerms(lunar); },
                                     [&] { return LoadSolarTermTable(ctx.DatabaseFile(), lunar); });
    }
    return *wholeTable;
}

// Only one part is ever loaded. With a part for 10 to 14 June, a request for 11 to 13 June is
// served from it, while 13 to 16 June loads the whole table, which answers every later call.
const SolarTermTable& SolarTerms(Context& ctx, DaySpan span) {
    if (wholeTable) return *wholeTable;
    if (partTable) {
        if (partSpan.first <= span.first && span.last <= partSpan.last) return *partTable;
        return SolarTerms(ctx);
    }
    const LunarTable& lunar = ctx.DataFor(span, ReferenceParts::WithoutPointReferences).lunar;
    partTable = ctx.FromImageOr([&](const ReferenceImage& image) { return image.SolarTerms(lunar, span); },
                                [&] { return LoadSolarTermTable(ctx.Database(), lunar, span); });
    partSpan = span;
    return *partTable;
}

DaySpan MomentSpan(std::chrono::sys_seconds instant) {
    // Zones lie within a day of UTC, and solar time within a day of the zone's clock.
    const Date day = std::chrono::floor<std::chrono::days>(instant);
    // An instant on 10 June UTC gives 8 to 12 June. The floor above also keeps instants before
    // 1970 on their own day, where truncation would move them to the next.
    return {day - std::chrono::days{2}, day + std::chrono::days{2}};
}

nlohmann::json PillarsJson(const ReferenceTables& t, const Pillars& p) {
    nlohmann::json j = {{"year", PillarText(t, p.year)},
                        {"month", PillarText(t, p.month)},
                        {"day", PillarText(t, p.day)}};
    if (p.hour) j["hour"] = PillarText(t, *p.hour);
    return j;
}

nlohmann::json TermJson(const SolarTerm* term) {
    if (!term) return nullptr;
    return {{"name", SolarTermName(term->index)},
            {"pinyin", SolarTermPinyin(term->index)},
            {"moment", SolarTermMomentText(*term)},
            {"beijingDate", IsoDateText(term->day)}};
}

std::chrono::sys_seconds LocalMomentInstant(const LocalDateTime& moment) {
    return SystemLocalInstant(moment);
}

Pillars PillarsOfLocalMoment(const SolarTermTable& terms, const LocalDateTime& moment) {
    return CalendarOfMoment(terms, moment, LocalMomentInstant(moment)).pillars;
}

}  // namespace orv::cli
