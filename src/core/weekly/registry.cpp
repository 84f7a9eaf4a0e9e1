// The registry of systems and the entries of the five classical ones. A new system is one
// more entry: its rule (a function filling an opening's groups), its grid and print extent.

#include <algorithm>
#include <iterator>

#include "common/error.h"
#include "weekly/opening.h"
#include "weekly/system.h"
#include "weekly/systems.h"

namespace orv {

namespace {

void HeavenlyStemRule(const RuleInput& in, Opening& o) {
    auto g = HeavenlyStemGroups(in.data.tables, in.day.stem, in.hour.stem, in.hour.branch);
    o.groups.assign(std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
}

void EarthlyBranchRule(const RuleInput& in, Opening& o) {
    EarthlyBranchOpening(in.data.nazi, in.period, o);
}

void EarthlyBranchCheck(const ReferenceData& data) {
    CheckNaZi(data.nazi);
}

void MysteriousTurtleRule(const RuleInput& in, Opening& o) {
    auto g = MysteriousTurtleGroups(in.data.tables, in.day.stem, in.day.branch, in.hour.stem,
                                    in.hour.branch, in.options.turtleCenter, in.options.sex);
    o.groups.assign(std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
}

void SoaringRule(const RuleInput& in, Opening& o) {
    auto g = SoaringGroups(in.data.tables, in.hour.stem);
    o.groups.assign(std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
}

void SonGeneratingRule(const RuleInput& in, Opening& o) {
    o.groups.clear();
    AddSonGeneratingGroups(in.data.tables, in.day.stem, in.hour.stem, in.hour.branch, in.part,
                           o.groups, in.entries);
}

std::vector<SystemInfo> Builtin() {
    std::vector<SystemInfo> s;
    s.push_back({System::HeavenlyStem, "heavenly-stem", 0, "Heavenly Stem Adopting",
                 GridKind::DayColumns, 1, 800, 1350, "\r", 12, 7, nullptr, HeavenlyStemRule});
    s.push_back({System::EarthlyBranch, "earthly-branch", 1, "Earthly Branch Adopting",
                 GridKind::ChannelTable, 1, 500, 2160, "\r", 12, 4, EarthlyBranchCheck,
                 EarthlyBranchRule});
    s.push_back({System::MysteriousTurtle, "mysterious-turtle", 2, "Mysterious Turtle",
                 GridKind::DayColumns, 1, 500, 1350, "; ", 12, 7, nullptr, MysteriousTurtleRule});
    s.push_back({System::Soaring, "soaring", 3, "Soaring", GridKind::DayColumns, 1, 500, 1350,
                 "; ", 12, 7, nullptr, SoaringRule});
    s.push_back({System::SonGenerating, "son-generating", 4, "Son Generating",
                 GridKind::DayColumns, 5, 300, 1350, "; ", 60, 7, nullptr, SonGeneratingRule});
    return s;
}

std::vector<SystemInfo>& Registry() {
    static std::vector<SystemInfo> r = Builtin();
    return r;
}

}  // namespace

int LegacyViewCode(View v) {
    switch (v) {
        case View::ChineseCalendar: return 5;
        case View::CurrentPoints: return 6;
        case View::PointSelector: return -1;
    }
    return 0;
}

const std::vector<SystemInfo>& Systems() {
    return Registry();
}

const SystemInfo& InfoOf(System s) {
    for (const auto& info : Registry()) {
        if (info.system == s) return info;
    }
    throw InputError("system " + std::to_string(static_cast<int>(s)) + " is not registered");
}

const SystemInfo* FindSystem(std::string_view id) {
    for (const auto& info : Registry()) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

System SystemOfIndex(int legacyIndex) {
    for (const auto& info : Registry()) {
        if (LegacyIndex(info.system) == legacyIndex) return info.system;
    }
    throw InputError("system " + std::to_string(legacyIndex) +
                     " does not exist; the systems are numbered 0 to " +
                     std::to_string(Registry().size() - 1));
}

int MenuIndex(System s) {
    const auto& r = Registry();
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i].system == s) return static_cast<int>(i);
    }
    throw InputError("system " + std::to_string(static_cast<int>(s)) + " is not registered");
}

void RegisterSystem(SystemInfo info) {
    auto& r = Registry();
    for (const auto& other : r) {
        if (other.system == info.system || other.id == info.id) {
            throw InputError("system \"" + info.id + "\" (" +
                             std::to_string(static_cast<int>(info.system)) +
                             "): the number or id is taken by \"" + other.id + "\"");
        }
    }
    if (!info.rule) throw InputError("system \"" + info.id + "\" has no rule");
    if (info.partsPerPeriod < 1 || 120 % info.partsPerPeriod != 0) {
        throw InputError("system \"" + info.id + "\": " + std::to_string(info.partsPerPeriod) +
                         " parts do not divide a period of 120 minutes");
    }
    r.push_back(std::move(info));
}

void UnregisterSystem(System s) {
    if (static_cast<int>(s) <= LegacyIndex(System::SonGenerating)) return;
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [s](const SystemInfo& i) { return i.system == s; }),
            r.end());
}

std::string SystemName(const ReferenceTables& t, const SystemInfo& info) {
    if (info.tecRow >= 0 && info.tecRow < static_cast<int>(t.TechniqueNames.size())) {
        return t.TechniqueNames[static_cast<std::size_t>(info.tecRow)].AsText();
    }
    return info.defaultName;
}

}  // namespace orv
