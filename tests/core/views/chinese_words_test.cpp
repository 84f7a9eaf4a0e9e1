// The views' Chinese words, made from typed values: lunar days and months, years, periods,
// terms and the language tags.

#include <gtest/gtest.h>

#include "words/chinese_words.h"

namespace orv {
namespace {

// Compares the words built from typed values with fixed Chinese texts, mostly in both scripts.
// Lunar days, years, periods and solar terms go through the zh functions, each call taking the
// script as a Language where the two differ. The last test covers the step before that, from a
// tag's text to a Language, and the way back.
TEST(ChineseWords, LunarDatesInBothScripts) {
    // LunarDay holds the leap flag, month and day. The days sit at the changes of wording: 初 up to
    // day 10, 十 from 11, 二十 for 20 alone, 廿 from 21, and 三十 for 30. Months 1, 11 and 12 have names
    // of their own instead of numbers.
    const struct {
        LunarDay day;
        const char* hans;
        const char* hant;
    } kCases[] = {
        {{false, 1, 1}, "正月初一", "正月初一"},
        {{false, 11, 9}, "冬月初九", "冬月初九"},
        {{false, 4, 10}, "四月初十", "四月初十"},
        {{false, 4, 11}, "四月十一", "四月十一"},
        {{false, 4, 20}, "四月二十", "四月二十"},
        {{false, 4, 21}, "四月廿一", "四月廿一"},
        {{false, 12, 30}, "腊月三十", "臘月三十"},
        {{true, 2, 1}, "闰二月初一", "閏二月初一"},
        {{true, 6, 29}, "闰六月廿九", "閏六月廿九"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(zh::LunarDayText(c.day, Language::Simplified), c.hans);
        EXPECT_EQ(zh::LunarDayText(c.day, Language::Traditional), c.hant);
    }
}

TEST(ChineseWords, YearsPeriodsAndTerms) {
    // Counting from 甲子 as 0, a year's place in the cycle is (year - 4) mod 60: 42 for 2026, which
    // is 丙午, 0 for 1984 and 59 for 2043, the two ends of one cycle.
    EXPECT_EQ(zh::LunarYearText(2026, Language::Simplified), "丙午马年");
    EXPECT_EQ(zh::LunarYearText(2026, Language::Traditional), "丙午馬年");
    EXPECT_EQ(zh::LunarYearText(1984, Language::Simplified), "甲子鼠年");
    EXPECT_EQ(zh::LunarYearText(2043, Language::Traditional), "癸亥豬年");
    // The eleventh and twelfth months reach into the next Gregorian year.
    EXPECT_EQ(zh::LunarYearOf(MakeDate(2027, 1, 20), {false, 12, 13}), 2026);
    // A late month still in December keeps its Gregorian year, so the month alone cannot decide;
    // the date is needed too.
    EXPECT_EQ(zh::LunarYearOf(MakeDate(2026, 12, 17), {false, 11, 9}), 2026);
    EXPECT_EQ(zh::LunarYearOf(MakeDate(2026, 2, 17), {false, 1, 1}), 2026);

    EXPECT_EQ(zh::PeriodText(Branch::FromRemainder(1), Language::Simplified), "子时");
    EXPECT_EQ(zh::PeriodText(Branch::FromRemainder(12), Language::Traditional), "亥時");
    EXPECT_EQ(zh::StemBranchText(Stem::FromRemainder(3), Branch::FromRemainder(5)), "丙辰");
    EXPECT_EQ(zh::WeekdayText(MakeDate(2026, 12, 20)), "星期日");
    EXPECT_EQ(zh::DateText(MakeDate(2026, 12, 17)), "2026年12月17日");
    // The index counts steps of 15 degrees from the March equinox, so 23 stands for 345 degrees.
    EXPECT_EQ(zh::SolarTermText(0, Language::Simplified), "春分");
    EXPECT_EQ(zh::SolarTermText(23, Language::Traditional), "驚蟄");
    // One past the last term: the call must return, not throw.
    EXPECT_EQ(zh::SolarTermText(24, Language::Simplified), "");
    EXPECT_EQ(zh::ChannelText("Gallbladder (GB)", Language::Traditional), "足少陽膽經 GB");
    // A channel name that is not known comes back unchanged.
    EXPECT_EQ(zh::ChannelText("a channel of a table of one's own", Language::Simplified),
              "a channel of a table of one's own");
}

TEST(ChineseWords, LanguageTags) {
    // Case is ignored and an underscore counts as a hyphen. A region implies its script, but 'zh'
    // alone names neither and gives no language.
    const struct {
        const char* text;
        std::optional<Language> language;
    } kCases[] = {
        {"en", Language::English},         {"zh-Hans", Language::Simplified},
        {"ZH_hans", Language::Simplified}, {"zh-CN", Language::Simplified},
        {"zh-Hant", Language::Traditional}, {"zh-TW", Language::Traditional},
        {"zh-HK", Language::Traditional},  {"zh", std::nullopt},
        {"fr", std::nullopt},              {"", std::nullopt},
    };
    for (const auto& c : kCases) EXPECT_EQ(ParseLanguage(c.text), c.language) << c.text;
    // The way back gives the script tag, so 'zh-TW' does not survive a round trip.
    EXPECT_EQ(LanguageTag(Language::Traditional), "zh-Hant");
}

}  // namespace
}  // namespace orv
