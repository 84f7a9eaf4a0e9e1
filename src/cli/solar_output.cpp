#include "solar_output.h"

#include <optional>

#include "refdata/solar_term_data.h"

namespace orv::cli {

const SolarTermTable& SolarTerms(Context& ctx) {
    static std::optional<SolarTermTable> terms;
    if (!terms) {
        // A missing or damaged database is reported as for every command.
        terms = LoadSolarTermTable(ctx.DatabaseFile(), ctx.DateData().lunar);
    }
    return *terms;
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
