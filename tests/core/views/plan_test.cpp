// The planner's merge, grouping and filters on hand-made openings, so that each case shows
// the spans it depends on.

#include <gtest/gtest.h>

#include "calendar/utc_offset.h"
#include "common/error.h"
#include "views/plan.h"

namespace orv {
namespace {

// 2004-06-06 is a Sunday.
LocalDateTime At(int day, int hour, int minute = 0) {
    // The 6th is a Sunday, so in the cases below day 7 is a Monday, 9 a Wednesday and 11 a Friday.
    return {MakeDate(2004, 6, day), hour, minute, 0};
}

// The end is found by adding the minutes on the seconds scale and converting back, so a span may
// run past midnight: At(7, 23) with 120 minutes ends on the 8th at 1:00. The opening's date stays
// that of its start.
PointOpening Open(System system, LocalDateTime start, int minutes, Role role = Role::Own) {
    const auto startAt = AsSeconds(start);
    const auto endAt = startAt + std::chrono::minutes{minutes};
    return {system, start.date, TimeSpan{start, FromSeconds(endAt), startAt, endAt}, role, 0};
}

PlanOpening Planned(std::size_t point, PointOpening o) { return {point, o}; }

// Neither input list is in time order, so merging by the front items alone would fail. Three
// openings start on the 6th at 13:00 and show the tie-breaks: point 0 gives both its Mysterious
// Turtle and its Son Generating opening before point 1's Mysterious Turtle. Comparing systems
// first would put the two Mysterious Turtle openings side by side.
TEST(PlanMerge, TimeOrderThenPointOrderThenMenuOrder) {
    // Each point's list as the selector gives it: system by system, each in time order.
    const std::vector<std::vector<PointOpening>> each = {
        {Open(System::HeavenlyStem, At(6, 15), 120), Open(System::MysteriousTurtle, At(6, 13), 120),
         Open(System::SonGenerating, At(6, 13), 24)},
        {Open(System::MysteriousTurtle, At(6, 13), 120), Open(System::Soaring, At(6, 9), 120),
         Open(System::Soaring, At(7, 1), 120)},
    };
    const auto merged = MergePlan(each);
    struct Want { std::size_t point; System system; LocalDateTime start; };
    const std::vector<Want> want = {
        {1, System::Soaring, At(6, 9)},
        {0, System::MysteriousTurtle, At(6, 13)},
        {0, System::SonGenerating, At(6, 13)},
        {1, System::MysteriousTurtle, At(6, 13)},
        {0, System::HeavenlyStem, At(6, 15)},
        {1, System::Soaring, At(7, 1)},
    };
    ASSERT_EQ(merged.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(merged[i].point, want[i].point);
        EXPECT_EQ(merged[i].opening.system, want[i].system);
        EXPECT_EQ(merged[i].opening.span.start, want[i].start);
    }
    // No points at all, and points without an opening, both give an empty plan.
    EXPECT_TRUE(MergePlan({}).empty());
    EXPECT_TRUE(MergePlan({{}, {}}).empty());
}

TEST(PlanGroups, OverlapsChainIntoOneGroupTouchingSpansDoNot) {
    struct Case {
        const char* name;
        std::vector<PlanOpening> merged;  // in time order
        std::vector<std::size_t> sizes;   // of the groups
        std::vector<LocalDateTime> ends;  // of the groups
    };
    // Spans are half-open: 13:00-15:00 and 15:00-17:00 share no moment and stay two groups, while
    // a start at 14:48 still falls before 15:00 and joins.
    const Case cases[] = {
        {"the same span", {Planned(0, Open(System::MysteriousTurtle, At(6, 13), 120)),
                           Planned(1, Open(System::MysteriousTurtle, At(6, 13), 120))},
         {2}, {At(6, 15)}},
        {"one ends as the next starts", {Planned(0, Open(System::HeavenlyStem, At(6, 13), 120)),
                                         Planned(1, Open(System::HeavenlyStem, At(6, 15), 120))},
         {1, 1}, {At(6, 15), At(6, 17)}},
        {"a chain: the third overlaps only the second",
         {Planned(0, Open(System::HeavenlyStem, At(6, 13), 120)),
          Planned(1, Open(System::SonGenerating, At(6, 14, 36), 24)),
          Planned(2, Open(System::Soaring, At(6, 14, 48), 120))},
         {3}, {At(6, 16, 48)}},
        {"a part inside a period, then a later one",
         {Planned(0, Open(System::HeavenlyStem, At(6, 13), 120)),
          Planned(1, Open(System::SonGenerating, At(6, 13, 24), 24)),
          Planned(1, Open(System::SonGenerating, At(6, 17), 24))},
         {2, 1}, {At(6, 15), At(6, 17, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto groups = GroupPlan(c.merged);
        ASSERT_EQ(groups.size(), c.sizes.size());
        std::vector<PlanOpening> flat;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].openings.size(), c.sizes[i]);
            // A group ends at the latest end among its openings, which need not be the last one's:
            // 13:24-13:48 inside 13:00-15:00 leaves the end at 15:00.
            EXPECT_EQ(groups[i].end, c.ends[i]);
            EXPECT_EQ(groups[i].endAt, AsSeconds(c.ends[i]));
            EXPECT_EQ(groups[i].start, groups[i].openings.front().opening.span.start);
        }
        // Nothing is lost or reordered: the plan's openings are the merged ones.
        const PointPlan plan{{"A", "B", "C"}, groups};
        const auto again = plan.Openings();
        ASSERT_EQ(again.size(), c.merged.size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].point, c.merged[i].point);
            EXPECT_EQ(again[i].opening.span, c.merged[i].opening.span);
        }
    }
}

