/*
 * Turns calendar values and a few fixed English terms into Chinese text by looking them up in
 * constant tables. The simple lookups return views of string literals, which stay valid for the
 * whole run, and the longer texts are joined from those pieces into new strings. Stems, branches,
 * weekdays and lunar months count from 1 and are shifted down to index a table, while solar terms
 * count from 0 and are used as they come. Where the scripts differ, parallel Simplified and
 * Traditional tables share one order, so an entry must keep the same position in both.
 */
#include "words/chinese_words.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace orv::zh {
namespace {

// Each entry is a whole string because one of these characters takes several bytes in UTF-8. The
// order is the sexagenary cycle's, so an entry's position plus one is its stem number.
constexpr std::array<std::string_view, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                     "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                        "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, 7> kWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                       "星期四", "星期五", "星期六"};
// The months by their customary names; the eleventh and twelfth as practitioners say them.
constexpr std::array<std::string_view, 12> kMonthsHans = {
    "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"};
constexpr std::array<std::string_view, 12> kMonthsHant = {
    "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "臘月"};
// Follows the order of kBranches, since AnimalText indexes it with the branch number: 午 is the
// seventh branch and 马 the seventh animal.
constexpr std::array<std::string_view, 12> kAnimalsHans = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                           "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr std::array<std::string_view, 12> kAnimalsHant = {"鼠", "牛", "虎", "兔", "龍", "蛇",
                                                           "馬", "羊", "猴", "雞", "狗", "豬"};
// In the term table's order, from the spring equinox.
constexpr std::array<std::string_view, 24> kTermsHans = {
    "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰"};
constexpr std::array<std::string_view, 24> kTermsHant = {
    "春分", "清明", "穀雨", "立夏", "小滿", "芒種", "夏至", "小暑", "大暑", "立秋", "處暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "驚蟄"};
// The empty entry at 0 keeps each digit at its own index. LunarDayOfMonth handles 10, 20 and 30
// apart, so it does not look up a zero.
constexpr std::array<std::string_view, 10> kDigits = {"", "一", "二", "三", "四",
                                                      "五", "六", "七", "八", "九"};

// True for Traditional alone. A function that chooses its text by this test without asking
// IsChinese first therefore gives the Simplified form for English too.
bool Hant(Language l) { return l == Language::Traditional; }

// 初一..初十, 十一..十九, 二十, 廿一..廿九, 三十.
std::string LunarDayOfMonth(int day) {
    // A number no lunar month can have is shown as plain digits; this also keeps the table lookups
    // below within 1 to 9.
    if (day <= 0 || day > 30) return std::to_string(day);
    // Day 10 belongs to the 初 group and gives 初十, but it has no entry in kDigits, so its character
    // is supplied here.
    if (day <= 10) return std::string("初") + std::string(day == 10 ? "十" : kDigits[day]);
    if (day < 20) return std::string("十") + std::string(kDigits[day - 10]);
    if (day == 20) return "二十";
    // Day 23 takes this branch: 23 - 20 = 3 gives 廿三. Day 20 has already returned, so the
    // remainder is at least 1.
    if (day < 30) return std::string("廿") + std::string(kDigits[day - 20]);
    return "三十";
}

}  // namespace

// Relies on the stem's number being 1 to 10, as the index is not checked; the branch lookup below
// needs 1 to 12 in the same way.
std::string_view StemChar(Stem s) { return kStems[s.number() - 1]; }
std::string_view BranchChar(Branch b) { return kBranches[b.number() - 1]; }

std::string StemBranchText(Stem s, Branch b) {
    return std::string(StemChar(s)) + std::string(BranchChar(b));
}

std::string PeriodText(Branch b, Language l) {
    return std::string(BranchChar(b)) + (Hant(l) ? "時" : "时");
}

// The table starts at Sunday, so WeekdayNumber has to give 1 for Sunday and 7 for Saturday.
std::string_view WeekdayText(Date d) { return kWeekdays[WeekdayNumber(d) - 1]; }

std::string DateText(Date d) {
    const std::chrono::year_month_day ymd{d};
    // Month and day are written without a leading zero, so the fifth of March 2026 reads
    // 2026年3月5日. The casts are needed because chrono's calendar fields do not convert to numbers
    // implicitly.
    return std::to_string(static_cast<int>(ymd.year())) + "年" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "月" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "日";
}

std::string LunarMonthText(int month, bool intercalary, Language l) {
    std::string s;
    // The mark goes in front whatever the month number is, so the numeric fallback below carries
    // it as well.
    if (intercalary) s += Hant(l) ? "閏" : "闰";
    if (month >= 1 && month <= 12) {
        s += Hant(l) ? kMonthsHant[month - 1] : kMonthsHans[month - 1];
    } else {
        // A month outside 1 to 12 has no customary name and is written in digits: 13 gives 13月.
        s += std::to_string(month) + "月";
    }
    return s;
}

