#pragma once
// What a view is asked for beyond its days: the rule variants (the Mysterious Turtle's centre
// palace and the patient's sex it may need) and how points are named. It travels with the
// request - into BuildWeek, each rule's RuleInput and the week it builds - so no view reads a
// setting from anywhere else.

#include <optional>
#include <string>
#include <vector>

#include "points/point_names.h"
#include "points/turtle_center.h"
#include "words/language.h"
#include "weekly/week_basis.h"
#include "refdata/point_reference.h"

namespace orv {

struct ViewOptions {
    TurtleCenter turtleCenter = TurtleCenter::Kun;
    std::optional<PatientSex> sex;  // needed by TurtleCenter::BySex
    PointNames names = PointNames::Pinyin;
    WeekBasis basis;  // the time basis, the place and the Zi convention
    Language language = Language::English;  // the views' own words and the points' script
};

// How the formatter writes a week: how it names points (the mode and the references that
// hold the characters; without references every point is written "code pinyin", as with
// Pinyin) and the language of its own words, whose script the characters follow.
struct PointNaming {
    PointNames names = PointNames::Pinyin;
    const std::vector<PointReference>* references = nullptr;
    Language language = Language::English;
};

// The heading line that names a rule variant other than the default, "" for the default:
// "Mysterious Turtle palace five: yang-kun-yin-gen", "... : by-sex (female)".
std::string VariantHeading(const ViewOptions& options);

// "clock time", "mean solar time", "true solar time".
std::string TimeBasisText(TimeBasis basis);
// "Time basis: true solar time at Europe/Madrid (40°24′00″ N 3°41′00″ W); Zi convention: late".
// Under Chinese: "时间基准：真太阳时，地点 Europe/Madrid（…）；子正换日（夜子时属当日）".
std::string TimeBasisLine(const WeekBasis& basis, Language language = Language::English);
// "2026-06-21 09:43:12".
std::string SolarTimeText(const LocalDateTime& solar);

}  // namespace orv
