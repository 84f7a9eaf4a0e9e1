// The platform pieces behind their interfaces: the display-mode rule, web addresses,
// settings, help pages and the clock's timer.
#include <gtest/gtest.h>

#include <QTextBrowser>

#include <fstream>
#include <vector>

#include "app_language.h"
#include "app_settings.h"
#include "fakes.h"
#include "clock_driver.h"
#include "platform/display_modes.h"
#include "platform/help_service.h"
#include "platform/web_links.h"
#include "test_support.h"

namespace orv::app::test {
namespace {

// Drives the platform helpers with fakes in place of the display, the browser and the clock, and
// with temporary folders in place of installed files. The fakes record what reaches them, so the
// tests check both the returned result and the calls made, including that refused input causes
// none. Two tests read the files shipped in the program folder instead, and so fail when that data
// is wrong. The interface language is shared by the whole process, so the test that changes it
// ends in English.
TEST(ChangeScreenResolution, TakesTheFirstMatchingModeTheDisplayAccepts) {
    // Accepted and tried modes are named by their index here. Indices 0 and 5 differ in size from
    // the requested 1024 x 768, so no case expects them to be tried.
    const std::vector<DisplayMode> modes{
        {1280, 1024, 32, 60}, {1024, 768, 32, 60}, {1024, 768, 16, 75},
        {1024, 768, 32, 85},  {1024, 768, 16, 60}, {800, 600, 16, 60},
    };
    struct Case {
        const char* name;
        // A number of colours, not a depth: 65536 is 2^16 and matches the 16-bit modes. Zero
        // accepts any depth, as a zero frequency accepts any rate.
        std::uint64_t colours;
        int frequency;
        std::vector<int> accepted;
        bool changed;
        std::vector<int> tried;
    };
    // With 65536 colours the 32-bit modes 1 and 3 are passed over; 2 is tried and refused, then 4
    // is accepted, giving {2, 4}. 256 colours would need 8 bits, which no mode has, so nothing is
    // tried.
    const Case cases[] = {
        {"any depth and frequency", 0, 0, {1, 2, 3, 4}, true, {1}},
        {"the first is refused", 0, 0, {2, 3}, true, {1, 2}},
        {"65536 colours is 16 bits", 65536, 0, {4}, true, {2, 4}},
        {"frequency 85", 0, 85, {3}, true, {3}},
        {"none accepted", 0, 0, {}, false, {1, 2, 3, 4}},
        {"no such depth", 256, 0, {1, 2, 3, 4}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case, so that its record of tried modes starts empty.
        FakeModes fake(modes, c.accepted);
        EXPECT_EQ(ChangeScreenResolution(fake, 1024, 768, c.colours, c.frequency), c.changed);
        EXPECT_EQ(fake.tried, c.tried);
    }
    NoDisplayModes none;
    EXPECT_FALSE(ChangeScreenResolution(none, 1024, 768, 0, 0));
}

TEST(WebAddresses, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Opener : UrlOpener {
        bool result = true;
        std::vector<std::string> opened;
        bool Open(const std::string& url) override {
            opened.push_back(url);
            return result;
        }
    } opener;
    for (const char* good : {"https://www.velmoraherbs.example/", "http://example.org/shop"}) {
        SCOPED_TRACE(good);
        EXPECT_EQ(OpenWebAddress(opener, good, "herb-shop address").result, OpenResult::Opened);
    }
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/",
                            "https://", "www.example.org", "/usr/bin/xterm"}) {
        SCOPED_TRACE(bad);
        const OpenOutcome o = OpenWebAddress(opener, bad, "herb-shop address");
        EXPECT_EQ(o.result, OpenResult::Refused);
        EXPECT_NE(o.message.find("herb-shop address"), std::string::npos);
    }
    // Still two, from the good addresses: the refused ones never reached the opener. This must
    // come before the last call, which adds a third.
    EXPECT_EQ(opener.opened.size(), 2u);
    // An acceptable address that the opener cannot open gives Failed, which is distinct from
    // Refused.
    opener.result = false;
    EXPECT_EQ(OpenWebAddress(opener, "https://example.org/", "x").result, OpenResult::Failed);
}

TEST(AppSettings, ReadsTheTwoAddressesAndToleratesAMissingFile) {
    orv::test::TempDir dir;
    const auto ini = dir.path() / "orvanta.ini";
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded. The spaces around the second equals sign must not end up in the value.
    std::ofstream(ini) << "[Web]\nHomePage=https://a.example/\nHerbShop = https://b.example/shop\n";
    const AppSettings s = LoadAppSettings(ini);
    EXPECT_EQ(s.homePage, "https://a.example/");
    EXPECT_EQ(s.herbShop, "https://b.example/shop");
    const AppSettings none = LoadAppSettings(dir.path() / "missing.ini");
    EXPECT_TRUE(none.homePage.empty());
    EXPECT_TRUE(none.herbShop.empty());
}

TEST(AppSettings, AddressesKeepTheirSemicolonsAndCommas) {
    orv::test::TempDir dir;
    const auto ini = dir.path() / "orvanta.ini";
    // Quoted as the file's comment says, and a comma left unquoted.
    std::ofstream(ini) << "[Web]\nHomePage=\"https://a.example/p;q=1,2\"\n"
                          "HerbShop=https://b.example/?a=1,2,3\n";
    const AppSettings s = LoadAppSettings(ini);
    // The enclosing quotes are dropped, and the semicolon does not start a comment.
    EXPECT_EQ(s.homePage, "https://a.example/p;q=1,2");
    EXPECT_EQ(s.herbShop, "https://b.example/?a=1,2,3");
}

TEST(AppSettings, ShippedFileHoldsWebAddressesThatWouldBeOpened) {
    const AppSettings s = LoadAppSettings(orv::test::ProgramDir() / "orvanta.ini");
    // An empty string means the address is acceptable; otherwise the text is the reason for
    // refusing it.
    EXPECT_EQ(CheckWebAddress(s.homePage, "home page"), "");
    EXPECT_EQ(CheckWebAddress(s.herbShop, "herb shop"), "");
}

TEST(Help, OpensTheShippedTopicAndNamesAMissingPage) {
    HelpViewer shipped(orv::test::ProgramDir() / "help");
    EXPECT_EQ(shipped.ShowTopic("copyright1.htm"), "");
    orv::test::TempDir empty;
    HelpViewer missing(empty.path());
    const std::string why = missing.ShowTopic("copyright1.htm");
    // The message must give the full path looked for, not just the topic.
    EXPECT_NE(why.find((empty.path() / "copyright1.htm").string()), std::string::npos);
}

// Under Chinese the help shows the page of the script where there is one, else the English.
TEST(Help, ShowsThePageInTheInterfacesLanguage) {
    HelpViewer shipped(orv::test::ProgramDir() / "help");
    const auto shown = [&] {
        return qobject_cast<QTextBrowser*>(shipped.Window())->source().toLocalFile().toStdString();
    };
    ASSERT_TRUE(ApplyInterfaceLanguage(Language::Traditional));
    EXPECT_EQ(shipped.ShowTopic("weekly.htm"), "");
    EXPECT_NE(shown().find("help/zh_TW/weekly.htm"), std::string::npos) << shown();
    EXPECT_EQ(shipped.ShowTopic("systems.htm"), "");  // no Chinese page of its own
    // This also rules out a Chinese folder, since "help/zh_TW/systems.htm" does not contain
    // "help/systems.htm".
    EXPECT_NE(shown().find("help/systems.htm"), std::string::npos) << shown();
    ApplyInterfaceLanguage(Language::English);
    EXPECT_EQ(shipped.ShowTopic("weekly.htm"), "");
    EXPECT_NE(shown().find("help/weekly.htm"), std::string::npos) << shown();
    EXPECT_EQ(shown().find("zh_"), std::string::npos) << shown();
}

TEST(ClockDriver, WakesJustAfterTheNextWholeSecond) {
    // The wait is 1000 less the milliseconds already past, plus 3 to land just after the second:
    // 1000 - 250 + 3 = 753.
    EXPECT_EQ(MillisecondsToNextSecond({LocalDateTime{}, 0}), 1003);
    EXPECT_EQ(MillisecondsToNextSecond({LocalDateTime{}, 250}), 753);
    EXPECT_EQ(MillisecondsToNextSecond({LocalDateTime{}, 999}), 4);

    // Every reading is the same, 400 ms into a second, so the interval expected below is exact:
    // 1000 - 400 + 3 = 603.
    struct Stepping : Clock {
        ClockReading Now() const override {
            return {LocalDateTime{MakeDate(2004, 6, 9), 11, 0, 0}, 400};
        }
    } clock;
    int ticks = 0;
    ClockDriver driver(clock, [&](const ClockReading&) { ++ticks; });
    driver.Start();
    // No event loop has run yet, so this tick comes from Start itself and not from the timer.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(driver.Running());
    EXPECT_EQ(driver.NextInterval(), 603);  // one timer, re-armed each second
}

}  // namespace
}  // namespace orv::app::test
