// The registry of systems and the entries of the five classical ones. A new system is one
// more entry: its rule (a function filling an opening's groups) and its grid.

#include <algorithm>
#include <iterator>

#include "common/error.h"
#include "weekly/opening.h"
#include "weekly/system.h"
#include "weekly/systems.h"

namespace orv {

// The rules of systems added later, each defined in its own file:

namespace {

// The groups come back in a local array, so their point lists can be moved out; assign replaces
// whatever the opening held before.
void HeavenlyStemRule(const RuleInput& in, Opening& o) {
    auto g = HeavenlyStemGroups(in.data.tables, in.day.stem, in.hour.stem, in.hour.branch);
    o.groups.assign(std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
}

// Fills the channel as well as the groups. The row is read without a bounds check, so
// EarthlyBranchCheck must have passed on the same data first.
void EarthlyBranchRule(const RuleInput& in, Opening& o) {
    EarthlyBranchOpening(in.data.nazi, in.period, o);
}

void EarthlyBranchCheck(const ReferenceData& data) {
    CheckNaZi(data.nazi);
}

// The centre and sex options matter only after the number is reduced: they go with it into the
// choice of the palace row.
void MysteriousTurtleRule(const RuleInput& in, Opening& o) {
    auto g = MysteriousTurtleGroups(in.data.tables, in.day.stem, in.day.branch, in.hour.stem,
                                    in.hour.branch, in.options.turtleCenter, in.options.sex);
    o.groups.assign(std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
}

// Only the hour's stem goes in, so two periods with the same hour stem get the same groups
// whatever their day.
void SoaringRule(const RuleInput& in, Opening& o) {
    auto g = SoaringGroups(in.data.tables, in.hour.stem);
    o.groups.assign(std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
}

// The opening's own list is handed over to be filled in place, unlike the rules that assign a
// finished array, so it is emptied first.
void SonGeneratingRule(const RuleInput& in, Opening& o) {
    o.groups.clear();
    AddSonGeneratingGroups(in.data.tables, in.day.stem, in.hour.stem, in.hour.branch, in.part,
                           o.groups, in.entries);
}

// The order here is the order of Systems() and the base of MenuIndex. These entries enter the
// registry without passing through RegisterSystem, so its rules on numbers, ids, rule and parts
// have to be kept by hand. Fields not named keep the defaults of SystemInfo.
std::vector<SystemInfo> Builtin() {
    std::vector<SystemInfo> s;
    s.push_back({.system = System::HeavenlyStem, .id = "heavenly-stem",
                 .defaultName = "Heavenly Stem Adopting", .rule = HeavenlyStemRule,
                 .nameHans = "子午流注纳甲法", .nameHant = "子午流注納甲法"});
    s.push_back({.system = System::EarthlyBranch, .id = "earthly-branch",
                 .defaultName = "Earthly Branch Adopting", .grid = GridKind::ChannelTable,
                 .check = EarthlyBranchCheck, .rule = EarthlyBranchRule,
                 .nameHans = "子午流注纳子法", .nameHant = "子午流注納子法"});
    s.push_back({.system = System::MysteriousTurtle, .id = "mysterious-turtle",
                 .defaultName = "Mysterious Turtle", .rule = MysteriousTurtleRule,
                 .nameHans = "灵龟八法", .nameHant = "靈龜八法"});
    s.push_back({.system = System::Soaring, .id = "soaring", .defaultName = "Soaring",
                 .rule = SoaringRule, .nameHans = "飞腾八法", .nameHant = "飛騰八法"});
    s.push_back({.system = System::SonGenerating, .id = "son-generating",
                 .defaultName = "Son Generating", .partsPerPeriod = 5, .rule = SonGeneratingRule,
                 .nameHans = "养子时刻注穴法", .nameHant = "養子時刻注穴法"});
    // The entries of systems added later:
    return s;
}

}  // namespace

namespace detail {
// Built on the first call, so an entry registered during the start-up of another source file still
// finds the built-in ones in place before it.
std::vector<SystemInfo>& Registry() {
    static std::vector<SystemInfo> r = Builtin();
    return r;
}
}  // namespace detail

using detail::Registry;

const std::vector<SystemInfo>& Systems() {
    return Registry();
}

// For a system that is expected to exist: an unknown one throws, where FindSystem answers an
// unknown id with nullptr.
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

System SystemOfStoredNumber(int number) {
    for (const auto& info : Registry()) {
        if (StoredNumber(info.system) == number) return info.system;
    }
    throw InputError("system " + std::to_string(number) + " does not exist; the systems are " +
                     SystemNumbersText());
}

// Pairs of number and id in registry order, joined by ", ". SystemOfStoredNumber puts them in its
// error, so systems registered later are named there too.
std::string SystemNumbersText() {
    std::string text;
    for (const auto& info : Registry()) {
        if (!text.empty()) text += ", ";
        text += std::to_string(StoredNumber(info.system)) + " " + info.id;
    }
    return text;
}

// The position in Systems(), which need not equal the stored number: a system registered under 9
// right after the five built-in ones has index 5.
int MenuIndex(System s) {
    const auto& r = Registry();
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i].system == s) return static_cast<int>(i);
    }
    throw InputError("system " + std::to_string(static_cast<int>(s)) + " is not registered");
}

// Every check comes before the single push_back, so a refused entry leaves the registry as it was.
void RegisterSystem(SystemInfo info) {
    auto& r = Registry();
    const int number = StoredNumber(info.system);
    // Views and systems share one range of stored numbers, and both use theirs as the row in
    // TechniqueNames, so a system on a view's number would also take its name.
    if (number < 0 || number == StoredNumber(View::ChineseCalendar) ||
        number == StoredNumber(View::CurrentPoints)) {
        throw InputError("system \"" + info.id + "\": number " + std::to_string(number) +
                         " is not free; 5 and 6 are the views', the next free one is 7 or above");
    }
    for (const auto& other : r) {
        if (other.system == info.system || other.id == info.id) {
            throw InputError("system \"" + info.id + "\" (" +
                             std::to_string(static_cast<int>(info.system)) +
                             "): the number or id is taken by \"" + other.id + "\"");
        }
    }
    if (!info.rule) throw InputError("system \"" + info.id + "\" has no rule");
    // The test for less than 1 comes first and keeps the remainder from dividing by zero. 5 parts
    // pass with 24 minutes each; 7 are refused, since 7 * 17 covers only 119 of the 120 minutes.
    if (info.partsPerPeriod < 1 || 120 % info.partsPerPeriod != 0) {
        throw InputError("system \"" + info.id + "\": " + std::to_string(info.partsPerPeriod) +
                         " parts do not divide a period of 120 minutes");
    }
    // Growing the vector may move its entries, so references and pointers from InfoOf and
    // FindSystem must not be kept across a registration.
    r.push_back(std::move(info));
}

namespace {
// Tec's row of a stored number; empty where the table has none.
std::string TecName(const ReferenceTables& t, int number) {
    // The negative case is ruled out before the cast to an unsigned index. A short table is no
    // error here: callers get an empty name.
    if (number < 0 || number >= static_cast<int>(t.TechniqueNames.size())) return {};
    return t.TechniqueNames[static_cast<std::size_t>(number)].AsText();
}
}  // namespace

// The table's name wins; defaultName stands in when the row is absent or its text is empty.
std::string SystemName(const ReferenceTables& t, const SystemInfo& info) {
    std::string name = TecName(t, StoredNumber(info.system));
    return name.empty() ? info.defaultName : name;
}

// A Chinese name comes before the table's. An entry without one falls back to the table and then
// to defaultName, even under Chinese.
std::string SystemName(const ReferenceTables& t, const SystemInfo& info, Language language) {
    const std::string& chinese = ChineseSystemName(info, language);
    return chinese.empty() ? SystemName(t, info) : chinese;
}

// Returns a reference into `info`, so `info` must outlive its use; kNone is static so that the
// empty answer stays valid as well. Chinese other than Traditional gets nameHans.
const std::string& ChineseSystemName(const SystemInfo& info, Language language) {
    static const std::string kNone;
    if (!IsChinese(language)) return kNone;
    return language == Language::Traditional ? info.nameHant : info.nameHans;
}

// Views have no default name to fall back on, so the result is empty where the table has no row.
std::string ViewName(const ReferenceTables& t, View v) {
    return TecName(t, StoredNumber(v));
}

}  // namespace orv
