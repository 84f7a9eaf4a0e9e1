#include "views/current_points.h"

#include "calendar/sexagenary.h"
#include "common/error.h"
#include "views/month_view.h"
#include "views/view_text.h"
#include "weekly/week_table.h"

namespace orv {

namespace {

using std::chrono::days;

const std::string kSixSpaces = "      ";

// "H:MM" or "HH:MM" on the 24-hour clock, as minutes of the day.
std::optional<int> ReadClockTime(std::string_view t) {
    const auto colon = t.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || t.size() - colon - 1 != 2) {
        return std::nullopt;
    }
    const auto hours = ReadDigits(t.substr(0, colon));
    const auto minutes = ReadDigits(t.substr(colon + 1));
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    return *hours * 60 + *minutes;
}

// The first row whose label holds the minute, or 0 when none does.
int CurrentRow(const WeekTable& table, int minuteOfDay) {
    for (int r = 1; r < table.GridRows; ++r) {
        const auto span = ReadPeriodLabel(table.cell(r, 0));
        if (span && PeriodContains(*span, minuteOfDay)) return r;
    }
    return 0;
}

// Where the points of the moment are: the table and column to read row r from.
struct PointSource {
    const WeekTable* table;
    int column;
};

class CurrentPointsBuilder {
  public:
    CurrentPointsBuilder(const ReferenceData& data, const DaylightValues& daylightValues,
                         const LocalDateTime& now)
        : data_(data), daylight_(daylightValues), now_(now) {}

    CurrentPointsView Build() {
        view_.time = ClockTimeText(now_.hour, now_.minute, now_.second);
        view_.year = YearOf(now_.date);
        view_.month = MonthOf(now_.date);
        summary_ = ChineseCalendar(data_, view_.year, view_.month).summary;
        view_.StartDate = SundayOnOrBefore(now_.date);
        view_.EndDate = view_.StartDate + days{6};
        view_.items.push_back(" ");
        for (int system = kHeavenlyStem; system <= kSonGenerating; ++system) AddSystem(system);
        return view_;
    }

  private:
    void AddSystem(int system) {
        const WeekTable table =
            FillingForm(data_, daylight_, view_.StartDate, view_.EndDate, system);
        const int row = CurrentRow(table, now_.hour * 60 + now_.minute);
        if (row == 0) return;  // labels that cover no moment: nothing to show
        const std::string name = data_.tables.TechniqueNames[system].AsText();
        if (system == kEarthlyBranch) {
            // The same twelve rows every day, so the row alone decides.
            view_.items.push_back(name + ": ");
            view_.items.push_back("   Tonify: " + table.cell(row, 2));
            view_.items.push_back("   Sedate: " + table.cell(row, 3));
            view_.items.push_back("   Even or missed time: " + table.cell(row, 4));
            view_.items.push_back(kSixSpaces);
            return;
        }
        const int today = WeekdayNumber(now_.date);
        WriteDayLines(table.cell(0, today));
        const PointSource source = SourceOf(table, row, today, system);
        const std::string& cell = source.table->cell(row, source.column);
        const std::string text = system == kHeavenlyStem ? HeavenlyStemText(cell) : cell;
        if (text.empty() && system == kHeavenlyStem) return;
        view_.items.push_back(name + ": ");
        view_.items.push_back(kSixSpaces + text);
        view_.items.push_back(kSixSpaces);
    }

    // Period 1 starts the evening before its day: a moment in its evening part belongs to
    // tomorrow's column, which for a Saturday is the first column of the next week.
    PointSource SourceOf(const WeekTable& table, int row, int today, int system) {
        const int rowsPerPeriod = (table.GridRows - 1) / 12;
        const bool inPeriodOne = row <= rowsPerPeriod;
        const bool evening = now_.hour >= 12;
        if (!(inPeriodOne && evening)) return {&table, today};
        if (today < 7) return {&table, today + 1};
        const Date nextSunday = view_.StartDate + days{7};
        nextWeek_ = FillingForm(data_, daylight_, nextSunday, nextSunday + days{6}, system);
        return {&nextWeek_, 1};
    }

    // The header cell of today: day name, date, stem-branch, lunar date.
    void WriteDayLines(const std::string& header) {
        const auto lines = SplitLines(header);
        if (lines.size() < 4) {
            throw DataError("the weekly table's header of " + DateText(now_.date) +
                            " has fewer than four lines");
        }
        const auto designation = YearDesignation(summary_, now_.date);
        if (!designation) {
            throw DataError("the year summary of " + std::to_string(view_.year) +
                            " names no year designation: \"" + summary_ + "\"");
        }
        view_.gregorian = lines[0] + " " + lines[1];
        view_.chinese = "Day of " + std::string(Trim(lines[2])) + ", " +
                        header.substr(LineStart(header, 3)) + ", Year " + *designation;
    }

    const ReferenceData& data_;
    const DaylightValues& daylight_;
    const LocalDateTime now_;
    std::string summary_;
    WeekTable nextWeek_;
    CurrentPointsView view_;
};

}  // namespace

std::optional<PeriodSpan> ReadPeriodLabel(std::string_view label) {
    const std::string_view line = FirstLine(label);
    const auto dash = line.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto start = ReadClockTime(Trim(line.substr(0, dash)));
    const auto end = ReadClockTime(Trim(line.substr(dash + 1)));
    if (!start || !end) return std::nullopt;
    return PeriodSpan{*start, *end};
}

bool PeriodContains(const PeriodSpan& span, int minuteOfDay) {
    if (span.end >= span.start) return span.start <= minuteOfDay && minuteOfDay <= span.end;
    return minuteOfDay >= span.start || minuteOfDay <= span.end;  // runs over midnight
}

std::optional<std::string> YearDesignation(std::string_view s, Date today) {
    constexpr auto npos = std::string_view::npos;
    const auto to = s.find("to");
    const auto is = s.find("is");
    if (to == npos || is == npos || is < to + 2) return std::nullopt;
    const auto endOfOldYear = ParseDateText(Trim(s.substr(to + 2, is - to - 2)));
    if (!endOfOldYear) return std::nullopt;
    if (today <= *endOfOldYear) {
        const auto of = s.find("of");
        const auto dot = s.find('.');
        if (of == npos || dot == npos || dot < of + 2) return std::nullopt;
        return std::string(Trim(s.substr(of + 2, dot - of - 2)));
    }
    const auto dot = s.find('.');
    if (dot == npos) return std::nullopt;
    const auto of = s.find("of", dot);
    if (of == npos) return std::nullopt;
    return std::string(Trim(s.substr(of)));
}

std::string HeavenlyStemText(std::string_view cell) {
    // Takes the line before the first break when it is not empty, and drops it with its
    // break; a text without a break stays whole.
    auto takeLine = [&cell]() -> std::string_view {
        const auto br = cell.find('\r');
        if (br == std::string_view::npos) return {};
        const std::string_view line = cell.substr(0, br);
        cell.remove_prefix(br + 1);
        return line;
    };
    const std::string_view open = takeLine();
    const std::string_view mutual = takeLine();
    const std::string_view sameClan = cell;
    std::string p;
    auto join = [&p](std::string_view prefix, std::string_view part) {
        if (part.empty()) return;
        if (!p.empty()) p += ", ";
        p += prefix;
        p += part;
    };
    join("", open);
    join("Mutual Open Points: ", mutual);
    join("Same Clan: ", sameClan);
    return p;
}

CurrentPointsView CurrentPoints(const ReferenceData& data, const DaylightValues& daylight,
                                const LocalDateTime& now) {
    return CurrentPointsBuilder(data, daylight, now).Build();
}

}  // namespace orv
