#pragma once
// The point systems as values, and their registry. Everything that offers or walks the
// systems (the Select System menu, the command line, printing, current points, the
// selector) iterates Systems() instead of switching on numbers; what a system is - its
// id, its name in Tec, its grid, its print extent, its rule - is said once, in its entry.

#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "calendar/sexagenary.h"
#include "refdata/reference_tables.h"
#include "weekly/view_options.h"

namespace orv {

// The values are the stored system numbers (TechniqueIndex of the print table and of the
// week's JSON); a system registered later takes the next free number.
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
// and the print selection formula keep these.
constexpr int LegacyIndex(System s) { return static_cast<int>(s); }
int LegacyViewCode(View v);

enum class GridKind {
    DayColumns,    // one column per day, one row per period or part
    ChannelTable,  // one row per period, the same every day (Earthly Branch)
};

struct Opening;
struct StemBranch;
class EntryReader;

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
    EntryReader* entries = nullptr;
};

struct SystemInfo {
    System system;
    std::string id;            // "heavenly-stem"
    int tecRow = -1;           // row of Tec (TechniqueNames) with the display name
    std::string defaultName;   // the name when Tec has no such row
    GridKind grid = GridKind::DayColumns;
    int partsPerPeriod = 1;    // 5: the grid shows 24-minute parts
    int rowHeight = 500;       // twips; the heading row is always 900
    int colWidth = 1350;       // twips
    std::string separator;     // between the groups of a cell: "\r" or "; "
    int printLastRow = 12;     // the last row and column a weekly print copies
    int printLastCol = 7;
    // Checks the system's tables before anything is written; throws Error. May be null.
    void (*check)(const ReferenceData&) = nullptr;
    // Fills opening.groups (and for a channel table opening.channel). Throws Error(Data)
    // naming the table at fault.
    void (*rule)(const RuleInput&, Opening&) = nullptr;
};

// The registered systems in menu order.
const std::vector<SystemInfo>& Systems();
// Throws Error(Input) for a system that is not registered.
const SystemInfo& InfoOf(System s);
const SystemInfo* FindSystem(std::string_view id);
// The system of a stored number; Error(Input) naming the number when none has it.
System SystemOfIndex(int legacyIndex);
// The menu position of a system (0 for the first).
int MenuIndex(System s);

// Adds a system at the end of the menu. Error(Input) when its number or id is taken, or it
// has no rule.
void RegisterSystem(SystemInfo info);
// Removes a system registered with RegisterSystem (for tests); the five stay.
void UnregisterSystem(System s);

// Tec's name of the system ("Heavenly Stem Adopting"), or its default name.
std::string SystemName(const ReferenceTables& t, const SystemInfo& info);

}  // namespace orv