TEST(PlanGroups, LinesGatherThePointsOfOneSystemAndSpanInThePlansOrder) {
    // Point 1 comes first in time order (its list was merged first at that start); the line
    // still names point 0 first, each point with its own role.
    const std::vector<PlanOpening> merged = {
        Planned(1, Open(System::MysteriousTurtle, At(6, 13), 120, Role::Second)),
        Planned(0, Open(System::MysteriousTurtle, At(6, 13), 120, Role::First)),
        Planned(2, Open(System::HeavenlyStem, At(6, 13), 120, Role::Mutual)),
        Planned(2, Open(System::SonGenerating, At(6, 13, 24), 24)),
    };
    // Son Generating's 13:24-13:48 lies within the other openings' 13:00-15:00, so all four fall
    // into one group. They give three lines, because only the two Mysterious Turtle openings share
    // both system and span.
    const auto groups = GroupPlan(merged);
    ASSERT_EQ(groups.size(), 1u);
    const auto lines = LinesOf(groups[0]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].system, System::MysteriousTurtle);
    EXPECT_EQ(lines[0].points, (std::vector<std::size_t>{0, 1}));
    // The roles run parallel to the points, so ordering the points must move the roles with them:
    // Second came first in the input but belongs to point 1.
    EXPECT_EQ(lines[0].roles, (std::vector<Role>{Role::First, Role::Second}));
    EXPECT_EQ(lines[1].system, System::HeavenlyStem);
    EXPECT_EQ(lines[1].points, (std::vector<std::size_t>{2}));
    EXPECT_EQ(lines[2].system, System::SonGenerating);
    EXPECT_EQ(lines[2].span.start, At(6, 13, 24));
}

// An opening must overlap the hours and touch a chosen weekday, and a span over midnight is looked
// at on both its days. With 00:30-02:00, Monday 23:00 to Tuesday 1:00 is kept for its last half
// hour. Touching an edge is not enough: 6:00-8:00 and 19:00-21:00 both miss 08:00-19:00.
TEST(PlanFilterTest, HoursKeepOverlappingOpeningsWeekdaysTheDaysTheyTouch) {
    struct Case {
        const char* name;
        const char* hours;     // nullptr: the whole day
        const char* weekdays;  // nullptr: every day
        PointOpening opening;
        bool kept;
    };
    const Case cases[] = {
        {"starts before the hours, ends inside", "08:00-19:00", nullptr,
         Open(System::HeavenlyStem, At(7, 7), 120), true},
        {"ends as the hours start", "08:00-19:00", nullptr, Open(System::HeavenlyStem, At(7, 6), 120),
         false},
        {"starts as the hours end", "08:00-19:00", nullptr, Open(System::HeavenlyStem, At(7, 19), 120),
         false},
        {"starts inside, ends after", "08:00-19:00", nullptr, Open(System::HeavenlyStem, At(7, 18), 120),
         true},
        {"across midnight, outside both days' hours", "08:00-19:00", nullptr,
         Open(System::HeavenlyStem, At(7, 23), 120), false},
        {"across midnight into the next day's hours", "00:30-02:00", nullptr,
         Open(System::HeavenlyStem, At(7, 23), 120), true},
        {"Sunday is not mon-fri", nullptr, "mon-fri", Open(System::HeavenlyStem, At(6, 9), 120), false},
        {"Monday is", nullptr, "mon-fri", Open(System::HeavenlyStem, At(7, 9), 120), true},
        {"Sunday 23:00 runs into Monday", nullptr, "mon-fri", Open(System::HeavenlyStem, At(6, 23), 120),
         true},
        {"Friday 23:00 into Saturday, hours only on Saturday", "00:00-08:00", "sat",
         Open(System::HeavenlyStem, At(11, 23), 120), true},
        {"a wrapping range fri-mon holds Sunday", nullptr, "fri-mon",
         Open(System::HeavenlyStem, At(6, 9), 120), true},
        {"and not Wednesday", nullptr, "fri-mon", Open(System::HeavenlyStem, At(9, 9), 120), false},
        {"both: Monday but after hours", "08:00-19:00", "mon-fri",
         Open(System::HeavenlyStem, At(7, 20), 60), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh filter and parses only the texts it has; a condition left
        // unset must not restrict anything.
        PlanFilter filter;
        if (c.hours) ParsePlanHours(c.hours, filter);
        if (c.weekdays) ParsePlanWeekdays(c.weekdays, filter);
        EXPECT_EQ(filter.Keeps({0, c.opening}), c.kept);
    }
}

TEST(PlanFilterTest, SystemsKeepTheirOwnOpeningsInOrder) {
    const std::vector<PlanOpening> merged = {
        Planned(0, Open(System::Soaring, At(6, 9), 120)),
        Planned(1, Open(System::HeavenlyStem, At(6, 11), 120)),
        Planned(0, Open(System::MysteriousTurtle, At(6, 13), 120)),
        Planned(1, Open(System::Soaring, At(6, 15), 120)),
    };
    PlanFilter filter;
    // Soaring is named before Mysterious Turtle here, yet the result keeps the time order of the
    // plan: filtering drops openings and does not sort by this list.
    filter.systems = {System::Soaring, System::MysteriousTurtle};
    const auto kept = FilterPlan(merged, filter);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].opening.span.start, At(6, 9));
    EXPECT_EQ(kept[1].opening.span.start, At(6, 13));
    EXPECT_EQ(kept[2].opening.span.start, At(6, 15));
    // A default filter names no systems, which means every system and not none.
    EXPECT_EQ(FilterPlan(merged, {}).size(), merged.size());
}

