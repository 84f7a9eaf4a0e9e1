#pragma once
// The user's view settings - the place, the time basis, the Zi convention, how points are
// named, the Mysterious Turtle's palace five and the patient's sex - and what the desktop
// makes of them: the one ViewOptions the engine passes to every view routine, the lines that
// name a setting off its default above the views, the points' reference tooltips and the
// notes of a printed report.
//
// The settings are kept in UserSettings; with none kept every view is what it always was.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/place.h"
#include "calendar/solar_time.h"
#include "points/point_names.h"
#include "points/turtle_center.h"
#include "printing/print_notes.h"
#include "views/current_points.h"
#include "weekly/view_options.h"
#include "weekly/week_table.h"
#include "window_style.h"

namespace orv::app {

class UserSettings;
class ViewEngine;

struct ViewSettings {
    std::optional<Place> place;  // none: the local zone's place
    TimeBasis basis = TimeBasis::Clock;
    ZiConvention zi = ZiConvention::Early;
    std::optional<PointNames> names;  // none: DefaultPointNames of the language
    TurtleCenter turtleCenter = TurtleCenter::Kun;
    std::optional<PatientSex> sex;
    std::optional<Language> language;  // the interface's and the views'; none: the locale's
    Look look = Look::Classic;         // the windows' colours
    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// How points are named when the user chose nothing: in characters under Chinese, in pinyin
// (as every view always has) under English.
inline PointNames DefaultPointNames(Language language) {
    return IsChinese(language) ? PointNames::Hanzi : PointNames::Pinyin;
}

// Why the settings cannot be used, or "" when they can: by-sex without the patient's sex,
// coordinates out of range, a solar basis with no place of its own where the local zone's
// cannot be had (localPlace empty).
std::string SettingsProblem(const ViewSettings& s, const std::optional<Place>& localPlace);

// The options of the views. The place is the chosen one, else the local zone's (which may be
// missing under the clock basis, as on the command line); a place chosen by a zone's name
// sets the views' zone. Throws Error(Input) with
// SettingsProblem's message.
ViewOptions OptionsOf(const ViewSettings& s, const std::optional<Place>& localPlace);

// The weekly heading's line: the palace-five variant (for the Mysterious Turtle) and the
// time basis, each named only off its default, joined by "   "; "" for the defaults.
std::string WeeklyNote(System system, const ViewOptions& options);
// The lines under the current-points header off the default basis: the basis line, then
// "Solar time 09:43:12   Day Ji-Wei, period Ji-Si" (the solar time only under a solar basis);
// the variant heading off its default. Empty for the defaults.
std::vector<std::string> CurrentNote(const CurrentPointsView& view, const ViewOptions& options,
                                     const ReferenceTables& tables);
// The selector's line: the basis line off the default; "" otherwise.
std::string SelectorNote(const ViewOptions& options);

// The reference lines of the points, one a line; a point the references do not know is
// written "code name".
std::string PointsTooltip(std::span<const Point> points, const PointIndex& index);
// One tooltip per grid cell (same shape as table.cells), "" where a cell holds no point.
std::vector<std::vector<std::string>> CellTooltips(const WeekTable& table);
// One tooltip per item of the current-points list: the points of the system block the item
// belongs to (for the Earthly Branch lines, the points of their role); "" for the others.
std::vector<std::string> CurrentItemTooltips(const CurrentPointsView& view,
                                             const ReferenceTables& tables,
                                             const PointIndex& index);
// The reference line of the point a chooser names ("ST36 Zusanli"); "" when none.
std::string ChosenPointReference(const std::string& key, const PointIndex& index);

// The moment the current points go stale under a basis other than the default: the earliest
// end of the shown openings' spans after now, or the next midnight if that comes first.
// nullopt when the view has no opening.
std::optional<LocalDateTime> NextSpanRefresh(const CurrentPointsView& view,
                                             const LocalDateTime& now);

// The settings in force for the program: loaded from UserSettings, handed to the engine as
// ViewOptions, changed by the settings dialog.
class SettingsInForce {
  public:
    // The local zone's place, looked up only when a setting needs it; tests pass their own.
    using LocalPlace = std::function<std::optional<Place>()>;

    // Reads the kept settings; values that cannot be used fall back to their default, and
    // Problems() says which.
    SettingsInForce(UserSettings& user, LocalPlace localPlace = nullptr);

    const ViewSettings& Settings() const { return settings_; }
    const ViewOptions& Options() const { return options_; }
    bool Default() const { return settings_ == ViewSettings{}; }
    // What was wrong with the kept settings, for one message at start; cleared by the call.
    std::vector<std::string> TakeProblems();
    std::optional<Place> LocalZonePlace() const;

    // Checks, keeps and puts in force the settings; returns SettingsProblem's message (and
    // changes nothing) when they cannot be used.
    std::string Apply(const ViewSettings& settings);

    // The solar reading of a moment of the local clock under a solar basis; nullopt under
    // the clock basis.
    std::optional<LocalDateTime> SolarNow(const LocalDateTime& clock) const;

  private:
    UserSettings& user_;
    LocalPlace localPlace_;
    mutable std::optional<std::optional<Place>> local_;
    ViewSettings settings_;
    ViewOptions options_;
    std::vector<std::string> problems_;
    mutable std::unique_ptr<UtcOffsetSource> zone_;  // the system's, on first need
};

// The default LocalPlace: the local zone (TZ, /etc/localtime) in the zone list.
std::optional<Place> SystemLocalPlace();

}  // namespace orv::app
