/*
 * Tests the chain from a term's written moment to the pillars of a date or an instant. Text is
 * parsed into a term, terms in unbroken sequence form a table, and the table supplies the year and
 * month pillars, while the hour pillar depends on the day number and the period. A date takes on a
 * new term's pillars for the whole day, an instant only from the term's exact moment. Several
 * tests read the shipped CSV, so they depend on its contents and range as well as on the code.
 */
#include "calendar/solar_terms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

using namespace std::chrono;

// A term's index is its solar longitude divided by 15: 285 gives 19, 300 gives 20, 315 gives 21
// and 330 gives 22.
constexpr int kXiaohan = 19, kDahan = 20, kLichun = 21, kYushui = 22;

SolarTerm Term(int index, const char* moment) {
    auto t = ParseSolarTermMoment(index, moment);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a bad moment is recorded
    // here and the test goes on with a default term.
    EXPECT_TRUE(t) << moment;
    return t.value_or(SolarTerm{});
}

// The committed table, read straight from its text source.
SolarTermTable CommittedTerms() {
    std::ifstream in(test::SourceDir() / "data" / "SolarTerm.csv");
    EXPECT_TRUE(in) << "data/SolarTerm.csv is missing";
    std::string line;
    std::getline(in, line);  // header
    std::vector<SolarTerm> terms;
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        // The row "315,2024-02-04T16:27+08:00" becomes index 21, with everything after the comma
        // as its moment.
        terms.push_back(Term(std::stoi(line.substr(0, comma)) / 15, line.substr(comma + 1).c_str()));
    }
    return SolarTermTable(std::move(terms));
}

std::string Text(Pillar p) {
    // Index 0 is blank because stems and branches count from 1. Wu is both stem 5 and branch 7, so
    // only the position in the text tells them apart.
    static const char* const kStems[] = {"", "Jia", "Yi", "Bing", "Ding", "Wu",
                                         "Ji", "Geng", "Xin", "Ren", "Gui"};
    static const char* const kBranches[] = {"", "Zi", "Chou", "Yin", "Mao", "Chen", "Si",
                                            "Wu", "Wei", "Shen", "You", "Xu", "Hai"};
    return std::string(kStems[p.stem.number()]) + "-" + kBranches[p.branch.number()];
}

