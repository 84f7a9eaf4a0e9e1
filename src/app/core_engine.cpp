/*
 * Answers the window's and the planner's requests through one ViewService, built over reference
 * data and solar terms that are loaded once, at construction. Fills, selector lists and calendars
 * are forwarded to the service, some repacked with the summer-time shift added; names, chooser
 * lists and date ranges are worked out here from the loaded tables. View options stay in the
 * service until replaced, while the interface language is read on each call, so lists fetched
 * earlier keep the language they were built in.
 */
#include "core_engine.h"

#include "app_language.h"

#include <algorithm>

#include "common/error.h"
#include "refdata/solar_term_data.h"
#include "views/point_lookup.h"
#include "weekly/week_table.h"

namespace orv::app {

// Members are initialised in the order the header declares them, and each step needs the one
// before: the terms are loaded with data_.lunar, and the service is given data_ and the address of
// terms_.
CoreEngine::CoreEngine(const std::filesystem::path& databaseFile)
    : data_(LoadReferenceData(databaseFile)),
      terms_(LoadSolarTermTable(databaseFile, data_.lunar)),
      service_(data_, &terms_) {}

FillOutcome CoreEngine::FillWithRecovery(Date startDate, Date endDate, System system) {
    return service_.Week(startDate, endDate, system);
}

namespace {
// The summer-time shift of the week that starts on a day, as the week fill works it out.
int WeekShift(const ReferenceData& data, Date start, const ViewOptions& options) {
    // Builds the seven days from start to start + 6 only to read the shift; the rest of the week
    // is discarded.
    return BuildWeek(data, start, start + std::chrono::days{6}, System::MysteriousTurtle, options)
        .daylightOffset;
}
}  // namespace

CurrentPointsResult CoreEngine::CurrentPoints(const LocalDateTime& now) {
    CurrentPointsResult result;
    result.view = service_.Now(now).view;
    // The first opening's shift stands for the whole view; with no openings it is 0.
    result.DaylightOffset = result.view.openings.empty() ? 0 : result.view.openings.front().daylightOffset;
    return result;
}

SelectorResult CoreEngine::SelectorLines(Date startDate, const std::string& key) {
    SelectorResult result;
    SelectorList list = service_.SelectorWeek(startDate, key);
    result.items = std::move(list.items);
    result.spans = std::move(list.spans);
    result.DaylightOffset = WeekShift(data_, startDate, service_.Options());
    return result;
}

SelectorResult CoreEngine::SelectorLinesOver(Date startDate, int days, const std::string& key) {
    SelectorResult result;
    SelectorList list = service_.Selector(startDate, days, key);
    result.items = std::move(list.items);
    result.spans = std::move(list.spans);
    // The shift is that of the seven days from startDate, whatever the length of the list.
    result.DaylightOffset = WeekShift(data_, startDate, service_.Options());
    return result;
}

std::string CoreEngine::WeekCalendar(const WeekTable& week) {
    return service_.WeekCalendar(week.week, week.StartDate);
}

std::string CoreEngine::PointCalendar(Date startDate, int days, const std::string& key) {
    return service_.PointCalendar(startDate, days, key);
}

MonthView CoreEngine::ChineseCalendar(int year, int month) {
    return service_.Month(year, month);
}

std::vector<std::string> CoreEngine::DayTerms(Date first, Date last) {
    return service_.DayTerms(first, last);
}

std::vector<SystemChoice> CoreEngine::SystemChoices() const {
    std::vector<SystemChoice> choices;
    for (const SystemInfo& info : Systems())
        choices.push_back({info.system, SystemName(data_.tables, info, CurrentInterfaceLanguage())});
    return choices;
}

std::string CoreEngine::ViewName(View v) const {
    return orv::ViewName(data_.tables, v);
}

std::array<std::string, 13> CoreEngine::MonthNames() const {
    // Slot 0 stays empty so that the index is the month's number.
    std::array<std::string, 13> names;
    // The month chooser speaks the interface's language: "1月" .. "12月" in Chinese.
    const bool chinese = IsChinese(CurrentInterfaceLanguage());
    for (std::size_t i = 1; i < names.size(); ++i)
        names[i] = chinese ? std::to_string(i) + "月" : data_.tables.MonthNames[i].AsText();
    return names;
}

// Moves the first day forward to a Sunday (c_encoding 0) and leaves a Sunday as it is: a table
// starting on a Wednesday gives the Sunday four days later. A table ending on the 31st gives the
// 25th as the last start.
DateSpan CoreEngine::StartDates() const {
    const LunarTable& lunar = data_.lunar;
    // The table's computable days are the one range every message names; a week shown from
    // a start date needs that day and the six after it.
    Date first = lunar.firstComputableDay();
    while (std::chrono::weekday{first}.c_encoding() != 0) first += std::chrono::days{1};
    return DateSpan{first, lunar.lastComputableDay() - std::chrono::days{6}};
}

MonthSpan CoreEngine::CalendarMonths() const {
    if (!data_.years.empty()) {
        // Takes the smallest and largest year, so the list need not be sorted.
        const auto [first, last] = std::minmax_element(data_.years.begin(), data_.years.end());
        return {{*first, 1}, {*last, 12}};
    }
    // Without a year list: the whole years the lunar table computes.
    const Date first = data_.lunar.firstComputableDay(), last = data_.lunar.lastComputableDay();
    // A table starting on 1 January keeps that year; one starting on 11 February 1901 would begin
    // with January 1902.
    return {{YearOf(first) + (MonthOf(first) == 1 && DayOf(first) == 1 ? 0 : 1), 1},
            {YearOf(last) - 1, 12}};
}

ChooserLists CoreEngine::Lists() const {
    std::vector<std::string> months = data_.monthList;
    if (IsChinese(CurrentInterfaceLanguage())) {
        const auto names = MonthNames();
        // Skips the empty slot 0, so the first entry is month 1.
        months.assign(names.begin() + 1, names.end());
    }
    return ChooserLists{data_.acupoints, months, data_.years, SystemChoices()};
}

std::vector<std::string> CoreEngine::PlanPointLabels() const {
    std::vector<std::string> labels;
    for (const std::string& name : data_.acupoints) {
        std::string label = name;
        // The first reference with the same full name supplies the extra words; a point without
        // one keeps its bare name. Each label starts with that name, which PlanPointNamed relies
        // on to read it back.
        for (const PointReference& p : data_.pointReferences) {
            if (p.FullName() != name) continue;
            if (!p.simplified.empty()) label += " " + p.simplified;
            if (!p.traditional.empty() && p.traditional != p.simplified) label += " " + p.traditional;
            if (!p.english.empty()) label += " " + p.english;
            break;
        }
        labels.push_back(label);
    }
    return labels;
}

std::string CoreEngine::PlanPointShown(const std::string& fullName) const {
    const ViewOptions& o = service_.Options();
    const auto space = fullName.find(' ');
    if (space == std::string::npos) return fullName;
    return PointDisplayText(PointIndex(data_.pointReferences), fullName.substr(0, space),
                            fullName.substr(space + 1), o.names, o.language);
}

// Tries the offered labels first, then ListedPoint, and turns to ReferencedPoint only when that
// throws Error. The blank required after the name keeps a label for "LU 10" from matching "LU 1".
std::optional<std::string> CoreEngine::PlanPointNamed(const std::string& text) const {
    // A label the chooser offered names its point by its first two words.
    for (const std::string& name : data_.acupoints)
        if (text == name || text.starts_with(name + " ")) return name;
    try {
        return ListedPoint(data_.acupoints, text);
    } catch (const Error&) {
        return ReferencedPoint(data_.pointReferences, text);
    }
}

}  // namespace orv::app