std::string LunarDayText(const LunarDay& d, Language l) {
    return LunarMonthText(d.month, d.intercalary, l) + LunarDayOfMonth(d.day);
}

int LunarYearOf(Date d, const LunarDay& lunar) {
    const std::chrono::year_month_day ymd{d};
    const int year = static_cast<int>(ymd.year());
    // Both tests are needed. A December 2026 day in lunar month 11 stays in 2026, while a January
    // 2027 day in lunar month 12 belongs to 2026. A January day already in lunar month 1 keeps its
    // own Gregorian year.
    return lunar.month >= 11 && static_cast<unsigned>(ymd.month()) <= 2 ? year - 1 : year;
}

std::string LunarYearText(int lunarYear, Language l) {
    // 4 CE was a Jia-Zi year.
    const Stem s = Stem::FromRemainder(lunarYear - 3);
    const Branch b = Branch::FromRemainder(lunarYear - 3);
    return StemBranchText(s, b) + std::string(AnimalText(b, l)) + "年";
}

std::string_view AnimalText(Branch b, Language l) {
    return (Hant(l) ? kAnimalsHant : kAnimalsHans)[b.number() - 1];
}

std::string_view SolarTermText(int index, Language l) {
    // An index outside the 24 terms gives an empty text instead of reading past the table. Index
    // 18, for example, is 冬至.
    if (index < 0 || index >= 24) return "";
    return (Hant(l) ? kTermsHant : kTermsHans)[index];
}

// Recognises the channel by the code in its last pair of parentheses and ignores the name before
// it. The match is exact, including letter case, and the code is kept after the Chinese name.
std::string ChannelText(std::string_view channel, Language l) {
    struct Channel {
        std::string_view code, hans, hant;
    };
    static constexpr Channel kChannels[] = {
        {"LU", "手太阴肺经", "手太陰肺經"},     {"LI", "手阳明大肠经", "手陽明大腸經"},
        {"ST", "足阳明胃经", "足陽明胃經"},     {"SP", "足太阴脾经", "足太陰脾經"},
        {"HT", "手少阴心经", "手少陰心經"},     {"SI", "手太阳小肠经", "手太陽小腸經"},
        {"BL", "足太阳膀胱经", "足太陽膀胱經"}, {"KI", "足少阴肾经", "足少陰腎經"},
        {"PC", "手厥阴心包经", "手厥陰心包經"}, {"TE", "手少阳三焦经", "手少陽三焦經"},
        {"GB", "足少阳胆经", "足少陽膽經"},     {"LR", "足厥阴肝经", "足厥陰肝經"},
    };
    const auto open = channel.rfind('(');
    const auto close = channel.rfind(')');
    // Testing the order matters as well as the presence: with the closing sign first, the unsigned
    // length computed below would wrap round to a huge value.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::string(channel);
    // For "Gallbladder (GB)" the signs stand at 12 and 15, so this takes two characters from 13:
    // GB.
    const std::string_view code = channel.substr(open + 1, close - open - 1);
    for (const Channel& c : kChannels) {
        if (c.code == code) return std::string(Hant(l) ? c.hant : c.hans) + " " + std::string(code);
    }
    return std::string(channel);
}

// Looks the whole text up by exact comparison, so different capitals or an extra space leave it
// untranslated. The channel names repeat those in ChannelText, so a change of wording belongs in
// both tables.
std::string ReferenceWord(std::string_view english, Language l) {
    struct Entry {
        std::string_view english, hans, hant;
    };
    static constexpr Entry kWords[] = {
        {"Lung", "手太阴肺经", "手太陰肺經"},
        {"Large Intestine", "手阳明大肠经", "手陽明大腸經"},
        {"Stomach", "足阳明胃经", "足陽明胃經"},
        {"Spleen", "足太阴脾经", "足太陰脾經"},
        {"Heart", "手少阴心经", "手少陰心經"},
        {"Small Intestine", "手太阳小肠经", "手太陽小腸經"},
        {"Bladder", "足太阳膀胱经", "足太陽膀胱經"},
        {"Kidney", "足少阴肾经", "足少陰腎經"},
        {"Pericardium", "手厥阴心包经", "手厥陰心包經"},
        {"San Jiao", "手少阳三焦经", "手少陽三焦經"},
        {"Gallbladder", "足少阳胆经", "足少陽膽經"},
        {"Liver", "足厥阴肝经", "足厥陰肝經"},
        {"Jing-Well", "井穴", "井穴"},
        {"Ying-Spring", "荥穴", "滎穴"},
        {"Shu-Stream", "输穴", "輸穴"},
        {"Jing-River", "经穴", "經穴"},
        {"He-Sea", "合穴", "合穴"},
        {"Yuan-Source", "原穴", "原穴"},
        {"Luo-Connecting", "络穴", "絡穴"},
        {"Confluent", "八脉交会穴", "八脈交會穴"},
        {"Wood", "木", "木"},
        {"Fire", "火", "火"},
        {"Earth", "土", "土"},
        {"Metal", "金", "金"},
        {"Water", "水", "水"},
        {"Du Mai", "督脉", "督脈"},
        {"Ren Mai", "任脉", "任脈"},
        {"Chong Mai", "冲脉", "衝脈"},
        {"Dai Mai", "带脉", "帶脈"},
        {"Yin Qiao Mai", "阴跷脉", "陰蹺脈"},
        {"Yang Qiao Mai", "阳跷脉", "陽蹺脈"},
        {"Yin Wei Mai", "阴维脉", "陰維脈"},
        {"Yang Wei Mai", "阳维脉", "陽維脈"},
    };
    for (const Entry& e : kWords) {
        if (e.english == english) return std::string(Hant(l) ? e.hant : e.hans);
    }
    return std::string(english);
}

