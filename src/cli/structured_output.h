#pragma once
// The structured parts of the command line's output made from the typed model: the list of
// systems and the openings of a week, a moment and a point. Kept apart from the commands so
// that tests call them directly (a system registered by a test shows here too).

#include <nlohmann/json.hpp>
#include <string>

#include "calendar/utc_offset.h"
#include "views/current_points.h"
#include "views/plan.h"
#include "views/point_selector.h"
#include "weekly/opening.h"
#include "weekly/system.h"

namespace orv::cli {

// [{"index": 0, "id": "heavenly-stem", "name": "Heavenly Stem Adopting"}, ...] in menu order.
nlohmann::ordered_json SystemsJson(const ReferenceTables& t);
// One line per system: "0  heavenly-stem      Heavenly Stem Adopting".
std::string SystemsText(const ReferenceTables& t);

// [{"code": "ST36", "name": "Zusanli", "role": "own"}, ...].
// Each point also gives "hanzi": its characters from the naming's references, or null.
nlohmann::ordered_json PointsJson(const Opening& o, const PointNaming& naming = {});

// The openings of a week that open at least one point, by day then time: {"date", "start",
// "end", "dayStemBranch", "hourStemBranch", "points"}. Each time is the zone's clock with
// its offset at that instant.
nlohmann::ordered_json WeekOpeningsJson(const ReferenceTables& t, const Week& w);

// [{"system": id, "start", "end", "points"}] of the current-points view.
nlohmann::ordered_json MomentSystemsJson(const CurrentPointsView& view,
                                         const PointNaming& naming = {});

// [{"system": id, "date", "start", "end", "role"}].
nlohmann::ordered_json PointOpeningsJson(const std::vector<PointOpening>& found);

// The openings of a plan in time order, each as PointOpeningsJson gives it with "point" (its
// full name) first: {"openings": [...], "groups": [{"start", "end", "points": [full names],
// "openings": [indices into openings]}]}.
nlohmann::ordered_json PlanJson(const PointPlan& plan);

}  // namespace orv::cli
