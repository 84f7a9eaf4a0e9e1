// The palace-five variants of the Mysterious Turtle: which row of the turtle table each one
// reads, and the names the settings and the command line use.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/sexagenary.h"
#include "common/error.h"
#include "points/turtle_center.h"
#include "shipped_data.h"

namespace orv {
namespace {

using test::ShippedData;

constexpr auto kKun = TurtleCenter::Kun;
constexpr auto kYangKunYinGen = TurtleCenter::YangKunYinGen;
constexpr auto kBySex = TurtleCenter::BySex;
constexpr auto kMale = PatientSex::Male;
constexpr auto kFemale = PatientSex::Female;

// Odd day stems are yang and even ones yin. With number 5, yang-kun-yin-gen reads row 5 for stem 9
// and row 8 for stem 2, while by-sex ignores the stem and reads row 5 for a male and row 8 for a
// female patient. A number other than 5 is returned unchanged as the row.
TEST(TurtleCenter, PalaceFiveReadsKunOrGen) {
    const struct {
        int number;
        int dayStem;
        TurtleCenter center;
        std::optional<PatientSex> sex;
        int row;
    } cases[] = {
        {5, 1, kKun, std::nullopt, 5},
        {5, 2, kKun, std::nullopt, 5},
        {5, 2, kKun, kFemale, 5},           // the sex matters only to by-sex
        {5, 1, kYangKunYinGen, std::nullopt, 5},  // Jia, yang
        {5, 9, kYangKunYinGen, std::nullopt, 5},  // Ren, yang
        {5, 2, kYangKunYinGen, std::nullopt, 8},  // Yi, yin
        {5, 10, kYangKunYinGen, kMale, 8},        // Gui, yin
        {5, 1, kBySex, kMale, 5},
        {5, 2, kBySex, kMale, 5},
        {5, 1, kBySex, kFemale, 8},
        {5, 2, kBySex, kFemale, 8},
        // The other palaces read their own rows under every variant.
        {1, 2, kYangKunYinGen, std::nullopt, 1},
        {8, 1, kYangKunYinGen, std::nullopt, 8},
        {9, 3, kBySex, kFemale, 9},
        {6, 4, kBySex, kMale, 6},
        {2, 4, kKun, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        // The sex is added to the trace only when the case has one, as dereferencing an empty
        // optional is undefined.
        SCOPED_TRACE("number " + std::to_string(c.number) + ", day stem " +
                     std::to_string(c.dayStem) + ", " + std::string(TurtleCenterText(c.center)) +
                     (c.sex ? ", " + std::string(PatientSexText(*c.sex)) : ""));
        EXPECT_EQ(TurtleTableRow(c.number, c.dayStem, c.center, c.sex), c.row);
    }
}

TEST(TurtleCenter, RefusesWhatItCannotDecide) {
    // Runs the call and returns the kind of the Error it throws. A call that does not throw gives
    // nullopt, which equals no kind, so a missing refusal fails the comparison. Exceptions of
    // another type pass through to the test framework.
    const auto kindOf = [](auto&& f) -> std::optional<Error::Kind> {
        try {
            f();
        } catch (const Error& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    // by-sex needs the sex even for a palace other than five: a week must not half succeed.
    EXPECT_EQ(kindOf([] { TurtleTableRow(5, 1, kBySex, std::nullopt); }), Error::Kind::Input);
    EXPECT_EQ(kindOf([] { TurtleTableRow(3, 1, kBySex, std::nullopt); }), Error::Kind::Input);
    // The four range checks sit just outside the accepted values, which are 1 to 9 for the number
    // and 1 to 10 for the day stem. They use the Kun variant without a sex, so the missing-sex
    // refusal cannot be what is caught.
    EXPECT_EQ(kindOf([] { TurtleTableRow(0, 1, kKun, std::nullopt); }), Error::Kind::Range);
    EXPECT_EQ(kindOf([] { TurtleTableRow(10, 1, kKun, std::nullopt); }), Error::Kind::Range);
    EXPECT_EQ(kindOf([] { TurtleTableRow(5, 0, kKun, std::nullopt); }), Error::Kind::Range);
    EXPECT_EQ(kindOf([] { TurtleTableRow(5, 11, kKun, std::nullopt); }), Error::Kind::Range);
}

// Names are written in lower case with hyphens and read back in any case. Near misses such as
// "yang_kun_yin_gen", "bysex" and "kun " with a trailing blank give nullopt rather than a default,
// and so do the short forms "m" and "f" for the sex.
TEST(TurtleCenter, NamesReadBack) {
    for (TurtleCenter c : {kKun, kYangKunYinGen, kBySex})
        EXPECT_EQ(ParseTurtleCenter(TurtleCenterText(c)), c);
    EXPECT_EQ(TurtleCenterText(kYangKunYinGen), "yang-kun-yin-gen");
    EXPECT_EQ(TurtleCenterText(kBySex), "by-sex");
    EXPECT_EQ(ParseTurtleCenter("KUN"), kKun);
    for (const char* bad : {"", "gen", "yang_kun_yin_gen", "bysex", "kun "})
        EXPECT_EQ(ParseTurtleCenter(bad), std::nullopt) << bad;
    for (PatientSex s : {kMale, kFemale}) EXPECT_EQ(ParsePatientSex(PatientSexText(s)), s);
    EXPECT_EQ(PatientSexText(kFemale), "female");
    for (const char* bad : {"", "m", "f", "woman"})
        EXPECT_EQ(ParsePatientSex(bad), std::nullopt) << bad;
}

// The cell text of the turtle rule, its number computed the way the weekly table does.
struct TurtlePeriod {
    DayNo day;
    int period;
    int number;
};

// Finds the first period, in day and then period order, whose turtle number is 5 on a day of the
// wanted polarity. Sixty days cover one full round of day stems and branches, so a longer search
// would meet the same days again. Returns nullopt when there is none, which the caller must check.
std::optional<TurtlePeriod> FirstPeriodWithNumberFive(DayNo from, bool yinDay) {
    const auto& t = ShippedData().tables.StemBranchPointTable;
    for (DayNo n = from; n < from + 60; ++n) {
        const int stem = DayStem(n).number();
        // An even stem is a yin day; days of the other polarity are skipped.
        if ((stem % 2 == 0) != yinDay) continue;
        for (int p = 1; p <= 12; ++p) {
            // Columns 0 to 3 hold the values for day stem, day branch, hour stem and hour branch.
            // The stem and branch numbers index the rows directly, with no shift by one.
            const double sum = t[stem][0].AsNumber() + t[DayBranch(n).number()][1].AsNumber() +
                               t[HourStem(n, p).number()][2].AsNumber() +
                               t[HourBranch(n, p).number()][3].AsNumber();
            // Yang days divide by 9 and yin days by 6, so a yin day gives numbers 1 to 6 and can
            // still reach 5. A sum of 23 leaves 5 either way.
            const int mod = stem % 2 ? 9 : 6;
            const int r = static_cast<int>(sum) % mod;
            // A remainder of 0 stands for the divisor itself: a sum of 18 on a yang day counts as
            // 9, and on a yin day as 6.
            if ((r == 0 ? mod : r) == 5) return TurtlePeriod{n, p, 5};
        }
    }
    return std::nullopt;
}

// The row that TurtleTableRow picks is the second subscript here. The first one selects the two
// point cells that are opened together.
std::string CellText(int row) {
    const auto& lg = ShippedData().tables.LingGuiTable;
    return lg[0][row].AsText() + "; " + lg[1][row].AsText();
}

// Takes the chosen row through to the point names a user would see. The yin and the yang pass
// differ only under yang-kun-yin-gen; Kun and both by-sex checks expect the same cell on either
// day.
TEST(TurtleCenter, AYinDayOfPalaceFiveOpensGenUnderYangKunYinGen) {
    const DayNo from = DayNumber(MakeDate(2005, 2, 6));
    for (const bool yin : {true, false}) {
        const auto found = FirstPeriodWithNumberFive(from, yin);
        // The result is dereferenced from here on, so an empty one has to end the test.
        ASSERT_TRUE(found) << "no " << (yin ? "yin" : "yang") << " day with palace five";
        SCOPED_TRACE(IsoDateText(DateOfDayNumber(found->day)) + ", period " +
                     std::to_string(found->period));
        const int stem = DayStem(found->day).number();
        EXPECT_EQ(CellText(TurtleTableRow(5, stem, kKun, std::nullopt)), "KI6 Zhaohai; LU7 Lieque");
        EXPECT_EQ(CellText(TurtleTableRow(5, stem, kYangKunYinGen, std::nullopt)),
                  yin ? "PC6 Neiguan; SP4 Gongsun" : "KI6 Zhaohai; LU7 Lieque");
        EXPECT_EQ(CellText(TurtleTableRow(5, stem, kBySex, kFemale)), "PC6 Neiguan; SP4 Gongsun");
        EXPECT_EQ(CellText(TurtleTableRow(5, stem, kBySex, kMale)), "KI6 Zhaohai; LU7 Lieque");
    }
}

}  // namespace
}  // namespace orv