std::string ChannelTableHeading(std::size_t column, Language l) {
    switch (column) {
        case 0: return Hant(l) ? "經脈" : "经脉";
        // The three treatment headings come from WordText, so they stay the same as those words
        // elsewhere in the views; a column past the third gets an empty heading.
        case 1: return std::string(WordText(Word::Tonify, l));
        case 2: return std::string(WordText(Word::Sedate, l));
        case 3: return std::string(WordText(Word::Even, l));
        default: return "";
    }
}

std::string PillarsText(const Pillars& p, Language l) {
    const auto pillar = [](Pillar x) { return StemBranchText(x.stem, x.branch); };
    std::string text = std::string(WordText(Word::Pillars, l)) + "：年柱 " + pillar(p.year) +
                       "，月柱 " + pillar(p.month) + "，日柱 " + pillar(p.day);
    // The hour pillar is optional and is read only after this test. Its label brings its own
    // leading comma, so a text without an hour ends cleanly after the day pillar.
    if (p.hour) text += std::string(Hant(l) ? "，時柱 " : "，时柱 ") + pillar(*p.hour);
    return text;
}

std::string ClockText(int hour, int minute, int second) {
    char text[16];
    // The hour is not padded, but minutes and seconds have two digits. The buffer holds a normal
    // reading such as 23:59:59 with room to spare, and snprintf cuts a longer result at the
    // buffer's size.
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hour, minute, second);
    return text;
}

std::string_view WordText(Word w, Language l) {
    const bool t = Hant(l);
    // English is answered completely here, so the second switch deals with the two Chinese scripts
    // only. A new Word needs a case in both switches.
    if (!IsChinese(l)) {
        switch (w) {
            case Word::Sunday: return "Day";
            case Word::Date: return "Date";
            case Word::StemBranch: return "Stem-Branch";
            case Word::ChineseDate: return "Chinese Date";
            case Word::Tonify: return "Tonify";
            case Word::Sedate: return "Sedate";
            case Word::Even: return "Even or missed time";
            case Word::MutualPoints: return "Mutual Open Points";
            case Word::SameClan: return "Same Clan";
            case Word::Gregorian: return "Gregorian Calendar";
            case Word::ChineseCalendar: return "Chinese Calendar";
            case Word::Pillars: return "Pillars";
            case Word::SolarTerm: return "Solar term";
            case Word::NextSolarTerm: return "Next solar term";
            case Word::Week: return "Week";
        }
        // Neither switch has a default, which lets a compiler warn about a missing enumerator; a
        // value without a case ends in an empty text.
        return "";
    }
    switch (w) {
        case Word::Sunday: return "星期";
        case Word::Date: return "日期";
        case Word::StemBranch: return "干支";
        case Word::ChineseDate: return t ? "農曆" : "农历";
        case Word::Tonify: return t ? "補" : "补";
        case Word::Sedate: return t ? "瀉" : "泻";
        case Word::Even: return t ? "平補平瀉或失時：本穴" : "平补平泻或失时：本穴";
        case Word::MutualPoints: return "合日互用";
        case Word::SameClan: return "同宗穴";
        case Word::Gregorian: return t ? "公曆" : "公历";
        // The same Chinese word as for ChineseDate, though the two differ in English, so they have
        // to remain separate enumerators.
        case Word::ChineseCalendar: return t ? "農曆" : "农历";
        case Word::Pillars: return "四柱";
        case Word::SolarTerm: return t ? "節氣" : "节气";
        case Word::NextSolarTerm: return t ? "下一節氣" : "下一节气";
        case Word::Week: return t ? "週" : "周";
    }
    return "";
}

}  // namespace orv::zh
