// An option of words: the word becomes its value while the line is parsed, a word outside the
// list is refused with the message CLI11's own member check gives, and the help shows the
// choices and the default's word, as the options written with that check did.

#include "word_option.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace orv::cli {
namespace {

enum class Shade { Light, Dark, Deep };
std::string_view ShadeWord(Shade s) {
    return s == Shade::Light ? "light" : s == Shade::Dark ? "dark" : "deep-Blue";
}

struct Parsed {
    Shade plain = Shade::Light;
    Shade folded = Shade::Light;
    Shade worded = Shade::Light;
    std::optional<Shade> chosen;
    CLI::App app{"test"};

    Parsed() {
        const auto words = WordsOf({Shade::Light, Shade::Dark, Shade::Deep}, ShadeWord);
        AddWordOption(&app, "--plain", plain, words, "a shade");
        AddWordOption(&app, "--folded", folded, words, "a shade in any case", {.ignoreCase = true});
        AddWordOption(&app, "--worded", worded, words, "a shade, refused in words of its own",
                      {.choices = "light|dark|deep-Blue",
                       .refuse = [](const std::string& w) { return "shade '" + w + "' is unknown"; }});
        AddWordOption(&app, "--chosen", chosen, words, "a shade or none");
    }
    // The message of the refusal, or "" when the line is taken.
    std::string Parse(std::vector<std::string> args) {
        std::reverse(args.begin(), args.end());  // CLI11 takes them last first
        try {
            app.parse(args);
        } catch (const CLI::ParseError& e) {
            return e.what();
        }
        return {};
    }
};

TEST(WordOption, StoresTheValueOfTheWord) {
    Parsed p;
    ASSERT_EQ(p.Parse({"--plain", "dark", "--folded", "DEEP-blue", "--worded", "deep-Blue",
                       "--chosen", "light"}),
              "");
    EXPECT_EQ(p.plain, Shade::Dark);
    EXPECT_EQ(p.folded, Shade::Deep);
    EXPECT_EQ(p.worded, Shade::Deep);
    EXPECT_EQ(p.chosen, Shade::Light);

    Parsed none;
    ASSERT_EQ(none.Parse({}), "");
    EXPECT_EQ(none.plain, Shade::Light);
    EXPECT_FALSE(none.chosen);
}

TEST(WordOption, RefusesOtherWordsAsTheMemberCheckDid) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--plain", "Dark"}, "--plain: Dark not in {light,dark,deep-Blue}"},
        {{"--folded", "darker"}, "--folded: darker not in {light,dark,deep-Blue}"},
        {{"--worded", "pale"}, "--worded: shade 'pale' is unknown"},
        {{"--chosen", ""}, "--chosen:  not in {light,dark,deep-Blue}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Parsed p;
        EXPECT_EQ(p.Parse(c.args), c.message);
    }
}

TEST(WordOption, HelpShowsTheChoicesAndTheDefaultsWord) {
    Parsed p;
    const std::string help = p.app.help();
    EXPECT_NE(help.find("--plain TEXT:{light,dark,deep-Blue}=light"), std::string::npos) << help;
    EXPECT_NE(help.find("--worded TEXT:light|dark|deep-Blue=light"), std::string::npos) << help;
    EXPECT_NE(help.find("--chosen TEXT:{light,dark,deep-Blue}\n"), std::string::npos) << help;
}

}  // namespace
}  // namespace orv::cli
