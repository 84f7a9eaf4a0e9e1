#include "views/current_points.h"

#include <memory>

#include "calendar/solar_time.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_time.h"
#include "common/error.h"
#include "views/month_view.h"
#include "views/view_text.h"
#include "weekly/week_format.h"
#include "weekly/week_table.h"
#include "words/chinese_words.h"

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

class CurrentPointsBuilder {
  public:
    CurrentPointsBuilder(const ReferenceData& data, std::chrono::sys_seconds instant,
                         const UtcOffsetSource& zone, const ViewOptions& options)
        : data_(data), zone_(zone), instant_(instant), now_(UtcToClock(instant, zone)),
          options_(options), naming_{options.names, &data.pointReferences, options.language},
          basis_(options.basis) {}

    CurrentPointsView Build() {
        view_.time = IsChinese(options_.language)
                         ? zh::ClockText(now_.hour, now_.minute, now_.second)
                         : ClockTimeText(now_.hour, now_.minute, now_.second);
        if (basis_.Solar()) LocateSolar();
        view_.year = YearOf(now_.date);
        view_.month = MonthOf(now_.date);
        summary_ = ChineseCalendar(data_, view_.year, view_.month).summary;
        view_.StartDate = SundayOnOrBefore(now_.date);
        view_.EndDate = view_.StartDate + days{6};
        view_.items.push_back(" ");
        for (const SystemInfo& info : Systems()) AddSystem(info);
        return view_;
    }

  private:
    void AddSystem(const SystemInfo& info) {
        // The openings alone: the moment needs no grid texts, and no opening but its own. The
        // moment's day mostly holds it; the whole week is made only when it does not (the Zi
        // period that a column starts the evening before, or a solar day other than the clock's).
        Week week = FillWeek(data_, view_.StartDate, view_.EndDate, info.system, options_,
                             DaySpan{now_.date, now_.date}, instant_);
        if (week.OpeningAt(instant_) == nullptr)
            week = FillWeek(data_, view_.StartDate, view_.EndDate, info.system, options_);
        const Opening* found = OpeningOfMoment(week, info.system);
        if (!found) return;  // no period holds the moment: nothing to show
        const Opening late = LateZi(info, *found);
        const Opening* o = &late;
        view_.openings.push_back({info.system, *o, openingOffset_});
        const Language language = options_.language;
        const std::string name = SystemName(data_.tables, info, language);
        // Chinese closes a label with the full-width colon, which needs no blank after it.
        const std::string colon = IsChinese(language) ? "：" : ": ";
        if (info.grid == GridKind::ChannelTable) {
            using zh::Word;
            view_.items.push_back(name + colon);
            view_.items.push_back("   " + std::string(zh::WordText(Word::Tonify, language)) + colon +
                                  RoleText(*o, Role::Tonify, naming_));
            view_.items.push_back("   " + std::string(zh::WordText(Word::Sedate, language)) + colon +
                                  RoleText(*o, Role::Sedate, naming_));
            // The Chinese term ends in its own "：本穴" (the point itself).
            view_.items.push_back("   " + std::string(zh::WordText(Word::Even, language)) +
                                  (IsChinese(language) ? " " : colon) +
                                  RoleText(*o, Role::Even, naming_));
            view_.items.push_back(kSixSpaces);
            return;
        }
        WriteDayLines(week.days.at(static_cast<std::size_t>(WeekdayNumber(now_.date) - 1)));
        const std::string text = CurrentPointsText(*o, naming_);
        if (text.empty() && ListsRolesByName(*o)) return;
        view_.items.push_back(name + colon);
        view_.items.push_back(kSixSpaces + text);
        view_.items.push_back(kSixSpaces);
    }

    // Period 1 starts the evening before its day: a moment in Saturday's late evening
    // belongs to the first day of the next week; one early on Sunday can lie in Saturday's
    // last period (solar time behind the clock, or a clock on summer time).
    const Opening* OpeningOfMoment(const Week& week, System system) {
        openingOffset_ = week.daylightOffset;
        if (const Opening* o = week.OpeningAt(instant_)) return o;
        for (const int weeks : {7, -7}) {
            const Date sunday = view_.StartDate + days{weeks};
            nextWeek_ = FillWeek(data_, sunday, sunday + days{6}, system, options_);
            openingOffset_ = nextWeek_.daylightOffset;
            if (const Opening* o = nextWeek_.OpeningAt(instant_)) return o;
        }
        return nullptr;
    }

