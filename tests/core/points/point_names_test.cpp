// Finding a point by what a user types, its reference line and the names setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "points/point_names.h"
#include "shipped_data.h"

namespace orv {
namespace {

using test::ShippedData;

// Keeps the order in which the look-up returned the points, so the expected lists below check
// order as well as content.
std::vector<std::string> Codes(const std::vector<const PointReference*>& found) {
    std::vector<std::string> codes;
    for (const PointReference* p : found) codes.push_back(p->code);
    return codes;
}

// A look-up trims blanks around the text and ignores case, but the rest must match whole: "Zusanl"
// and "ST3" find nothing. When a code and a pinyin are given together both must belong to the same
// point, which is why "ST36 Neiguan" is empty although each half names a point.
TEST(PointIndex, FindsByCodeFullNamePinyinOrCharactersInAnyCase) {
    const PointIndex index(ShippedData().pointReferences);
    const struct {
        const char* text;
        std::vector<std::string> codes;
    } cases[] = {
        {"ST36", {"ST36"}},
        {"st36", {"ST36"}},
        {"  St36 ", {"ST36"}},
        {"ST36 Zusanli", {"ST36"}},
        {"st36 ZUSANLI", {"ST36"}},
        {"Zusanli", {"ST36"}},
        {"zusanli", {"ST36"}},
        {"Zúsānlǐ", {"ST36"}},
        {"足三里", {"ST36"}},
        {"內關", {"PC6"}},  // traditional
        {"内关", {"PC6"}},  // simplified
        {"LR8", {"LR8"}},
        {"LU1", {}},  // not on the point list
        {"ST3", {}},  // a prefix of ST36 is not ST36
        {"Zusanl", {}},
        {"ST36 Neiguan", {}},  // a code with another point's pinyin
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        // The quotes make the empty and the blank-only inputs visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(Codes(index.Find(c.text)), c.codes);
    }
    // Compares addresses, not contents: the index returns pointers into the list it was built
    // from, so that list has to outlive the index. The 12 also pins where ST36 stands in the
    // shipped list; a point inserted before it means changing this number.
    EXPECT_EQ(index.ByCode("ST36"), &ShippedData().pointReferences[12]);
    EXPECT_EQ(index.ByCode("st36"), nullptr);  // codes as the tables write them
}

TEST(PointIndex, ASharedPinyinFindsEveryPoint) {
    // The wider standard has two Zhongzhu (TE3 中渚, KI15 中注); a look-up must not pick one.
    std::vector<PointReference> points(2);
    points[0].code = "TE3";
    points[0].pinyin = "Zhongzhu";
    points[0].simplified = points[0].traditional = "中渚";
    points[1].code = "KI15";
    points[1].pinyin = "Zhongzhu";
    points[1].simplified = points[1].traditional = "中注";
    // Built once both entries are complete. The vector must not grow or go away afterwards,
    // because the pointers the index gives out refer to its elements.
    const PointIndex index(points);
    // Both points come back in list order, TE3 before KI15.
    EXPECT_EQ(Codes(index.Find("zhongzhu")), (std::vector<std::string>{"TE3", "KI15"}));
    // The code settles what the shared pinyin leaves open, and so do the characters in the next
    // check.
    EXPECT_EQ(Codes(index.Find("KI15 Zhongzhu")), (std::vector<std::string>{"KI15"}));
    EXPECT_EQ(Codes(index.Find("中注")), (std::vector<std::string>{"KI15"}));
}

// The line runs code, toned pinyin, characters, English name, channel, then the point's categories
// joined by commas. A second written form follows in square brackets where the two differ, as in
// 内关 [內關] for PC6; 合谷 for LI4 has no bracket.
TEST(ReferenceLine, NamesEverythingAPractitionerChecks) {
    const PointIndex index(ShippedData().pointReferences);
    const struct {
        const char* code;
        const char* line;
    } cases[] = {
        {"ST36", "ST36 Zúsānlǐ 足三里 · Leg Three Li · Stomach channel · He-Sea (Earth)"},
        {"PC6", "PC6 Nèiguān 内关 [內關] · Inner Pass · Pericardium channel · "
                "Luo-Connecting, Confluent (Yin Wei Mai)"},
        {"LU9", "LU9 Tàiyuān 太渊 [太淵] · Great Abyss · Lung channel · "
                "Shu-Stream (Earth), Yuan-Source"},
        {"SI3", "SI3 Hòuxī 后溪 [後谿] · Back Ravine · Small Intestine channel · "
                "Shu-Stream (Wood), Confluent (Du Mai)"},
        {"LI4", "LI4 Hégǔ 合谷 · Union Valley · Large Intestine channel · Yuan-Source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const PointReference* p = index.ByCode(c.code);
        // Stops the test on an unknown code, since the next line dereferences the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(ReferenceLine(*p), c.line);
    }
}

// The pinyin shown is the one the caller passes in, without tone marks; the index supplies the
// characters, and for PC6 that is the simplified form. LU1 is not on the list, so there are no
// characters to show and the passed text stands.
TEST(PointNames, DisplayTextUnderEachSetting) {
    const PointIndex index(ShippedData().pointReferences);
    const struct {
        const char* code;
        const char* pinyin;
        PointNames names;
        const char* text;
    } cases[] = {
        {"ST36", "Zusanli", PointNames::Pinyin, "ST36 Zusanli"},
        {"ST36", "Zusanli", PointNames::Hanzi, "ST36 足三里"},
        {"ST36", "Zusanli", PointNames::Both, "ST36 Zusanli 足三里"},
        {"PC6", "Neiguan", PointNames::Both, "PC6 Neiguan 内关"},
        // A point the list does not know keeps its text under every setting.
        {"LU1", "Zhongfu", PointNames::Pinyin, "LU1 Zhongfu"},
        {"LU1", "Zhongfu", PointNames::Hanzi, "LU1 Zhongfu"},
        {"LU1", "Zhongfu", PointNames::Both, "LU1 Zhongfu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::string(PointNamesText(c.names)));
        EXPECT_EQ(PointDisplayText(index, c.code, c.pinyin, c.names), c.text);
    }
    // Pinyin gives today's text for every point of the list.
    for (const PointReference& p : ShippedData().pointReferences)
        EXPECT_EQ(PointDisplayText(index, p.code, p.pinyin, PointNames::Pinyin), p.FullName());
}

TEST(PointNames, ParseAndPrint) {
    // Whatever is printed for a setting must parse back to the same setting, or a saved choice
    // would be lost on reading.
    for (PointNames n : {PointNames::Pinyin, PointNames::Hanzi, PointNames::Both})
        EXPECT_EQ(ParsePointNames(PointNamesText(n)), n);
    // Parsing ignores case while printing gives lower case. Unlike a point look-up, it does not
    // trim: "pinyin " with a trailing blank is refused below.
    EXPECT_EQ(ParsePointNames("Both"), PointNames::Both);
    EXPECT_EQ(PointNamesText(PointNames::Pinyin), "pinyin");
    for (const char* bad : {"", "chinese", "pinyin ", "characters"})
        EXPECT_EQ(ParsePointNames(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace orv
