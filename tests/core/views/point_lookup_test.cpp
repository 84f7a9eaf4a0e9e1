// Which listed point a typed text names, and the message for a text that names none.

#include "views/point_lookup.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/input_text.h"
#include "shipped_data.h"

namespace orv {
namespace {

using test::ShippedData;

// Returns the message ListedPoint throws for the text, after checking that it is an input error.
// An accepted text records a failure and gives "", so the caller's own comparison fails too.
std::string Refusal(const std::vector<std::string>& points, const std::string& text) {
    try {
        ListedPoint(points, text);
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Input);
        return e.what();
    }
    ADD_FAILURE() << "'" << text << "' was taken";
    return "";
}

TEST(ListedPoint, FullNameCodeOrPinyinInAnyCase) {
    const auto& points = ShippedData().acupoints;
    for (const char* text : {"LI4 Hegu", "li4 HEGU", "LI4", "li4", "Hegu", "hEgU"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ListedPoint(points, text), "LI4 Hegu");
    }
}

TEST(ListedPoint, AnyOtherTextIsRefusedNamingTheNearestPoints) {
    const auto& points = ShippedData().acupoints;
    // The second and third names are taken from NearestPoints itself, so this fixes the wording,
    // the count of three and LI4 Hegu as the nearest, but not which points follow it.
    EXPECT_EQ(Refusal(points, "I4 Hegu"),
              "'I4 Hegu' is not a point of the point list; nearest: LI4 Hegu, " +
                  NearestPoints(points, "I4 Hegu", 3)[1] + ", " +
                  NearestPoints(points, "I4 Hegu", 3)[2]);
    // The text is not trimmed, and the code must come before the pinyin as in the list.
    for (const char* text : {"", ";", " LI4", "LI4 ", "Hegu LI4", "LI4 Hegu;"}) {
        SCOPED_TRACE(text);
        const std::string m = Refusal(points, text);
        EXPECT_TRUE(
            m.starts_with(QuotedInput(text) + " is not a point of the point list; nearest: "))
            << m;
    }
    EXPECT_EQ(NearestPoints(points, "hegu", 1), std::vector<std::string>{"LI4 Hegu"});
    EXPECT_EQ(NearestPoints(points, "LI44", 1), std::vector<std::string>{"LI4 Hegu"});
}

TEST(ListedPoint, ATextThatNamesTwoPointsIsRefusedNamingBoth) {
    const std::vector<std::string> points = {"AB1 Same", "CD2 Same", "EF3 Other"};
    EXPECT_EQ(Refusal(points, "same"),
              "'same' names more than one point of the point list: AB1 Same, CD2 Same");
}

// A text of up to 80 characters is shown whole; a longer one is cut to 80 and gets an ellipsis
// before the closing quote. In the last case 79 x's and two accented letters make 81 characters
// but 83 bytes: the first accented letter is kept with both its bytes, and the second is dropped.
TEST(QuotedInput, EscapesControlCharactersAndCutsLongText) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"", "''"},
        {"LI4 Hegu", "'LI4 Hegu'"},
        {"a\nb\rc\td", "'a\\nb\\rc\\td'"},
        {"\x1b[31m\x7f", "'\\x1B[31m\\x7F'"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {std::string(81, 'x'), "'" + std::string(80, 'x') + "\xE2\x80\xA6'"},
        // Characters, not bytes, are counted; a character is never cut in two.
        {std::string(79, 'x') + "\xC3\xA9\xC3\xA9",
         "'" + std::string(79, 'x') + "\xC3\xA9\xE2\x80\xA6'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(QuotedInput(c.text), c.shown);
    }
}

}  // namespace
}  // namespace orv
