#pragma once
// The view options the commands share (week, month, now, find and print): each struct adds
// its options to a subcommand and builds its view from the parsed values.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "points/point_names.h"
#include "points/turtle_center.h"
#include "cli_context.h"
#include "time_basis_options.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "weekly/view_options.h"
#include "weekly/week_table.h"

namespace orv::cli {

// The zone of the views: the basis's, else the system's.
std::shared_ptr<const UtcOffsetSource> ZoneOf(const WeekBasis& basis);

// [--lang en|zh-Hans|zh-Hant]: the language of a command's text output (JSON keys and ids
// never change). Under Chinese points are named in characters unless --names says otherwise.
struct LanguageOption {
    Language value = Language::English;
    void Add(CLI::App* cmd);
    Language Value() const { return value; }
};

// [--names pinyin|hanzi|both] [--turtle-center kun|yang-kun-yin-gen|by-sex] [--sex male|female]:
// how points are named and the rule variants, shared by the view commands.
struct VariantOptions {
    PointNames names = PointNames::Pinyin;
    TurtleCenter turtleCenter = TurtleCenter::Kun;
    std::optional<PatientSex> sex;
    LanguageOption language;
    CLI::Option* namesOption = nullptr;  // whether --names was given
    void Add(CLI::App* cmd);
    // Throws CLI::ValidationError (exit 2) for by-sex without --sex.
    ViewOptions Options() const;
};

// The time basis and the rule variants, which the week, now and find commands all take.
struct ViewFlags {
    TimeBasisOptions timeBasis;  // --time-basis, --longitude/--latitude or --place, --zi
    VariantOptions variant;
    void AddViewFlags(CLI::App* cmd);
    // The parsed time basis; its zone is --place's, else the system's. Resolved once: the
    // place and its zone are looked up on the first call.
    const WeekBasis& Basis() const;
    // The rule variants, the naming and the time basis together.
    ViewOptions Options() const;

  private:
    mutable std::optional<WeekBasis> basis_;
};

// [DATE] [--system N] [--from]: the week whose Sunday is on or before DATE (default today),
// or with --from the seven days starting at DATE.
struct WeekOptions : ViewFlags {
    std::string date;
    int system = 0;
    bool from = false;
    void Add(CLI::App* cmd);
    // Fills the table with the weekly fill's one recovery; a move is told on stderr.
    WeekTable Table(Context& ctx) const;
};

// YEAR MONTH: the month of the Chinese calendar view.
struct MonthOptions {
    int year = 0;
    int month = 0;
    LanguageOption language;
    void Add(CLI::App* cmd);
    // The month's days; nullopt for a year or month the view refuses.
    std::optional<DaySpan> Span() const;
    MonthView View(Context& ctx) const;
    // The texts of the month and year choosers ("January", "2005").
    std::string MonthText(Context& ctx) const;
    std::string YearText() const { return std::to_string(year); }
};

// [--at "YYYY-MM-DD HH:MM:SS"]: the moment of the current open points (default now).
struct MomentOptions : ViewFlags {
    std::string at;
    void Add(CLI::App* cmd);
    // The instant of --at in the zone (default: the present one). A reading the zone's clock
    // shows twice is its first occurrence unless an offset follows it
    // ("2024-10-27 02:30:00+01:00"); one the clock skips is refused, naming the gap.
    std::chrono::sys_seconds Instant(const UtcOffsetSource& zone) const;
    // The view of the instant: a command that prints more of the same moment reads the clock
    // once and passes it here, so that the parts cannot fall on two sides of a boundary.
    // It reads the data of the days around the instant (Context::DataFor), with the point
    // reference only when parts asks for it.
    CurrentPointsView View(Context& ctx, std::chrono::sys_seconds instant,
                           ReferenceParts parts = ReferenceParts::All) const;
    CurrentPointsView View(Context& ctx) const { return View(ctx, Instant(*ZoneOf(Basis()))); }
};

// POINT [--date DATE]: the point selector for the seven days from DATE (default today; not
// moved to a Sunday).
struct FindOptions : ViewFlags {
    std::string point;
    std::string date;
    void Add(CLI::App* cmd);
    Date Start() const;
    std::vector<std::string> Items(Context& ctx) const;
};

// POINT... [--date DATE]: the points of a plan and its first day (default today).
struct PlanOptions : ViewFlags {
    std::vector<std::string> points;
    std::string date;
    void Add(CLI::App* cmd);
    Date Start() const;
};

// The week basis of the time-basis options' settings.
WeekBasis WeekBasisOf(const TimeBasisSettings& settings);
// "timeBasis", "zi" and "place" {"name", "longitude", "latitude"} added to a document.
void AddTimeBasisJson(nlohmann::ordered_json& doc, const WeekBasis& basis);

// "YYYY-MM-DD HH:MM:SS" (also with "T" between date and time); throws Error(Input)
// naming the text otherwise.
LocalDateTime ParseCliMoment(const std::string& text);
// The same with an optional UTC offset after it ("+01:00", "-03:30", "Z").
struct CliMoment {
    LocalDateTime reading;
    std::optional<std::chrono::seconds> offset;
};
CliMoment ParseCliMomentWithOffset(const std::string& text);
// The instant of a moment in a zone, as MomentOptions::Instant describes.
std::chrono::sys_seconds MomentInstant(const CliMoment& moment, const UtcOffsetSource& zone,
                                       const std::string& text);


}  // namespace orv::cli
