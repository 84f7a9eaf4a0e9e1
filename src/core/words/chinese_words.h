#pragma once
// The views' words in Chinese, made from typed values (a stem, a branch, a lunar day, a term
// index), never by translating an English text: the characters of the field in either script.

#include <string>
#include <string_view>

#include "calendar/date.h"
#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_terms.h"
#include "words/language.h"

namespace orv::zh {

// "丙" and "辰"; a stem-branch "丙辰" (alike in both scripts).
std::string_view StemChar(Stem s);
std::string_view BranchChar(Branch b);
std::string StemBranchText(Stem s, Branch b);

// The two-hour period of a branch: "子时" (Simplified), "子時" (Traditional).
std::string PeriodText(Branch b, Language l);
// "星期日" .. "星期六".
std::string_view WeekdayText(Date d);
// "2026年12月17日".
std::string DateText(Date d);
// A lunar date: "冬月初九", "闰二月初一" (Traditional "閏二月初一").
std::string LunarDayText(const LunarDay& d, Language l);
// A lunar month: "冬月", "闰二月" (Traditional "閏二月").
std::string LunarMonthText(int month, bool intercalary, Language l);
// The lunar year that holds a day with this lunar date: the Gregorian year, or the one
// before for the eleventh and twelfth months reaching into January and February.
int LunarYearOf(Date d, const LunarDay& lunar);
// "丙午马年" (Traditional "丙午馬年").
std::string LunarYearText(int lunarYear, Language l);
// "鼠" .. "猪" of a branch.
std::string_view AnimalText(Branch b, Language l);
// The solar term of an index as the term table numbers them (0 = 春分): "冬至", "驚蟄".
std::string_view SolarTermText(int index, Language l);

// A channel as the Earthly Branch table names it, "Gallbladder (GB)": "足少阳胆经 GB"; a text
// without a known code in parentheses stays as it is.
std::string ChannelText(std::string_view channel, Language l);
// The Earthly Branch table's column headings by position: 经脉, 补, 泻, 平补平泻或失时：本穴.
std::string ChannelTableHeading(std::size_t column, Language l);

// A word of the point reference - a channel ("Pericardium"), a category ("Luo-Connecting"),
// a phase ("Wood") or a vessel ("Yin Wei Mai") - in Chinese: 手厥阴心包经, 络穴, 木, 阴维脉.
// A word it does not know stays as it is.
std::string ReferenceWord(std::string_view english, Language l);

// "四柱：年柱 丙午，月柱 庚子，日柱 乙丑，时柱 辛巳" (the hour only where the pillars have one).
std::string PillarsText(const Pillars& p, Language l);
// A clock reading on 24 hours, as Chinese readers read it: "9:05:07".
std::string ClockText(int hour, int minute, int second);

// A word of the views, in the language: English gives the text the program has always
// written, so that callers write one line for both.
enum class Word {
    Sunday,          // the weekday columns' corner: "Day" / "星期"
    Date,            // "Date" / "日期"
    StemBranch,      // "Stem-Branch" / "干支"
    ChineseDate,     // "Chinese Date" / "农历"
    Tonify,          // "Tonify" / "补"
    Sedate,          // "Sedate" / "泻"
    Even,            // "Even or missed time" / "平补平泻或失时：本穴"
    MutualPoints,    // "Mutual Open Points" / "合日互用"
    SameClan,        // "Same Clan" / "同宗穴"
    Gregorian,       // "Gregorian Calendar" / "公历"
    ChineseCalendar, // "Chinese Calendar" / "农历"
    Pillars,         // "Pillars" / "四柱"
    SolarTerm,       // "Solar term" / "节气"
    NextSolarTerm,   // "Next solar term" / "下一节气"
    Week,            // "Week" / "周"
};
std::string_view WordText(Word w, Language l);

}  // namespace orv::zh
