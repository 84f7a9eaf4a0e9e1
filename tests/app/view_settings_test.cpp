// The view settings of the desktop: kept between runs, turned into the one ViewOptions of
// the engine, refused when they cannot be used, and what the views make of them (the lines
// that name them, the refresh at the spans' ends, the points' reference tooltips).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidgetItem>
#include <nlohmann/json.hpp>

#include "core_engine.h"
#include "current_points_tab.h"
#include "fakes.h"
#include "navigation.h"
#include "report_print_service.h"
#include "settings_dialog.h"
#include "shipped_data.h"
#include "test_support.h"
#include "user_settings.h"
#include "view_settings.h"
#include "weekly/week_format.h"
#include "weekly_tab.h"

namespace orv::app::test {
namespace {

using orv::test::ScopedTimeZone;
using orv::test::ShippedData;
using orv::test::TempDir;

const Place kMadrid{"", -3.70, 40.42};

void ExpectDefaultOptions(const ViewOptions& o) {
    EXPECT_EQ(o.turtleCenter, TurtleCenter::Kun);
    EXPECT_FALSE(o.sex.has_value());
    EXPECT_EQ(o.names, PointNames::Pinyin);
    EXPECT_EQ(o.basis.basis, TimeBasis::Clock);
    EXPECT_EQ(o.basis.zi, ZiConvention::Early);
    EXPECT_TRUE(o.basis.IsDefault());
}

class ViewSettingsTest : public ::testing::Test {
  protected:
    TempDir home;
    QString file = QString::fromStdString((home.path() / "orvanta.conf").string());
    int localLookUps = 0;
    SettingsInForce::LocalPlace local = [this] {
        ++localLookUps;
        return std::optional<Place>(Place{"Europe/Madrid", -3.6833, 40.4});
    };
};

TEST_F(ViewSettingsTest, SettingsComeBackFromTheUsersFileAsTheyWereKept) {
    ViewSettings all;
    all.place = Place{"Asia/Tokyo", 139.7414, 35.6544};
    all.basis = TimeBasis::TrueSolar;
    all.zi = ZiConvention::Late;
    all.names = PointNames::Both;
    all.turtleCenter = TurtleCenter::BySex;
    all.sex = PatientSex::Female;
    ViewSettings typed;
    typed.place = Place{"", -74.5, -33.25};  // typed coordinates have no name
    typed.basis = TimeBasis::MeanSolar;
    typed.names = PointNames::Hanzi;
    typed.turtleCenter = TurtleCenter::YangKunYinGen;
    const struct {
        const char* name;
        ViewSettings settings;
    } cases[] = {{"the defaults", ViewSettings{}}, {"every setting off its default", all},
                 {"typed coordinates", typed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            UserSettings user(file);
            user.SetSwitchDisplayMode(false);  // the other keys stay as they are
            user.KeepViewSettings(c.settings);
        }
        UserSettings again(file);
        std::vector<std::string> problems;
        EXPECT_EQ(again.KeptViewSettings(&problems), c.settings);
        EXPECT_TRUE(problems.empty());
        EXPECT_FALSE(again.SwitchDisplayMode());
    }
}

TEST_F(ViewSettingsTest, NoSettingsGiveTheDefaultOptionsWithoutLookingUpThePlace) {
    UserSettings user(file);
    SettingsInForce hub(user, local);
    EXPECT_TRUE(hub.Default());
    ExpectDefaultOptions(hub.Options());
    EXPECT_TRUE(hub.TakeProblems().empty());
    EXPECT_EQ(localLookUps, 0);
    // Names alone need no place either.
    ViewSettings names;
    names.names = PointNames::Both;
    EXPECT_EQ(hub.Apply(names), "");
    EXPECT_EQ(localLookUps, 0);
    EXPECT_EQ(hub.Options().names, PointNames::Both);
    EXPECT_TRUE(hub.Options().basis.IsDefault());
}

TEST_F(ViewSettingsTest, ASolarBasisWithoutAPlaceTakesTheLocalZonesPlace) {
    UserSettings user(file);
    SettingsInForce hub(user, local);
    ViewSettings s;
    s.basis = TimeBasis::TrueSolar;
    EXPECT_EQ(hub.Apply(s), "");
    ASSERT_TRUE(hub.Options().basis.place.has_value());
    EXPECT_EQ(hub.Options().basis.place->name, "Europe/Madrid");
    // A new run reads the same settings and options back.
    SettingsInForce next(user, local);
    EXPECT_EQ(next.Settings(), s);
    EXPECT_EQ(next.Options().basis.place, hub.Options().basis.place);
    EXPECT_EQ(next.Options().basis.basis, TimeBasis::TrueSolar);
    // Without a listed local zone the basis needs a place of its own.
    SettingsInForce unlisted(user, [] { return std::optional<Place>(); });
    EXPECT_TRUE(unlisted.Default());
    const auto problems = unlisted.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("true solar time basis needs a place"), std::string::npos)
        << problems[0];
    s.place = kMadrid;
    EXPECT_EQ(unlisted.Apply(s), "");
}

TEST_F(ViewSettingsTest, BySexWithoutTheSexIsRefusedEverywhere) {
    ViewSettings s;
    s.turtleCenter = TurtleCenter::BySex;
    const std::string why = SettingsProblem(s, std::nullopt);
    EXPECT_NE(why.find("by-sex"), std::string::npos) << why;
    EXPECT_NE(why.find("patient's sex"), std::string::npos) << why;
    EXPECT_THROW(OptionsOf(s, std::nullopt), Error);

    UserSettings user(file);
    SettingsInForce hub(user, local);
    EXPECT_EQ(hub.Apply(s), why);
    EXPECT_TRUE(hub.Default());  // nothing changed, nothing kept
    EXPECT_EQ(UserSettings(file).KeptViewSettings(), ViewSettings{});

    // The dialog keeps itself open and says why.
    SettingsDialog dialog(ViewSettings{}, {}, std::nullopt);
    dialog.Turtle()->setCurrentIndex(static_cast<int>(TurtleCenter::BySex));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Problem().toStdString(), why);
    dialog.Sex()->setCurrentIndex(2);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::string problem;
    EXPECT_EQ(dialog.Chosen(&problem).sex, PatientSex::Female);
    EXPECT_EQ(problem, "");

