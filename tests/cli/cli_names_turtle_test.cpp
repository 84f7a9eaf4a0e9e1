// The names setting and the palace-five variant on the view commands: the characters follow
// each pinyin name in every view with --names both while the default stays as it was; the
// Gen pair replaces the Kun pair exactly on yin days of palace five under yang-kun-yin-gen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace orv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Cmd(const std::string& args, int expectedStatus = 0) {
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " " + args, &out, &err), expectedStatus) << args << "\n" << err;
    return expectedStatus == 0 ? out : err;
}

nlohmann::json Json(const std::string& args) {
    const auto doc = nlohmann::json::parse(Cmd(args), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << args;
    return doc;
}

// Every point of the openings, written "CODE Pinyin hanzi", appears in the text.
void ExpectCharactersAfterPinyin(const nlohmann::json& openings, const std::string& text) {
    int seen = 0;
    for (const auto& o : openings) {
        for (const auto& p : o["points"]) {
            if (p["hanzi"].is_null()) continue;
            const std::string both = p["code"].get<std::string>() + " " +
                                     p["name"].get<std::string>() + " " +
                                     p["hanzi"].get<std::string>();
            EXPECT_THAT(text, HasSubstr(both));
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

TEST(CliNames, EveryViewWritesTheCharactersAfterThePinyinWithBoth) {
    for (const char* system : {"0", "1", "2", "3", "4"}) {
        SCOPED_TRACE(std::string("system ") + system);
        const std::string week = std::string("week 2005-12-25 --system ") + system;
        // The default is today's output, the same as asking for pinyin.
        EXPECT_EQ(Cmd(week), Cmd(week + " --names pinyin"));
        EXPECT_EQ(Cmd(week + " --format csv"), Cmd(week + " --format csv --names pinyin"));
        const auto plain = Json(week + " --format json");
        const auto both = Json(week + " --format json --names both");
        // The structured points keep their pinyin name and gain the characters either way.
        EXPECT_EQ(plain["openings"], both["openings"]);
        ExpectCharactersAfterPinyin(both["openings"], both["cells"].dump());
        ExpectCharactersAfterPinyin(both["openings"], Cmd(week + " --names both"));
        const std::string hanzi = Cmd(week + " --names hanzi");
        EXPECT_THAT(hanzi, Not(HasSubstr("Zusanli")));
    }
    const std::string now = "now --at \"2005-12-27 10:30:00\"";
    EXPECT_EQ(Cmd(now), Cmd(now + " --names pinyin"));
    const auto moment = Json(now + " --format json");
    ASSERT_FALSE(moment["systems"].empty());
    EXPECT_FALSE(moment["systems"][0]["points"][0]["hanzi"].is_null());
    ExpectCharactersAfterPinyin(moment["systems"], Cmd(now + " --names both"));
}

// The terminal columns at which a grid line has `mark`: a character of the CJK block (lead
// byte E4..E9 in UTF-8) takes two, any other character one.
std::vector<std::size_t> ColumnsOf(const std::string& line, char mark) {
    std::vector<std::size_t> at;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if ((b & 0xC0) == 0x80) continue;
        if (line[i] == mark) at.push_back(column);
        column += (b >= 0xE4 && b <= 0xE9) ? 2 : 1;
    }
    return at;
}

TEST(CliNames, CharacterNamesKeepTheTextGridsColumnsInLine) {
    for (const char* args : {"week 2005-12-25 --system 4 --names both",
                             "week 2005-12-25 --system 0 --names hanzi"}) {
        SCOPED_TRACE(args);
        std::istringstream text(Cmd(args));
        std::string line, rule;
        int rows = 0;
        while (std::getline(text, line)) {
            if (line.find("-+-") != std::string::npos) {
                rule = line;
                continue;
            }
            if (rule.empty() || line.find(" | ") == std::string::npos) continue;
            // Every " | " of a row line stands under a "+" of the rule line above it.
            const auto bars = ColumnsOf(line, '|');
            const auto crosses = ColumnsOf(rule, '+');
            ASSERT_LE(bars.size(), crosses.size()) << line;
            EXPECT_TRUE(std::equal(bars.begin(), bars.end(), crosses.begin())) << line;
            ++rows;
        }
        EXPECT_GT(rows, 12);
    }
}

TEST(CliNames, RefusesUnknownNamesAndVariants) {
    EXPECT_THAT(Cmd("week 2005-12-25 --names chinese", 2), HasSubstr("--names"));
    EXPECT_THAT(Cmd("week 2005-12-25 --turtle-center gen", 2), HasSubstr("--turtle-center"));
    EXPECT_THAT(Cmd("now --sex other", 2), HasSubstr("--sex"));
    for (const char* view : {"week 2005-12-25", "now", "find LU7", "print weekly --pdf x.pdf"}) {
        SCOPED_TRACE(view);
        EXPECT_THAT(Cmd(std::string(view) + " --turtle-center by-sex", 2),
                    HasSubstr("by-sex needs the patient's sex"));
    }
}

// The Mysterious Turtle week under a variant, its openings as "first; second" per start.
std::map<std::string, std::string> TurtleCells(const std::string& variant) {
    const auto doc = Json("week 2005-02-06 --system 2 --format json" + variant);
    std::map<std::string, std::string> cells;
    for (const auto& o : doc["openings"]) {
        std::string text;
        for (const auto& p : o["points"])
            text += (text.empty() ? "" : "; ") + p["code"].get<std::string>() + " " +
                    p["name"].get<std::string>();
        cells[o["start"].get<std::string>() + " " + o["dayStemBranch"].get<std::string>()] = text;
    }
    return cells;
}

TEST(CliTurtleCenter, YinDaysOfPalaceFiveOpenGenUnderYangKunYinGen) {
    const std::string week = "week 2005-02-06 --system 2";
    EXPECT_EQ(Cmd(week), Cmd(week + " --turtle-center kun"));
    const auto kun = TurtleCells("");
    const auto gen = TurtleCells(" --turtle-center yang-kun-yin-gen");
    const auto female = TurtleCells(" --turtle-center by-sex --sex female");
    ASSERT_EQ(kun.size(), gen.size());
    EXPECT_EQ(TurtleCells(" --turtle-center by-sex --sex male"), kun);
    // Yin days have even stems: Yi, Ding, Ji, Xin, Gui.
    const auto yin = [](const std::string& key) {
        for (const char* s : {" Yi-", " Ding-", " Ji-", " Xin-", " Gui-"})
            if (key.find(s) != std::string::npos) return true;
        return false;
    };
    int changed = 0;
    for (const auto& [key, text] : kun) {
        SCOPED_TRACE(key);
        if (gen.at(key) != text) {
            ++changed;
            EXPECT_TRUE(yin(key));
            EXPECT_EQ(text, "KI6 Zhaohai; LU7 Lieque");
            EXPECT_EQ(gen.at(key), "PC6 Neiguan; SP4 Gongsun");
        }
        // A woman's week reads Gen at every palace five, on yang days too.
        if (female.at(key) != text) {
            EXPECT_EQ(female.at(key), "PC6 Neiguan; SP4 Gongsun");
        }
    }
    EXPECT_GT(changed, 0) << "the week has no yin day of palace five";

    // The heading names the variant only when it is not the default.
    const std::string text = Cmd(week + " --turtle-center yang-kun-yin-gen");
    EXPECT_THAT(text, HasSubstr("\nMysterious Turtle palace five: yang-kun-yin-gen\n\n"));
    EXPECT_THAT(text, HasSubstr("PC6 Neiguan"));
    EXPECT_THAT(Cmd(week), Not(HasSubstr("palace five")));
    EXPECT_THAT(Cmd(week + " --turtle-center by-sex --sex female"),
                HasSubstr("\nMysterious Turtle palace five: by-sex (female)\n\n"));
}

}  // namespace
}  // namespace orv::test
