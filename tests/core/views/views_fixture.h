#pragma once
// Small reference data for the view tests: the name lists and a few years of the lunar
// table, so that each test shows the rows it depends on.

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "calendar/lunar_table.h"
#include "common/error.h"
#include "refdata/reference_tables.h"

namespace orv::test {

// Twelve "M/D/L" texts, the rows of 1 January to 1 December of one year; the years given
// together must follow one another.
using LunarYear = std::pair<int, std::array<const char*, 12>>;

inline ReferenceData NamesWithLunarYears(std::initializer_list<LunarYear> years) {
    ReferenceData data;
    auto& t = data.tables;
    t.StemNames = {"", "Jia", "Yi", "Bing", "Ding", "Wu", "Ji", "Geng", "Xin", "Ren", "Gui"};
    t.BranchNames = {"",   "Zi",  "Chou", "Yin", "Mao", "Chen", "Si",
                     "Wu", "Wei", "Shen", "You", "Xu",  "Hai"};
    t.ZodiacNames = {"",      "Rat",  "Ox",     "Tiger",   "Rabbit", "Dragon", "Snake",
                     "Horse", "Goat", "Monkey", "Rooster", "Dog",    "Pig"};
    std::vector<LunarMonthRow> rows;
    for (const auto& [year, texts] : years) {
        for (int m = 1; m <= 12; ++m) {
            auto row = ParseLunarText(texts[m - 1]);
            if (!row) throw DataError(std::string("bad fixture row ") + texts[m - 1]);
            row->firstOfMonth = MakeDate(year, m, 1);
            rows.push_back(*row);
        }
    }
    data.lunar = LunarTable(std::move(rows));
    return data;
}

// Rows of the real calendar, as published tables give them.
inline constexpr std::array<const char*, 12> k2000 = {"11/25/30", "12/26/29", "1/26/30", "2/27/30",
                                                      "3/27/29",  "4/29/29",  "5/30/30", "7/2/29",
                                                      "8/4/30",   "9/4/29",   "10/6/30", "11/6/30"};
inline constexpr std::array<const char*, 12> k2004 = {"12/10/30", "1/11/29", "2/11/30", "22/12/29",
                                                      "3/13/30",  "4/14/30", "5/14/29", "6/16/30",
                                                      "7/17/29",  "8/18/30", "9/19/29", "10/20/30"};
inline constexpr std::array<const char*, 12> k2005 = {"11/21/29", "12/23/30", "1/21/29", "2/23/30",
                                                      "3/23/29",  "4/25/30",  "5/25/29", "6/27/30",
                                                      "7/28/30",  "8/28/29",  "9/30/30", "11/1/30"};
inline constexpr std::array<const char*, 12> k2006 = {"12/2/29", "1/4/30",  "2/2/29",  "3/4/30",
                                                      "4/4/29",  "5/6/30",  "6/6/29",  "7/8/30",
                                                      "27/9/29", "8/10/30", "9/11/30", "10/11/29"};
inline constexpr std::array<const char*, 12> k2015 = {
    "11/11/29", "12/13/30", "1/11/29", "2/13/30", "3/13/29", "4/15/29",
    "5/16/30",  "6/17/29",  "7/19/30", "8/19/30", "9/20/30", "10/20/29"};
// The eleventh month of 2033 repeats from 12/22/2033 to 1/19/2034.
inline constexpr std::array<const char*, 12> k2033 = {"12/1/30", "1/2/29", "2/1/30",   "3/2/29",
                                                      "4/3/29",  "5/5/30", "6/5/29",   "7/7/30",
                                                      "8/8/29",  "9/9/30", "10/10/30", "11/10/30"};
inline constexpr std::array<const char*, 12> k2034 = {
    "31/11/29", "12/13/30", "1/11/29", "2/13/30", "3/13/29", "4/15/29",
    "5/16/30",  "6/17/29",  "7/19/30", "8/19/29", "9/21/30", "10/21/30"};

}  // namespace orv::test
