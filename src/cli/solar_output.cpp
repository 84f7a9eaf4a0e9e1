#include "solar_output.h"

#include <ctime>
#include <optional>

#include "common/program_folder.h"
#include "refdata/solar_term_data.h"

namespace orv::cli {

const SolarTermTable& SolarTerms(Context& ctx) {
    static std::optional<SolarTermTable> terms;
    if (!terms) {
        ctx.Data();  // a missing or damaged database is reported as for every command
        terms = LoadSolarTermTable(ctx.dbPath.empty() ? ProgramFolder() / "chronoac.db"
                                                      : std::filesystem::path(ctx.dbPath));
    }
    return *terms;
}

std::string PillarText(const ReferenceTables& t, Pillar p) {
    return t.StemNames[p.stem.number()] + "-" + t.BranchNames[p.branch.number()];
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
            {"moment", term->moment}};
}

std::chrono::sys_seconds LocalMomentInstant(const LocalDateTime& moment) {
    const std::chrono::year_month_day ymd{moment.date};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = moment.hour;
    tm.tm_min = moment.minute;
    tm.tm_sec = moment.second;
    tm.tm_isdst = -1;  // the zone's rules tell whether daylight saving applies
    return std::chrono::sys_seconds{std::chrono::seconds{std::mktime(&tm)}};
}

Pillars PillarsOfLocalMoment(const SolarTermTable& terms, const LocalDateTime& moment) {
    // Period 1 (Zi) runs from 23:00 to 01:00 and belongs to the day it ends in.
    const DayNo n = DayNumber(moment.date);
    const bool lateZi = moment.hour == 23;
    const int period = lateZi ? 1 : (moment.hour + 1) / 2 + 1;
    return MomentPillars(terms, LocalMomentInstant(moment), moment.date, lateZi ? n + 1 : n,
                         period);
}

}  // namespace orv::cli
