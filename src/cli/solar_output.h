#pragma once
// Texts and json of the solar terms and the four pillars, shared by the day, lunar, month and
// now commands.

#include <nlohmann/json.hpp>
#include <string>

#include "calendar/solar_terms.h"
#include "cli_context.h"
#include "refdata/reference_tables.h"
#include "views/current_points.h"
#include "views/solar_view.h"  // PillarText
#include "weekly/week_basis.h"

namespace orv::cli {

// The table SolarTerm of the database the context reads, loaded on first use.
const SolarTermTable& SolarTerms(Context& ctx);
// The terms a command that shows the days of span needs (LoadSolarTermTable with a span); the
// whole table when it is loaded already or a part loaded before does not cover span.
const SolarTermTable& SolarTerms(Context& ctx, DaySpan span);
// The days around an instant that every zone and time basis puts it on.
DaySpan MomentSpan(std::chrono::sys_seconds instant);
// {"year", "month", "day"} and "hour" when the pillars have one.
nlohmann::json PillarsJson(const ReferenceTables& t, const Pillars& p);
// {"name": "Start of Spring", "pinyin": "Lichun", "moment": "2024-02-04T16:27:00+08:00",
// "beijingDate": "2024-02-04"}: the moment in RFC 3339 (in UTC before 1929), the day that
// holds it on the Beijing meridian, which the Chinese calendar counts; null for no term.
nlohmann::json TermJson(const SolarTerm* term);
// The pillars of a wall-clock moment of the machine's zone; throws Error(Range) outside the
// table of solar terms.
Pillars PillarsOfLocalMoment(const SolarTermTable& terms, const LocalDateTime& moment);
// The instant of a wall-clock moment of the machine's zone.
std::chrono::sys_seconds LocalMomentInstant(const LocalDateTime& moment);

}  // namespace orv::cli
