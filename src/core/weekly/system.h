#pragma once
// The point systems as values, and their registry. Everything that offers or walks the
// systems (the Select System menu, the command line, printing, current points, the
// selector) iterates Systems() instead of switching on numbers; what a system is - its
// id, its name in Tec, its grid, its rule - is said once, in its entry. How its week is laid
// out on the screen and on paper is the presentation's (week_layout.h).

#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "calendar/sexagenary.h"
#include "refdata/reference_tables.h"
#include "weekly/view_options.h"

namespace orv {

// The values are the systems' stored numbers: TechniqueIndex of the print table and of the
// week's JSON, and the row of Tec with the name. 5 and 6 are the views' (below), so a system
// added later takes 7, 8 ...
enum class System : int {
    HeavenlyStem = 0,
    EarthlyBranch = 1,
    MysteriousTurtle = 2,
    Soaring = 3,
    SonGenerating = 4,
};

// The views that are not a system's weekly table.
enum class View { ChineseCalendar, CurrentPoints, PointSelector };

// The stored number of a system (TechniqueIndex) and of a view (5, 6, -1): the print table
// and the print selection formula keep these, and Tec names them in rows of those numbers.
// Nothing else speaks in numbers.
constexpr int StoredNumber(System s) { return static_cast<int>(s); }
constexpr int StoredNumber(View v) {
    switch (v) {
        case View::ChineseCalendar: return 5;
        case View::CurrentPoints: return 6;
        case View::PointSelector: return -1;
    }
    return -1;
}

enum class GridKind {
    DayColumns,    // one column per day, one row per period or part
    ChannelTable,  // one row per period, the same every day (Earthly Branch)
};

struct Opening;
struct StemBranch;
class TableEntryCache;

// What a rule is given for one opening.
struct RuleInput {
    const ReferenceData& data;
    Date date;
    const StemBranch& day;
    const StemBranch& hour;
    int period;  // 1..12
    int part;    // 0, or 1..parts of a divided period
    const ViewOptions& options;  // rule variants asked for with the week
    // The week's reader of table entries (systems.h), or null: a rule may read its entries
    // through it so that each is read once a week.
    TableEntryCache* entries = nullptr;
};

struct SystemInfo {
    System system;
    std::string id;            // "heavenly-stem"
    std::string defaultName;   // the name when Tec has no row of the system's number
    GridKind grid = GridKind::DayColumns;
    int partsPerPeriod = 1;    // 5: the grid shows 24-minute parts
    // Checks the system's tables before anything is written; throws Error. May be null.
    void (*check)(const ReferenceData&) = nullptr;
    // Fills opening.groups (and for a channel table opening.channel). Throws Error(Data)
    // naming the table at fault.
    void (*rule)(const RuleInput&, Opening&) = nullptr;
    // The name in Simplified and Traditional characters; a system without them is named in
    // English under Chinese too.
    std::string nameHans{};
    std::string nameHant{};
};

// The registered systems in menu order.
const std::vector<SystemInfo>& Systems();
// Throws Error(Input) for a system that is not registered.
const SystemInfo& InfoOf(System s);
const SystemInfo* FindSystem(std::string_view id);
// The system of a stored number; Error(Input) naming the number when none has it.
System SystemOfStoredNumber(int number);
// The registered systems' numbers and ids, "0 heavenly-stem, 1 earthly-branch, ...".
std::string SystemNumbersText();
// The menu position of a system (0 for the first).
int MenuIndex(System s);

// Adds a system at the end of the menu. Error(Input) when its number or id is taken (5 and 6
// are the views'), or it has no rule.
void RegisterSystem(SystemInfo info);

namespace detail {
// The registered systems themselves, which RegisterSystem adds to; a test that registers a
// system takes it out again here.
std::vector<SystemInfo>& Registry();
}  // namespace detail

// Tec's name of the system ("Heavenly Stem Adopting"), or its default name.
std::string SystemName(const ReferenceTables& t, const SystemInfo& info);
// The system's name in the script of a Chinese language; "" under English or where the
// system has none.
const std::string& ChineseSystemName(const SystemInfo& info, Language language);
// The same in a language: under Chinese the system's Chinese name where it has one.
std::string SystemName(const ReferenceTables& t, const SystemInfo& info, Language language);
// Tec's name of a view ("Chinese Calendar", "Current Open Points"); empty for the selector.
std::string ViewName(const ReferenceTables& t, View v);

}  // namespace orv
