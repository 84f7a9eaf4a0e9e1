#pragma once
// Which point of the point list a typed text names: its full name ("LI4 Hegu"), its code
// ("LI4") or its pinyin ("Hegu"), in any case.
//
// Failure contract: ListedPoint throws Error(Input) naming the text (quoted, see
// QuotedInput) and the nearest listed points when the text names no point or more than one.

#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "refdata/point_reference.h"

namespace orv {

// The full name of the point `text` names, from `points` (AcuPoint.PointName, each
// "CODE Pinyin").
std::string ListedPoint(const std::vector<std::string>& points, std::string_view text);

// The full name of the point whose characters (simplified or traditional) are `text`, or
// whose English name is `text` in any case; nullopt when none is or more than one is.
// For the names ListedPoint does not know.
std::optional<std::string> ReferencedPoint(const std::vector<PointReference>& references,
                                           std::string_view text);

// Up to `count` full names nearest to text (fewest single-character edits, ignoring case,
// to the full name, the code or the pinyin); ties keep the list's order.
std::vector<std::string> NearestPoints(const std::vector<std::string>& points,
                                       std::string_view text, std::size_t count);

}  // namespace orv
