// Which column and row of a weekly table the present moment marks, on the shipped data.

#include "views/week_marks.h"

#include <gtest/gtest.h>

#include "shipped_data.h"
#include "weekly/week_table.h"

namespace orv {
namespace {

using test::ShippedData;

// The column comes from the calendar date and the row from the period, both counted from 1.
// Wednesday 16 June is the fourth day of a week that starts on Sunday the 13th, hence column 4.
// With five parts to a period the row is (period - 1) * 5 + part: at 10:30 the Si period, begun at
// 9:00, is in its part of 10:12 to 10:35, so (6 - 1) * 5 + 4 = 29.
TEST(MarksOfMoment, TodaysColumnAndTheRowOfThePeriodThatHoldsNow) {
    const Date sunday = MakeDate(2004, 6, 13);
    struct Case {
        const char* name;
        System system;
        LocalDateTime now;
        WeekMarks marks;
    };
    const Case cases[] = {
        {"Wednesday morning: the Si period", System::HeavenlyStem,
         {MakeDate(2004, 6, 16), 10, 30, 0}, {4, 6}},
        {"the first minute of a period", System::Soaring, {MakeDate(2004, 6, 16), 11, 0, 0},
         {4, 7}},
        {"the last second of one", System::Soaring, {MakeDate(2004, 6, 16), 10, 59, 59}, {4, 6}},
        {"Sunday just after midnight: the Zi period", System::MysteriousTurtle,
         {sunday, 0, 30, 0}, {1, 1}},
        {"Saturday late evening: tomorrow's Zi, today's column", System::HeavenlyStem,
         {MakeDate(2004, 6, 19), 23, 30, 0}, {7, 1}},
        {"a 24-minute part: the fourth of the Si period", System::SonGenerating,
         {MakeDate(2004, 6, 16), 10, 30, 0}, {4, 29}},
        {"the Son Generating day's last part", System::SonGenerating,
         {MakeDate(2004, 6, 19), 22, 59, 0}, {7, 60}},
        {"a week that does not hold today", System::HeavenlyStem,
         {MakeDate(2004, 6, 20), 10, 30, 0}, {}},
        {"the channel table: the row of now in any week", System::EarthlyBranch,
         {MakeDate(2026, 12, 17), 10, 30, 0}, {std::nullopt, 6}},
        {"the channel table late in the evening", System::EarthlyBranch,
         {MakeDate(2026, 12, 17), 23, 10, 0}, {std::nullopt, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end date is inclusive, so six days after Sunday gives seven columns; 20 June already
        // lies outside.
        const Week week = BuildWeek(ShippedData(), sunday, sunday + std::chrono::days{6},
                                    c.system);
        EXPECT_EQ(MarksOfMoment(week, c.now), c.marks);
    }
}

TEST(MarksOfMoment, FollowTheDaylightShiftOfTheWeek) {
    // With clocks one hour forward every period starts an hour later on the wall clock.
    const Date sunday = MakeDate(2004, 6, 13);
    Week week = BuildWeek(ShippedData(), sunday, sunday + std::chrono::days{6},
                          System::HeavenlyStem);
    for (WeekDay& day : week.days) {
        // Only the spans are rewritten, not the week's other fields, so the expected rows hold
        // only if the marks are read from the spans.
        for (Opening& o : day.openings) o.span = SpanOfPeriod(day.date, o.period, 60);
    }
    EXPECT_EQ(MarksOfMoment(week, {MakeDate(2004, 6, 16), 9, 30, 0}), (WeekMarks{4, 5}));
    EXPECT_EQ(MarksOfMoment(week, {MakeDate(2004, 6, 16), 10, 30, 0}), (WeekMarks{4, 6}));
    // Shifted, period 12 runs from 22:00 to midnight, so 23:30 is still row 12, where an unshifted
    // week would mark row 1.
    EXPECT_EQ(MarksOfMoment(week, {MakeDate(2004, 6, 16), 23, 30, 0}), (WeekMarks{4, 12}));
}

}  // namespace
}  // namespace orv
