#pragma once
// The planner: the openings of several chosen points (a patient's prescription) over a span,
// merged into one agenda in time order, openings that overlap gathered into groups, and
// filtered by the systems, the hours of the day and the weekdays a practice keeps.
//
// Failure contract: MergePlan, FilterPlan and GroupPlan do not throw; ParsePlanHours and
// ParsePlanWeekdays throw Error(Input) naming the text.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/point_selector.h"
#include "weekly/system.h"

namespace orv {

// One opening of one of the plan's points.
struct PlanOpening {
    std::size_t point = 0;  // the point's place in the plan's list
    PointOpening opening;
};

// Which openings a plan keeps. An opening is kept when its system is chosen and its span,
// read on the views' clock, overlaps the hours [fromMinute, toMinute) of a chosen weekday:
// an opening 07:00-09:00 is kept for hours 08:00-19:00, one 19:00-21:00 is not; an opening
// that runs past midnight counts for both days.
struct PlanFilter {
    std::vector<System> systems;  // empty: every system
    int fromMinute = 0;           // 0..1439
    int toMinute = 24 * 60;       // fromMinute+1..1440
    std::array<bool, 7> weekdays{true, true, true, true, true, true, true};  // Sunday first
    bool Keeps(const PlanOpening& o) const;
};

// Openings whose spans overlap, directly or through one another (half-open spans: one that
// ends at 15:00 and one that starts at 15:00 do not overlap).
struct PlanGroup {
    std::chrono::sys_seconds startAt{};  // the first start
    std::chrono::sys_seconds endAt{};    // the last end
    LocalDateTime start, end;            // their clock readings
    std::vector<PlanOpening> openings;   // in the plan's order
};

// The openings of a group under one system with one span: the points that open together
// ("LU7 Lieque and PC6 Neiguan both open 13:00-15:00, Mysterious Turtle").
struct PlanLine {
    System system{};
    TimeSpan span;
    std::vector<std::size_t> points;  // the plan's indices, in the plan's order
    std::vector<Role> roles;          // one per point
};

struct PointPlan {
    std::vector<std::string> points;  // full names, in the order chosen
    std::vector<PlanGroup> groups;    // in time order
    // Every opening of the groups, in time order.
    std::vector<PlanOpening> Openings() const;
};

// The openings of each point (openings[i] those of point i, as ViewService::Openings gives
// them) in one list in time order: by start, then by the point's place in the plan, then by
// the system's menu order.
std::vector<PlanOpening> MergePlan(const std::vector<std::vector<PointOpening>>& openings);
// The openings the filter keeps, in their order.
std::vector<PlanOpening> FilterPlan(const std::vector<PlanOpening>& merged,
                                    const PlanFilter& filter);
// The merged openings (in time order) gathered into groups of overlapping spans.
std::vector<PlanGroup> GroupPlan(const std::vector<PlanOpening>& merged);
// A group's openings under one system with one span as one line each, in the group's order.
std::vector<PlanLine> LinesOf(const PlanGroup& group);

// The group that holds now, else the first that opens after it; nullopt when none is to come.
std::optional<std::size_t> NextPlanGroup(const std::vector<PlanGroup>& groups,
                                         std::chrono::sys_seconds now);

// "HH:MM-HH:MM" (the end may be 24:00, and must come after the start) into the filter's
// minutes.
void ParsePlanHours(std::string_view text, PlanFilter& filter);
// "mon-fri", "sat,sun", "mon,wed-fri" (three-letter English names, any case; a range runs
// forward and may wrap, "fri-mon") into the filter's weekdays.
void ParsePlanWeekdays(std::string_view text, PlanFilter& filter);

}  // namespace orv
