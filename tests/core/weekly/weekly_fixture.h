#pragma once
// A small in-code reference data set for the weekly rules: names, a lunar table for May to
// July 2004 and point tables that tests fill entry by entry.

#include <string>
#include <vector>

#include "calendar/date.h"
#include "calendar/lunar_table.h"
#include "refdata/reference_tables.h"

namespace orv::test {

inline LunarTable MakeLunarTable(Date firstMonth, const std::vector<std::string>& texts) {
    std::vector<LunarMonthRow> rows;
    Date first = firstMonth;
    for (const std::string& text : texts) {
        LunarMonthRow row = *ParseLunarText(text);
        row.firstOfMonth = first;
        rows.push_back(row);
        first += std::chrono::days{DaysInMonth(YearOf(first), MonthOf(first))};
    }
    return LunarTable(std::move(rows));
}

inline ReferenceData FixtureData() {
    ReferenceData d;
    const char* stems[] = {"Jia", "Yi", "Bing", "Ding", "Wu", "Ji", "Geng", "Xin", "Ren", "Gui"};
    const char* branches[] = {"Zi", "Chou", "Yin",  "Mao", "Chen", "Si",
                              "Wu", "Wei",  "Shen", "You", "Xu",   "Hai"};
    for (int i = 1; i <= 10; ++i) d.tables.StemNames[i] = stems[i - 1];
    for (int i = 1; i <= 12; ++i) d.tables.BranchNames[i] = branches[i - 1];
    // Lunar months 3 to 6 of 2004: month 4 starts 19 May, month 5 18 June, month 6 17 July.
    d.lunar = MakeLunarTable(MakeDate(2004, 5, 1), {"3/13/30", "4/14/30", "5/14/29"});
    d.nazi.columnNames = {"Meridian", "Tonify", "Sedate", "Even or Missed"};
    for (int r = 1; r <= 12; ++r) {
        const std::string p = std::to_string(r);
        d.nazi.rows.push_back({"M" + p, "T" + p, "S" + p, "E" + p});
        d.nazi.isNull.push_back({false, false, false, false});
    }
    return d;
}

}  // namespace orv::test