// The same f is parsed into repeatedly, so each call must replace what the one before left: after
// sat-sun, no day of Mon,wed-fri may still be set. Hours are held as minutes from midnight, and
// 24:00 is allowed as an end, giving 1440.
TEST(PlanFilterTest, HoursAndWeekdaysTextsParseOrAreRefusedNamingTheText) {
    PlanFilter f;
    ParsePlanHours("08:00-19:00", f);
    EXPECT_EQ(f.fromMinute, 8 * 60);
    EXPECT_EQ(f.toMinute, 19 * 60);
    ParsePlanHours("0:30-24:00", f);
    EXPECT_EQ(f.fromMinute, 30);
    EXPECT_EQ(f.toMinute, 24 * 60);
    ParsePlanWeekdays("Mon,wed-fri", f);
    // Index 0 is Sunday, and a range includes both its ends: Mon,wed-fri sets 1, 3, 4 and 5.
    EXPECT_EQ(f.weekdays, (std::array<bool, 7>{false, true, false, true, true, true, false}));
    ParsePlanWeekdays("sat-sun", f);
    // A range may run over the end of the week: sat-sun sets 6 and 0.
    EXPECT_EQ(f.weekdays, (std::array<bool, 7>{true, false, false, false, false, false, true}));

    // Unlike weekdays, hours may not wrap or be empty, so 19:00-08:00 and 08:00-08:00 are refused.
    // The whole text has to match, hence the cases with a trailing x and a leading minus sign.
    for (const char* bad : {"", "8-19", "08:00", "08:00-", "19:00-08:00", "08:00-08:00",
                            "08:60-09:00", "24:30-25:00", "08:00-19:00x", "-08:00-19:00"}) {
        SCOPED_TRACE(bad);
        PlanFilter g;
        try {
            ParsePlanHours(bad, g);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // The quotes are part of the search, so the message for the empty text must show ''; a
            // search for the bare empty text would match any message.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos)
                << e.what();
        }
    }
    for (const char* bad : {"", "monday", "mon-", "mon,,fri", "mo-fr", "1-5"}) {
        SCOPED_TRACE(bad);
        PlanFilter g;
        EXPECT_THROW(ParsePlanWeekdays(bad, g), Error);
    }
}

TEST(PlanGroups, TheNextGroupIsTheOneOpenNowElseTheFirstToCome) {
    const auto groups = GroupPlan({Planned(0, Open(System::HeavenlyStem, At(6, 9), 120)),
                                   Planned(1, Open(System::HeavenlyStem, At(6, 13), 120))});
    // The groups run 9:00-11:00 and 13:00-15:00. A group counts as open up to but not including
    // its end: 10:59 gives the first, 11:00 already the second, and 15:00, with nothing left to
    // come, gives nullopt.
    EXPECT_EQ(NextPlanGroup(groups, AsSeconds(At(6, 8))), 0u);
    EXPECT_EQ(NextPlanGroup(groups, AsSeconds(At(6, 10, 59))), 0u);
    EXPECT_EQ(NextPlanGroup(groups, AsSeconds(At(6, 11))), 1u);
    EXPECT_EQ(NextPlanGroup(groups, AsSeconds(At(6, 15))), std::nullopt);
}

}  // namespace
}  // namespace orv