    // A kept by-sex without a sex (a hand-edited file) is not used, and the user is told.
    {
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue("View/TurtleCenter", "by-sex");
        raw.setValue("View/TimeBasis", "sundial");
    }
    SettingsInForce kept(user, local);
    EXPECT_TRUE(kept.Default());
    const auto problems = kept.TakeProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("View/TimeBasis 'sundial'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("by-sex"), std::string::npos) << problems[1];
}

TEST_F(ViewSettingsTest, TheDialogFindsPlacesByCityOrZoneAndChecksCoordinates) {
    const std::vector<ZonePlace> places = {
        {{"Europe/Madrid", -3.6833, 40.4}, "ES", "Spain (mainland)"},
        {{"America/New_York", -74.0064, 40.7142}, "US", "Eastern (most areas)"},
        {{"America/Argentina/Buenos_Aires", -58.45, -34.6}, "AR", ""},
        {{"Europe/Berlin", 13.3667, 52.5}, "DE", ""},
        {{"Europe/Busingen", 8.6833, 47.7}, "DE", ""},
    };
    const struct {
        int mode;
        const char* zone;
        const char* lon;
        const char* lat;
        std::optional<Place> place;
        const char* problem;  // a piece of the message; "" for none
    } cases[] = {
        {0, "", "", "", std::nullopt, ""},
        {1, "new york", "", "", places[1].place, ""},
        {1, "Europe/Madrid (Madrid, ES)", "", "", places[0].place, ""},
        {1, "europe/berlin", "", "", places[3].place, ""},
        {1, "Bu", "", "", std::nullopt, "more than one place"},
        {1, "Atlantis", "", "", std::nullopt, "'Atlantis' is not a place of the zone list"},
        {2, "", "-3,70", " 40.42", PlaceFromCoordinates(-3.70, 40.42), ""},
        {2, "", "200", "40", std::nullopt, "longitude 200 is outside -180..180"},
        {2, "", "-3.7", "north", std::nullopt, "The latitude 'north' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + c.lon + "/" + c.lat);
        SettingsDialog dialog(ViewSettings{}, places, places[0].place);
        dialog.PlaceMode()->setCurrentIndex(c.mode);
        dialog.ZoneBox()->setText(c.zone);
        dialog.LongitudeBox()->setText(c.lon);
        dialog.LatitudeBox()->setText(c.lat);
        std::string problem;
        const ViewSettings s = dialog.Chosen(&problem);
        EXPECT_EQ(s.place, c.place);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    // Opened on kept settings, the dialog shows them.
    ViewSettings kept;
    kept.place = places[3].place;
    kept.basis = TimeBasis::MeanSolar;
    kept.zi = ZiConvention::Late;
    kept.names = PointNames::Hanzi;
    SettingsDialog dialog(kept, places, std::nullopt);
    EXPECT_EQ(dialog.PlaceMode()->currentIndex(), 1);
    EXPECT_EQ(dialog.ZoneBox()->text(), "Europe/Berlin (Berlin, DE)");
    std::string problem;
    EXPECT_EQ(dialog.Chosen(&problem), kept);
    EXPECT_EQ(problem, "");
}

// The desktop's engine under true solar time at Madrid gives what the command line gives
// for the same moment, and names the basis as it does.
TEST_F(ViewSettingsTest, TheEngineUnderASolarBasisGivesTheCommandLinesOpenings) {
    ScopedTimeZone tz("Europe/Madrid");
    CoreEngine engine(orv::test::ShippedDatabase());
    ViewSettings s;
    s.place = kMadrid;
    s.basis = TimeBasis::TrueSolar;
    s.names = PointNames::Both;
    engine.SetViewOptions(OptionsOf(s, std::nullopt));
    const CurrentPointsView view = engine.CurrentPoints(At(2026, 6, 21, 12, 0, 0)).view;

    const std::string cli = (orv::test::ProgramDir() / "orvanta-cli").string() +
                            " now --at \"2026-06-21 12:00:00\" --time-basis true-solar "
                            "--longitude -3.70 --latitude 40.42 --names both";
    std::string out;
    ASSERT_EQ(orv::test::RunCommand(cli + " --format json", &out), 0);
    const auto json = nlohmann::json::parse(out);
    EXPECT_EQ(json["items"].get<std::vector<std::string>>(), view.items);
    ASSERT_TRUE(view.solar.has_value());
    EXPECT_EQ(json["solarTime"], SolarTimeText(*view.solar));
    ASSERT_FALSE(view.openings.empty());
    EXPECT_EQ(json["hourStemBranch"], StemBranchText(ShippedData().tables, view.openings[0].opening.hour));
    EXPECT_EQ(json["hourStemBranch"].get<std::string>().substr(json["hourStemBranch"].get<std::string>().find('-')), "-Si");

    // The header's lines: the basis line as the command line prints it, the solar time and
    // the stem-branches.
    ASSERT_EQ(orv::test::RunCommand(cli, &out), 0);
    const auto note = CurrentNote(view, engine.Options(), ShippedData().tables);
    ASSERT_EQ(note.size(), 2u);
    EXPECT_NE(out.find(note[0] + "\n"), std::string::npos) << note[0] << "\n" << out;
    EXPECT_EQ(note[1].rfind("Solar time 09:4", 0), 0u) << note[1];
    EXPECT_NE(note[1].find("Day " + json["dayStemBranch"].get<std::string>() + ", period " +
                           json["hourStemBranch"].get<std::string>()),
              std::string::npos)
        << note[1];

    // The default options: no lines at all.
    EXPECT_TRUE(CurrentNote(view, ViewOptions{}, ShippedData().tables).empty());
    EXPECT_EQ(WeeklyNote(System::MysteriousTurtle, ViewOptions{}), "");
    EXPECT_EQ(SelectorNote(ViewOptions{}), "");
}

// A place chosen by its zone is where the practitioner is: under clock time too, every view
// reads its clock and its dates, as the command line's --place does; coordinates alone keep
// the computer's zone.
TEST_F(ViewSettingsTest, APlaceChosenByZoneSetsTheClockOfEveryView) {
    ScopedTimeZone tz("UTC");
    ViewSettings coordinates;
    coordinates.place = kMadrid;
    EXPECT_FALSE(OptionsOf(coordinates, std::nullopt).basis.zone);
    ViewSettings s;
    s.place = Place{"Australia/Sydney", 151.2167, -33.8667};
    CoreEngine engine(orv::test::ShippedDatabase());
    engine.SetViewOptions(OptionsOf(s, std::nullopt));
    ASSERT_TRUE(engine.ViewZone());

    // 13:30 UTC on Thursday 12/17/2026 is 0:30 on Friday in Sydney (UTC+11, summer time),
    // 23:30 of its standard time: Friday's Zi period, whose day and hour the pillars name as
    // the points do.
    FakeClock clock(At(2026, 12, 17, 13, 30, 0));
    FakeView view;
    Navigation nav(clock);
    nav.Attach(view, engine, Tab::Current);
    nav.Load();
    nav.Activate();
    EXPECT_EQ(nav.InViewZone(clock.Now()), At(2026, 12, 18, 0, 30, 0));
    ASSERT_FALSE(view.currents.empty());
    const CurrentPointsView& shown = view.currents.back();

    std::string out;
    ASSERT_EQ(orv::test::RunCommand("TZ=UTC " + (orv::test::ProgramDir() / "orvanta-cli").string() +
                                        " now --at \"2026-12-18 00:30:00\" --place Australia/Sydney"
                                        " --format json",
                                    &out),
              0);
    const auto json = nlohmann::json::parse(out);
    EXPECT_EQ(json["gregorian"], shown.gregorian);
    EXPECT_EQ(json["chinese"], shown.chinese);
    EXPECT_EQ(json["items"].get<std::vector<std::string>>(), shown.items);
    ASSERT_FALSE(shown.calendar.empty());
    const auto& p = json["pillars"];
    EXPECT_EQ(shown.calendar[0], "Pillars: year " + p["year"].get<std::string>() + ", month " +
                                     p["month"].get<std::string>() + ", day " +
                                     p["day"].get<std::string>() + ", hour " +
                                     p["hour"].get<std::string>());
    ASSERT_FALSE(shown.openings.empty());
    EXPECT_EQ(p["day"], StemBranchText(ShippedData().tables, shown.openings[0].opening.day));
    // The solar terms read on Sydney's clock.
    ASSERT_GE(shown.calendar.size(), 2u);
    EXPECT_NE(shown.calendar[1].find("UTC+11:00"), std::string::npos) << shown.calendar[1];
}

// Off the default basis the current points are refreshed when a shown span ends (here a
// Son Generating part, which under solar time ends on no fifth of the clock), not on the
// clock's 24-minute fifths.
TEST_F(ViewSettingsTest, CurrentPointsRefreshAtTheNextSpanEndOfTheBasis) {
    ScopedTimeZone tz("Europe/Madrid");
    CoreEngine engine(orv::test::ShippedDatabase());
    ViewSettings s;
    s.place = kMadrid;
    s.basis = TimeBasis::TrueSolar;
    engine.SetViewOptions(OptionsOf(s, std::nullopt));
    const LocalDateTime start = At(2026, 6, 21, 12, 0, 0);
    FakeClock clock(start);
    FakeView view;
    Navigation nav(clock);
    nav.SetRefreshFollowsSpans(true);
    nav.Attach(view, engine, Tab::Current);
    nav.Load();
    nav.Activate();
    ASSERT_GE(view.currents.size(), 1u);  // activation may show them more than once
    const std::size_t shown = view.currents.size() - 1;
    const auto due = NextSpanRefresh(view.currents[shown], start);
    ASSERT_TRUE(due.has_value());
    std::vector<LocalDateTime> refreshed;
    for (int sec = 1; sec <= 30 * 60; ++sec) {
        LocalDateTime t = AddMinutes(start, sec / 60);
        t.second = sec % 60;
        clock.Set(t);
        const std::size_t before = view.currents.size();
        nav.OnTick(t);
        if (view.currents.size() > before) refreshed.push_back(t);
    }
    // Each refresh comes at the second the earliest shown span ends in, computed from the
    // view before it; the clock's fifth at 12:12:00 passes without one.
    ASSERT_GE(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0], *due);
    EXPECT_NE(due->second, 0) << "a solar span ends on no whole minute here";
    for (std::size_t k = 1; k < refreshed.size(); ++k)
        EXPECT_EQ(refreshed[k], NextSpanRefresh(view.currents[shown + k], refreshed[k - 1]));
    EXPECT_TRUE(std::find(refreshed.begin(), refreshed.end(), At(2026, 6, 21, 12, 12, 0)) ==
                refreshed.end());
}

// Each grid cell's tooltip gives the reference line of each of its points, in the cell's
// order; a cell without points has none.
TEST_F(ViewSettingsTest, EachCellsTooltipGivesTheReferenceLinesOfItsPoints) {
    const ReferenceData& data = ShippedData();
    const PointIndex index(data.pointReferences);
    const Date sunday = MakeDate(2005, 12, 25);
    for (const SystemInfo& info : Systems()) {
        SCOPED_TRACE(info.id);
        const WeekTable table =
            FillWeekTable(data, sunday, sunday + std::chrono::days{6}, info.system);
        const auto tips = CellTooltips(table);
        ASSERT_EQ(tips.size(), table.cells.size());
        int withPoints = 0;
        for (std::size_t r = 0; r < tips.size(); ++r) {
            for (std::size_t c = 0; c < tips[r].size(); ++c) {
                const std::string cell = JoinedLines(table.cells[r][c]);
                const std::string& tip = tips[r][c];
                if (r == 0 || c == 0 || (info.grid == GridKind::ChannelTable && c == 1)) {
                    EXPECT_EQ(tip, "") << r << "," << c;  // headings, labels, channels
                    continue;
                }
                if (tip.empty()) continue;
                ++withPoints;
                // Every line is a point's reference line, and every point of the cell's
                // text has its line, in the order the cell names them.
                std::size_t from = 0;
                std::size_t lines = 0;
                for (std::size_t at = 0; at <= tip.size(); ++lines) {
                    const std::size_t nl = std::min(tip.find('\n', at), tip.size());
                    const std::string line = tip.substr(at, nl - at);
                    const std::string code = line.substr(0, line.find(' '));
                    const PointReference* ref = index.ByCode(code);
                    ASSERT_NE(ref, nullptr) << line;
                    EXPECT_EQ(line, ReferenceLine(*ref));
                    const std::size_t found = cell.find(ref->FullName(), from);
                    EXPECT_NE(found, std::string::npos) << cell << " / " << line;
                    from = found == std::string::npos ? from : found;
                    at = nl + 1;
                }
            }
        }
        EXPECT_GT(withPoints, 0);
    }

    // On the weekly tab: a Mysterious Turtle cell shows exactly its lines; a Heavenly Stem
    // cell keeps the names of its three openings above them.
    WeeklyTab tab(Twips(96));
    const WeekTable turtle =
        FillWeekTable(data, sunday, sunday + std::chrono::days{6}, System::MysteriousTurtle);
    tab.ShowTable(turtle);
    const auto turtleTips = CellTooltips(turtle);
    EXPECT_EQ(tab.Grid()->item(0, 0)->toolTip().toStdString(), turtleTips[1][1]);
    EXPECT_NE(turtleTips[1][1].find(" channel · "), std::string::npos) << turtleTips[1][1];
    const WeekTable stem =
        FillWeekTable(data, sunday, sunday + std::chrono::days{6}, System::HeavenlyStem);
    tab.ShowTable(stem);
    for (int r = 0; r < 12; ++r) {
        const QString tip = tab.Grid()->item(r, 0)->toolTip();
        if (CellTooltips(stem)[r + 1][1].empty()) continue;
        EXPECT_TRUE(tip.startsWith("Own opening of the day: ")) << tip.toStdString();
        EXPECT_TRUE(tip.endsWith(QString::fromStdString("\n\n" + CellTooltips(stem)[r + 1][1])))
            << tip.toStdString();
    }
}

TEST_F(ViewSettingsTest, TheCurrentPointsListTellsEachBlocksPoints) {
    const ReferenceData& data = ShippedData();
    const PointIndex index(data.pointReferences);
    const CurrentPointsView view = CurrentPoints(data, At(2005, 2, 9, 11, 30, 15));
    const auto tips = CurrentItemTooltips(view, data.tables, index);
    ASSERT_EQ(tips.size(), view.items.size());
    EXPECT_EQ(tips[0], "");  // the leading blank
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        SCOPED_TRACE(view.items[i]);
        const std::string& item = view.items[i];
        if (item == "      " || item.back() == ' ') {
            EXPECT_EQ(tips[i], "");  // headings and closing blanks
            continue;
        }
        // Each line of the tip is the reference of a point the item names.
        std::size_t at = 0;
        while (at < tips[i].size()) {
            const std::size_t nl = std::min(tips[i].find('\n', at), tips[i].size());
            const std::string code = tips[i].substr(at, tips[i].find(' ', at) - at);
            const PointReference* ref = index.ByCode(code);
            ASSERT_NE(ref, nullptr);
            EXPECT_NE(item.find(ref->FullName()), std::string::npos);
            at = nl + 1;
        }
    }
    EXPECT_EQ(ChosenPointReference("ST36 Zusanli", index),
              ReferenceLine(*index.ByCode("ST36")));
    EXPECT_EQ(ChosenPointReference("", index), "");
}

// The printed reports name the settings off their default as the command line's do, and
// carry the names setting through the views' own texts.
TEST_F(ViewSettingsTest, PrintedReportsNameTheVariantAndTheBasis) {
    const ReferenceData& data = ShippedData();
    ViewOptions options;
    options.turtleCenter = TurtleCenter::YangKunYinGen;
    options.names = PointNames::Both;
    options.basis.zi = ZiConvention::Late;
    options.basis.place = kMadrid;
    const Date sunday = MakeDate(2005, 12, 25);
    PrintRequest weekly;
    weekly.viewCode = 2;
    weekly.week = FillWeekTable(data, sunday, sunday + std::chrono::days{6},
                              System::MysteriousTurtle, options);
    weekly.notes = WeeklyPrintNotes(System::MysteriousTurtle, options);
    const ReportPrintService::NamesSource names = [](System s) { return InfoOf(s).defaultName; };
    const PrintJob job = ReportPrintService::JobFor(weekly, names);
    ASSERT_TRUE(job.records.at(0).Title.has_value());
    EXPECT_EQ(*job.records[0].Title,
              "Open Point for Mysterious Turtle Technique - Mysterious Turtle palace five: "
              "yang-kun-yin-gen - Time basis: clock time at 40°25′12″ N 3°42′00″ W; Zi "
              "convention: late");
    bool characters = false;  // a three-byte UTF-8 character of the CJK block
    for (const PrintRecord& rec : job.records)
        for (const auto& cell : rec.cells)
            for (const char ch : cell.value_or(""))
                characters |= static_cast<unsigned char>(ch) >= 0xE4 &&
                              static_cast<unsigned char>(ch) <= 0xE9;
    EXPECT_TRUE(characters) << "the cells carry the characters";

    PrintRequest selector;
    selector.viewCode = kViewPointSelector;
    selector.pointKey = "ST36 Zusanli";
    selector.selectorItems = {" ", "x"};
    selector.notes = SelectorPrintNotes(options);
    const PrintJob listed = ReportPrintService::JobFor(selector, names);
    ASSERT_GE(listed.records.size(), 2u);
    EXPECT_EQ(listed.records[1].cells[0], TimeBasisLine(options.basis));

    // The defaults add nothing.
    EXPECT_TRUE(WeeklyPrintNotes(System::MysteriousTurtle, ViewOptions{}).Empty());
    EXPECT_TRUE(SelectorPrintNotes(ViewOptions{}).Empty());
}

}  // namespace
}  // namespace orv::app::test