    void LocateSolar() {
        const SolarTimeScale scale(basis_.basis, basis_.place.value());
        const SolarPeriodPosition at = LocateSolarPeriod(scale, instant_);
        view_.solar = SolarReading(at.solar);
        solarBeforeMidnight_ = at.beforeMidnight;
    }

    // Under the late convention the hour before midnight keeps its own day: the day's
    // stem-branch and points, and every table the rule reads, are those of the day before
    // the Zi period's day.
    Opening LateZi(const SystemInfo& info, const Opening& o) const {
        if (basis_.zi != ZiConvention::Late || o.period != 1) return o;
        // The Zi period's first hour is the hour before midnight of the time it follows.
        const std::chrono::sys_seconds periodStart =
            o.part > 1 ? o.span.startAt - std::chrono::minutes{24 * (o.part - 1)} : o.span.startAt;
        const bool beforeMidnight = basis_.Solar() ? solarBeforeMidnight_
                                                   : instant_ < periodStart + std::chrono::hours{1};
        if (!beforeMidnight) return o;
        Opening kept = o;
        const Date keptDay = DayOfStemBranch(o.date, true, basis_.zi);
        const DayNo n = DayNumber(keptDay);
        kept.day = {DayStem(n), DayBranch(n)};
        // The Heavenly Stem table holds the openings of the next day's Zi hour under the day
        // that hour belongs to (the day's "(+1)" entries): its lookup is the hour's own.
        if (info.system == System::HeavenlyStem) return kept;
        kept.groups.clear();
        kept.channel.clear();
        info.rule(RuleInput{data_, keptDay, kept.day, kept.hour, kept.period, kept.part, options_},
                  kept);
        return kept;
    }

    // Day name, date, stem-branch and lunar date of today.
    void WriteDayLines(const WeekDay& day) {
        const auto designation = YearDesignation(summary_, now_.date);
        if (!designation) {
            throw DataError("the year summary of " + std::to_string(view_.year) +
                            " names no year designation: \"" + summary_ + "\"");
        }
        if (IsChinese(options_.language)) {
            // "乙丑日，冬月初九，丙午马年": the year of the lunar date, not of the summary's text.
            const Language l = options_.language;
            view_.gregorian = std::string(zh::WeekdayText(day.date)) + " " + zh::DateText(day.date);
            view_.chinese = zh::StemBranchText(day.stemBranch.stem, day.stemBranch.branch) + "日";
            if (day.lunarDate) {
                view_.chinese += "，" + zh::LunarDayText(*day.lunarDate, l) + "，" +
                                 zh::LunarYearText(zh::LunarYearOf(day.date, *day.lunarDate), l);
            }
            return;
        }
        view_.gregorian = std::string(WeekdayName(day.date)) + " " + DateText(day.date);
        view_.chinese = "Day of " + StemBranchText(data_.tables, day.stemBranch) + ", " +
                        (day.lunarDate ? LunarDayText(*day.lunarDate) : std::string()) +
                        ", Year " + *designation;
    }

    const ReferenceData& data_;
    const UtcOffsetSource& zone_;
    const std::chrono::sys_seconds instant_;
    const LocalDateTime now_;
    const ViewOptions options_;
    const PointNaming naming_;
    const WeekBasis basis_;
    bool solarBeforeMidnight_ = false;
    std::string summary_;
    Week nextWeek_;
    int openingOffset_ = 0;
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

CurrentPointsView CurrentPoints(const ReferenceData& data, std::chrono::sys_seconds instant,
                                const ViewOptions& options) {
    std::unique_ptr<UtcOffsetSource> systemZone;
    if (!options.basis.zone) systemZone = MakeSystemUtcOffsetSource();
    const UtcOffsetSource& zone = options.basis.zone ? *options.basis.zone : *systemZone;
    return CurrentPointsBuilder(data, instant, zone, options).Build();
}

CurrentPointsView CurrentPoints(const ReferenceData& data, std::chrono::sys_seconds instant,
                                const UtcOffsetSource& zone, const ViewOptions& options) {
    return CurrentPointsBuilder(data, instant, zone, options).Build();
}

CurrentPointsView CurrentPoints(const ReferenceData& data, const LocalDateTime& now,
                                const ViewOptions& options) {
    std::unique_ptr<UtcOffsetSource> systemZone;
    if (!options.basis.zone) systemZone = MakeSystemUtcOffsetSource();
    const UtcOffsetSource& zone = options.basis.zone ? *options.basis.zone : *systemZone;
    return CurrentPointsBuilder(data, ClockToUtc(now, zone), zone, options).Build();
}

}  // namespace orv