TEST(ParseSolarTermMoment, ReadsBothOffsetsAndRejectsTheRest) {
    const SolarTerm a = Term(kLichun, "2024-02-04T16:27+08:00");
    EXPECT_EQ(a.day, sys_days{2024y / 2 / 4});
    EXPECT_EQ(a.minute, 16 * 60 + 27);
    EXPECT_EQ(a.Instant(), sys_days{2024y / 2 / 4} + 8h + 27min);
    const SolarTerm b = Term(kLichun, "1916-02-05T10:12+07:45:40");
    // The offset is subtracted with its seconds: 10:12:00 less 7:45:40 is 2:26:20 UTC.
    EXPECT_EQ(b.Instant(), sys_days{1916y / 2 / 5} + 2h + 26min + 20s);
    for (const char* bad :
         {"", "2024-02-04 16:27+08:00", "2024-02-04T16:27", "2024-02-04T24:00+08:00",
          "2024-02-30T16:27+08:00", "2024-02-04T16:27-08:00", "2024-02-04T16:27+08:00:",
          "2024-02-04T16:7+08:00", "2024-02-04T16:27+08:0x", "2024-02-04T16:27+07:45:4x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseSolarTermMoment(kLichun, bad));
    }
    // Indices end at 23; 24 would be longitude 360, which is 0 again.
    EXPECT_FALSE(ParseSolarTermMoment(24, "2024-02-04T16:27+08:00"));
}

TEST(SolarTermTable, RejectsTermsOutOfOrderNamingTheRow) {
    try {
        SolarTermTable({Term(kXiaohan, "2024-01-06T04:49+08:00"),
                        Term(kLichun, "2024-02-04T16:27+08:00")});
        ADD_FAILURE() << "a missing term was accepted";
    } catch (const Error& e) {
        // Rows are counted from 1 over the terms given. Lichun (21) cannot follow Xiaohan (19)
        // because Dahan (20) lies between them.
        EXPECT_NE(std::string(e.what()).find("row 2: Lichun 2024-02-04T16:27+08:00 does not follow "
                                             "Xiaohan"),
                  std::string::npos)
            << e.what();
    }
    // Here the indices do follow one another, so it is the date that must be refused: Dahan comes
    // 45 days after Xiaohan instead of about 15.
    EXPECT_THROW(SolarTermTable({Term(kXiaohan, "2024-01-06T04:49+08:00"),
                                 Term(kDahan, "2024-02-20T22:07+08:00")}),
                 Error);
}

// The month stem follows from the year stem: a Jia or Ji year begins with Bing-Yin, Yi or
// Geng with Wu-Yin, Bing or Xin with Geng-Yin, Ding or Ren with Ren-Yin, Wu or Gui with Jia-Yin.
TEST(Pillars, MonthStemFromTheYearStem) {
    // Twelve months move the stem on by 12, which is 2 in a cycle of ten, so the first month goes
    // from Bing (3) to Wu (5) and the list repeats after five years.
    const char* const kFirstMonth[] = {"Bing-Yin", "Wu-Yin",  "Geng-Yin", "Ren-Yin", "Jia-Yin",
                                       "Bing-Yin", "Wu-Yin",  "Geng-Yin", "Ren-Yin", "Jia-Yin"};
    const char* const kYears[] = {"Jia-Chen", "Yi-Si",   "Bing-Wu", "Ding-Wei", "Wu-Shen",
                                  "Ji-You",   "Geng-Xu", "Xin-Hai", "Ren-Zi",   "Gui-Chou"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(2024 + i);
        const SolarTerm lichun =
            Term(kLichun, (std::to_string(2024 + i) + "-02-04T12:00+08:00").c_str());
        EXPECT_EQ(Text(YearPillarFrom(lichun)), kYears[i]);
        EXPECT_EQ(Text(MonthPillarFrom(lichun)), kFirstMonth[i]);
    }
    // Xiaohan, in January, begins the last month (Chou) of the year before.
    const SolarTerm xiaohan = Term(kXiaohan, "2024-01-06T04:49+08:00");
    // A Gui year begins with Jia-Yin; eleven months later the stem is 1 + 11 = 12, so 2 (Yi), and
    // the branch 3 + 11 = 14, so 2 (Chou).
    EXPECT_EQ(Text(YearPillarFrom(xiaohan)), "Gui-Mao");
    EXPECT_EQ(Text(MonthPillarFrom(xiaohan)), "Yi-Chou");
}

TEST(Pillars, OfDatesFromTheCommittedTerms) {
    const SolarTermTable terms = CommittedTerms();
    const struct {
        year_month_day day;
        const char *year, *month, *dayPillar;
    } kCases[] = {
        {2024y / 2 / 3, "Gui-Mao", "Yi-Chou", "Ding-You"},
        {2024y / 2 / 4, "Jia-Chen", "Bing-Yin", "Wu-Xu"},  // Lichun 16:27: the whole day
        {2024y / 3 / 4, "Jia-Chen", "Bing-Yin", "Ding-Mao"},
        {2024y / 3 / 5, "Jia-Chen", "Ding-Mao", "Wu-Chen"},  // Jingzhe
        {2000y / 1 / 1, "Ji-Mao", "Bing-Zi", "Wu-Wu"},
        {1984y / 2 / 4, "Jia-Zi", "Bing-Yin", "Wu-Chen"},   // Lichun 23:19
        {1984y / 2 / 3, "Gui-Hai", "Yi-Chou", "Ding-Mao"},
        {1900y / 1 / 1, "Ji-Hai", "Bing-Zi", "Jia-Xu"},    // from Daxue of 1899
        {2102y / 2 / 18, "Ren-Xu", "Ren-Yin", "Xin-Chou"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(DateText(sys_days{c.day}));
        const Pillars p = DatePillars(terms, sys_days{c.day});
        EXPECT_EQ(Text(p.year), c.year);
        EXPECT_EQ(Text(p.month), c.month);
        EXPECT_EQ(Text(p.day), c.dayPillar);
        // A date alone names no two-hour period, so the hour pillar stays empty.
        EXPECT_FALSE(p.hour);
    }
    // Past the last term the month cannot be known.
    EXPECT_THROW(DatePillars(terms, sys_days{2102y / 2 / 19}), Error);
    // At the other end, a day ahead of the first term has no term to take its month from.
    EXPECT_THROW(DatePillars(terms, sys_days{1899y / 12 / 6}), Error);
}

TEST(Pillars, OfAMomentChangeAtTheTermsMoment) {
    const SolarTermTable terms = CommittedTerms();
    const sys_days day{2024y / 2 / 4};
    const DayNo n = DayNumber(day);
    // Lichun 2024-02-04T16:27+08:00 is 08:27 UTC.
    const Pillars before = MomentPillars(terms, day + 8h + 26min + 59s, day, n, 9);
    const Pillars at = MomentPillars(terms, day + 8h + 27min, day, n, 9);
    EXPECT_EQ(Text(before.year) + " " + Text(before.month), "Gui-Mao Yi-Chou");
    EXPECT_EQ(Text(at.year) + " " + Text(at.month), "Jia-Chen Bing-Yin");
    ASSERT_TRUE(at.hour);
    // A Wu day starts with stem 9, so period 9 has 9 + 8 = 17, which is 7 (Geng), and branch 9
    // (Shen).
    EXPECT_EQ(Text(*at.hour), "Geng-Shen");  // period 9 of a Wu day
}

TEST(SolarTermTable, FindsTheTermsOfDaysAndMoments) {
    const SolarTermTable terms = CommittedTerms();
    const SolarTerm* lichun = terms.OnDay(sys_days{2024y / 2 / 4});
    // The pointer is null on a day without a term, so the test must stop here before reading
    // through it.
    ASSERT_TRUE(lichun);
    EXPECT_EQ(lichun->index, kLichun);
    EXPECT_EQ(SolarTermLabel(lichun->index), "Start of Spring (Lichun)");
    EXPECT_FALSE(terms.OnDay(sys_days{2024y / 2 / 5}));
    const auto february = terms.Between(sys_days{2024y / 2 / 1}, sys_days{2024y / 2 / 29});
    ASSERT_EQ(february.size(), 2u);
    EXPECT_EQ(february[1]->index, kYushui);
    const auto instant = lichun->Instant();
    // Comparing pointers shows that the lookups return the table's own entries, which are usable
    // only while the table lives. At the exact instant Lichun is already the current term and
    // Yushui the next; one second earlier they are Dahan and Lichun.
    EXPECT_EQ(terms.AtOrBefore(instant), lichun);
    EXPECT_EQ(terms.AtOrBefore(instant - 1s)->index, kDahan);
    EXPECT_EQ(terms.After(instant)->index, kYushui);
    EXPECT_EQ(terms.After(instant - 1s), lichun);
}

}  // namespace
}  // namespace orv
