/*
 * Turns solar terms and sexagenary pillars into display text, in English or Chinese, for a month,
 * a run of days or a single moment. Term times pass through TermOnClock, which reads the term's
 * instant on the given zone's clock, so the date shown can differ from the day the term is filed
 * under. For a moment, CalendarOfMoment works out the pillars and the neighbouring terms, and
 * MomentCalendarLines then writes them as lines. PillarsOfPoints can replace the day and hour
 * pillars with those of an opening.
 */
#include "views/solar_view.h"

#include "calendar/utc_offset.h"

#include <cstdio>
#include <ctime>

#include "calendar/sexagenary.h"
#include "words/chinese_words.h"

namespace orv {

std::string PillarText(const ReferenceTables& t, Pillar p) {
    return t.StemNames[p.stem.number()] + "-" + t.BranchNames[p.branch.number()];
}

namespace {
struct TermClock {
    LocalDateTime reading;
    std::string time;  // "08:27 UTC+00:00"
};
// The offset is the one in force at the term's own instant, not now, so terms on either side of a
// clock change each show their own offset.
TermClock TermOnClock(const SolarTerm& term, const UtcOffsetSource& zone) {
    const std::chrono::sys_seconds at = term.Instant();
    const LocalDateTime t = UtcToClock(at, zone);
    char hm[8];
    std::snprintf(hm, sizeof hm, "%02d:%02d", t.hour, t.minute);
    return {t, std::string(hm) + " UTC" + OffsetText(zone.OffsetAt(at))};
}
// "Start of Spring (Lichun)"; under Chinese "立春".
std::string TermLabel(int index, Language language) {
    return IsChinese(language) ? std::string(zh::SolarTermText(index, language))
                               : SolarTermLabel(index);
}
}  // namespace

std::string SolarTermWhenText(const SolarTerm& term, const UtcOffsetSource& zone) {
    const TermClock c = TermOnClock(term, zone);
    return DateText(c.reading.date) + " " + c.time;
}

// The date is written only when the clock shows another day than `day`. A term filed under 7
// December at 02:52 UTC gives "02:52 UTC+00:00" there, but at UTC-05:00 it reads 21:52 on 6
// December, so that date comes first.
std::string SolarTermTimeText(const SolarTerm& term, const UtcOffsetSource& zone, Date day) {
    const TermClock c = TermOnClock(term, zone);
    return c.reading.date == day ? c.time : DateText(c.reading.date) + " " + c.time;
}

std::vector<MonthDayTerm> MonthTerms(const SolarTermTable& terms, Date firstOfMonth,
                                     const UtcOffsetSource& zone, Language language) {
    std::vector<MonthDayTerm> out;
    if (terms.empty()) return out;
    const std::chrono::year_month_day ymd{firstOfMonth};
    const Date last = Date{ymd.year() / ymd.month() / std::chrono::last};
    for (const SolarTerm* term : terms.Between(firstOfMonth, last)) {
        // The cell follows the term's filed day, not its clock day, which may fall in a
        // neighbouring month. value() relies on Between returning only days of this month.
        const MonthGridCell cell = MonthDayCell(firstOfMonth, term->day).value();
        const TermClock clock = TermOnClock(*term, zone);
        out.push_back({term->day, cell.row, cell.column, term->index, TermLabel(term->index, language),
                       SolarTermWhenText(*term, zone), SolarTermTimeText(*term, zone, term->day),
                       clock.reading.date, clock.time});
    }
    return out;
}

std::vector<std::string> MonthTermLines(const std::vector<MonthDayTerm>& terms, Language language) {
    std::vector<std::string> lines;
    if (IsChinese(language)) {
        // "节气 2026年12月7日：大雪 02:52 UTC+00:00"
        for (const MonthDayTerm& t : terms) {
            // The Chinese line is built from the index and the clock fields rather than from
            // t.time, so that a differing clock date is written in Chinese form too.
            lines.push_back(std::string(zh::WordText(zh::Word::SolarTerm, language)) + " " +
                            zh::DateText(t.day) + "：" +
                            std::string(zh::SolarTermText(t.index, language)) + " " +
                            (t.clockDay == t.day ? std::string() : zh::DateText(t.clockDay) + " ") +
                            t.clockTime);
        }
        return lines;
    }
    for (const MonthDayTerm& t : terms) {
        lines.push_back("Solar term " + DateText(t.day) + ": " + t.label + " at " + t.time);
    }
    return lines;
}

std::vector<std::string> DayTermLabels(const SolarTermTable& terms, Date first, Date last,
                                       Language language) {
    std::vector<std::string> labels;
    // Both ends are included and a day without a term gets an empty string, so labels[i] belongs
    // to first + i days. An empty table gives blank labels throughout, and first after last gives
    // an empty list.
    for (Date d = first; d <= last; d += std::chrono::days{1}) {
        const SolarTerm* term = terms.empty() ? nullptr : terms.OnDay(d);
        labels.push_back(term ? TermLabel(term->index, language) : std::string());
    }
    return labels;
}

MomentCalendar CalendarOfMoment(const SolarTermTable& terms, const LocalDateTime& local,
                                std::chrono::sys_seconds instant) {
    // Period 1 (Zi) runs from 23:00 to 01:00 and belongs to the day it ends in.
    const DayNo n = DayNumber(local.date);
    // From 23:00 the day pillar is already that of the next day, so n + 1 is passed while
    // local.date stays the clock's date. The hour needs its own case: the formula gives 1 for hour
    // 0, 2 for hours 1 and 2, and 12 for hour 22, but would give 13 for hour 23.
    const bool lateZi = local.hour == 23;
    const int period = lateZi ? 1 : (local.hour + 1) / 2 + 1;
    MomentCalendar m;
    // `local` and `instant` must describe the same moment: the day number and period come from the
    // clock reading, the neighbouring terms from the instant.
    m.pillars = MomentPillars(terms, instant, local.date, lateZi ? n + 1 : n, period);
    m.current = terms.AtOrBefore(instant);
    m.next = terms.After(instant);
    return m;
}

namespace {

// "四柱：年柱 丙午，月柱 庚子，日柱 乙丑，时柱 辛巳", "节气：大雪，2026年12月7日 02:52 UTC+00:00 起",
// "下一节气：冬至，2026年12月21日 20:50 UTC+00:00".
std::vector<std::string> ChineseMomentLines(const MomentCalendar& m, const UtcOffsetSource& zone,
                                            Language l) {
    using zh::Word;
    std::vector<std::string> lines{zh::PillarsText(m.pillars, l)};
    const auto when = [&](const SolarTerm& term) {
        const TermClock c = TermOnClock(term, zone);
        return zh::DateText(c.reading.date) + " " + c.time;
    };
    // Either neighbouring term may be absent, in which case its line is left out; the pillars line
    // is always there.
    if (m.current) {
        lines.push_back(std::string(zh::WordText(Word::SolarTerm, l)) + "：" +
                        std::string(zh::SolarTermText(m.current->index, l)) + "，" +
                        when(*m.current) + " 起");
    }
    if (m.next) {
        lines.push_back(std::string(zh::WordText(Word::NextSolarTerm, l)) + "：" +
                        std::string(zh::SolarTermText(m.next->index, l)) + "，" + when(*m.next));
    }
    return lines;
}

}  // namespace

std::vector<std::string> MomentCalendarLines(const ReferenceTables& t, const MomentCalendar& m,
                                             const UtcOffsetSource& zone, Language language) {
    if (IsChinese(language)) return ChineseMomentLines(m, zone, language);
    std::string pillars = "Pillars: year " + PillarText(t, m.pillars.year) + ", month " +
                          PillarText(t, m.pillars.month) + ", day " + PillarText(t, m.pillars.day);
    // The hour pillar is optional and must be tested before it is read.
    if (m.pillars.hour) pillars += ", hour " + PillarText(t, *m.pillars.hour);
    std::vector<std::string> lines{pillars};
    if (m.current) {
        lines.push_back("Solar term: " + SolarTermLabel(m.current->index) + " since " +
                        SolarTermWhenText(*m.current, zone));
    }
    if (m.next) {
        lines.push_back("Next solar term: " + SolarTermLabel(m.next->index) + " on " +
                        SolarTermWhenText(*m.next, zone));
    }
    return lines;
}

Pillars PillarsOfPoints(const SolarTermTable& terms, const LocalDateTime& moment,
                        std::chrono::sys_seconds instant, const CurrentPointsView& view) {
    return PillarsOfPoints(CalendarOfMoment(terms, moment, instant).pillars, view);
}

// Day and hour come from the first opening in the view, while year and month stay as they were.
// Without openings the pillars return unchanged. The argument is a copy, so the caller's pillars
// are not altered.
Pillars PillarsOfPoints(Pillars pillars, const CurrentPointsView& view) {
    if (!view.openings.empty()) {
        const Opening& o = view.openings.front().opening;
        pillars.day = {o.day.stem, o.day.branch};
        pillars.hour = Pillar{o.hour.stem, o.hour.branch};
    }
    return pillars;
}

std::chrono::sys_seconds SystemLocalInstant(const LocalDateTime& local) {
    // The offset source is requested anew on each call and used only for this one conversion.
    return ClockToUtc(local, *MakeSystemUtcOffsetSource());
}

}  // namespace orv
