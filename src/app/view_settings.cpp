/*
 * Checks the user's view settings, turns them into the ViewOptions the views take, and builds the
 * notes and tooltips shown with those views. SettingsProblem is the one check: OptionsOf throws
 * its message, while SettingsInForce asks first and reports the text. SettingsInForce holds the
 * settings and the options made from them, and replaces both together. It loads them from
 * UserSettings and writes them back in Apply. The tooltip functions rely on the layout of the week
 * grid and on the wording of the current-points list, so they must change along with these.
 */
#include "view_settings.h"

#include <cstdlib>
#include <span>
#include <utility>

#include "app_language.h"
#include "common/error.h"
#include "user_settings.h"
#include "weekly/week_format.h"

namespace orv::app {

namespace {

// Meant for the solar bases: the clock basis would come out as "true solar", so SettingsProblem
// rules it out before calling.
std::string BasisWords(TimeBasis basis) {
    return basis == TimeBasis::MeanSolar ? "mean solar" : "true solar";
}

// The clock basis with the default convention names no place: none is looked up.
bool NeedsPlace(const ViewSettings& s) {
    return !s.place && (s.basis != TimeBasis::Clock || s.zi != ZiConvention::Early);
}

LocalDateTime NextMidnight(const LocalDateTime& t) {
    // The time of day is dropped, so a reading of exactly 00:00:00 gives the midnight of the
    // following day.
    return LocalDateTime{t.date + std::chrono::days{1}, 0, 0, 0};
}

}  // namespace

std::string SettingsProblem(const ViewSettings& s, const std::optional<Place>& localPlace) {
    if (s.turtleCenter == TurtleCenter::BySex && !s.sex)
        return "The palace-five variant by-sex gives Kun for a man and Gen for a woman: choose "
               "the patient's sex (male or female), or another variant.";
    if (s.place) {
        try {
            // Called for its exception alone; the place it returns is dropped. The error text must
            // read on after "The place's ".
            PlaceFromCoordinates(s.place->longitude, s.place->latitude);
        } catch (const Error& e) {
            return std::string("The place's ") + e.what() + ".";
        }
    }
    // Just the solar bases insist on a place. The clock basis with the late Zi convention passes
    // without one, though NeedsPlace has it looked up.
    if (s.basis != TimeBasis::Clock && !s.place && !localPlace)
        return "The " + BasisWords(s.basis) +
               " time basis needs a place, and the local zone is not in the time-zone "
               "database's list: pick a place from the list or type its coordinates.";
    return "";
}

ViewOptions OptionsOf(const ViewSettings& s, const std::optional<Place>& localPlace) {
    if (const std::string why = SettingsProblem(s, localPlace); !why.empty()) throw InputError(why);
    ViewOptions o;
    o.turtleCenter = s.turtleCenter;
    o.sex = s.sex;
    o.language = ResolvedLanguage(s.language);
    // Needs o.language from the line above: names left unset follow the resolved language.
    o.names = s.names.value_or(DefaultPointNames(o.language));
    o.basis.basis = s.basis;
    o.basis.zi = s.zi;
    // May stay empty under the clock basis, so readers of the options must test it, as SolarNow
    // does.
    o.basis.place = s.place ? s.place : localPlace;
    // A place chosen by its zone is where the practitioner is: its clock and dates rule
    // every view, under every basis; a place of coordinates alone keeps the system's zone.
    if (s.place) o.basis.zone = MakeTzZone(s.place->name);
    return o;
}

std::string WeeklyNote(System system, const ViewOptions& options) {
    std::string note;
    if (system == System::MysteriousTurtle) note = VariantHeading(options);
    if (!options.basis.IsDefault()) {
        // The heading can be empty even for this system, so the separator depends on the text and
        // not on the system.
        if (!note.empty()) note += "   ";
        note += TimeBasisLine(options.basis, options.language);
    }
    return note;
}

std::vector<std::string> CurrentNote(const CurrentPointsView& view, const ViewOptions& options,
                                     const ReferenceTables& tables) {
    std::vector<std::string> lines;
    if (!options.basis.IsDefault()) {
        lines.push_back(TimeBasisLine(options.basis, options.language));
        std::string line;
        const Language l = options.language;
        const bool t = l == Language::Traditional;
        if (view.solar) {
            // Drops the first 11 characters, the length of a date as in "2024-02-04 ", to show the
            // time alone. A change in SolarTimeText's layout must be matched here, and a text
            // shorter than 11 characters would throw std::out_of_range.
            line = (IsChinese(l) ? (t ? "太陽時 " : "太阳时 ") : "Solar time ") +
                   SolarTimeText(*view.solar).substr(11);
        }
        if (!view.openings.empty()) {
            // The first opening supplies the day, the hour and the period for the whole line.
            const Opening& o = view.openings.front().opening;
            if (!line.empty()) line += "   ";
            if (IsChinese(l)) {
                line += "日柱 " + StemBranchText(tables, o.day, l) + (t ? "，時柱 " : "，时柱 ") +
                        StemBranchText(tables, o.hour, l) + "（" + PeriodText(o) + "）";
            } else {
                line += "Day " + StemBranchText(tables, o.day) + ", period " +
                        StemBranchText(tables, o.hour) + " (" + PeriodText(o) + ")";
            }
        }
        // Without a solar time and without openings there is nothing to say, and no blank line is
        // added.
        if (!line.empty()) lines.push_back(line);
    }
    const std::string variant = VariantHeading(options);
    if (!variant.empty()) lines.push_back(variant);
    return lines;
}

std::string SelectorNote(const ViewOptions& options) {
    return options.basis.IsDefault() ? std::string() : TimeBasisLine(options.basis, options.language);
}

std::string PointsTooltip(std::span<const Point> points, const PointIndex& index) {
    std::string text;
    for (const Point& p : points) {
        // The break goes before each point but the first, so the text has no trailing line break,
        // and no points give "".
        if (!text.empty()) text += "\n";
        const PointReference* ref = index.ByCode(p.code);
        text += ref ? ReferenceLine(*ref) : PointText(p);
    }
    return text;
}

std::vector<std::vector<std::string>> CellTooltips(const WeekTable& table) {
    std::vector<std::vector<std::string>> tips(table.cells.size());
    // The shape is copied from the table before any return, so callers can index the result like
    // table.cells even when the tooltips are all blank.
    for (std::size_t r = 0; r < table.cells.size(); ++r) tips[r].resize(table.cells[r].size());
    const Week& w = table.week;
    // Also guards days.front() below, which needs at least one day.
    if (w.days.empty() || w.naming.references == nullptr) return tips;
    const PointIndex index(*w.naming.references);
    const auto put = [&](std::size_t r, std::size_t c, std::span<const Point> points) {
        // A position outside the grid is ignored, so an opening without a cell of its own cannot
        // write past the rows.
        if (r < tips.size() && c < tips[r].size()) tips[r][c] = PointsTooltip(points, index);
    };
    if (InfoOf(w.system).grid == GridKind::ChannelTable) {
        // The same rows every day, laid out from the first day.
        const auto& openings = w.days.front().openings;
        for (std::size_t r = 0; r < openings.size(); ++r)
            for (std::size_t k = 0; k < openings[r].groups.size(); ++k)
                put(r + 1, k + 2, openings[r].groups[k].points);
        return tips;
    }
    for (std::size_t c = 0; c < w.days.size() && c < 7; ++c) {
        const auto& openings = w.days[c].openings;
        for (std::size_t r = 0; r < openings.size(); ++r) {
            std::vector<Point> points;
            for (const auto& [point, role] : openings[r].Points()) points.push_back(point);
            // Here one row and one column are skipped: the first opening of the first day lands in
            // [1][1].
            put(r + 1, c + 1, points);
        }
    }
    return tips;
}

std::vector<std::string> CurrentItemTooltips(const CurrentPointsView& view,
                                             const ReferenceTables& tables,
                                             const PointIndex& index) {
    std::vector<std::string> tips(view.items.size());
    // A block starts with its system's name and ": " and ends with the item of six blanks.
    const SystemOpening* block = nullptr;
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        const std::string& item = view.items[i];
        if (block == nullptr) {
            for (const SystemOpening& so : view.openings)
                if (item == SystemName(tables, InfoOf(so.system)) + ": ") block = &so;
            continue;
        }
        if (item == "      ") {
            block = nullptr;
            continue;
        }
        const Opening& o = block->opening;
        std::vector<Point> points;
        // With a start position of 0, rfind tests just the beginning of the item.
        const auto starts = [&item](std::string_view s) { return item.rfind(s, 0) == 0; };
        if (starts("   Tonify: ")) {
            points = o.PointsOf(Role::Tonify);
        } else if (starts("   Sedate: ")) {
            points = o.PointsOf(Role::Sedate);
        } else if (starts("   Even or missed time: ")) {
            points = o.PointsOf(Role::Even);
        } else {
            // A line without a role prefix gets the points of every role in the opening.
            for (const auto& [point, role] : o.Points()) points.push_back(point);
        }
        tips[i] = PointsTooltip(points, index);
    }
    return tips;
}

std::string ChosenPointReference(const std::string& key, const PointIndex& index) {
    const auto found = index.Find(key);
    // A key that matches several points gives no text, just like one that matches none.
    return found.size() == 1 ? ReferenceLine(*found.front()) : std::string();
}

std::optional<LocalDateTime> NextSpanRefresh(const CurrentPointsView& view,
                                             const LocalDateTime& now) {
    if (view.openings.empty()) return std::nullopt;
    LocalDateTime next = NextMidnight(now);
    for (const SystemOpening& so : view.openings)
        if (now < so.opening.span.end && so.opening.span.end < next) next = so.opening.span.end;
    return next;
}

// --- the settings in force ---------------------------------------------------------------

std::optional<Place> SystemLocalPlace() {
    try {
        return DefaultPlace(ReadZonePlaces(), LocalZoneName(std::getenv("TZ")));
    } catch (const Error&) {
        // The empty result becomes a problem in SettingsProblem under a solar basis with no chosen
        // place.
        return std::nullopt;  // no zone list: the user gives a place
    }
}

// A null localPlace selects SystemLocalPlace. The UserSettings is held by reference and must
// outlive this object.
SettingsInForce::SettingsInForce(UserSettings& user, LocalPlace localPlace)
    : user_(user), localPlace_(localPlace ? std::move(localPlace) : SystemLocalPlace) {
    settings_ = user_.KeptViewSettings(&problems_);
    if (settings_ == ViewSettings{}) {
        // Nothing to look up: every view as it was, in the language of the computer.
        options_.language = ResolvedLanguage(std::nullopt);
        options_.names = DefaultPointNames(options_.language);
        return;
    }
    const std::optional<Place> local = NeedsPlace(settings_) ? LocalZonePlace() : std::nullopt;
    if (const std::string why = SettingsProblem(settings_, local); !why.empty()) {
        // One problem drops the whole set, not just the setting at fault: by-sex without a sex
        // also resets the time basis. Nothing is written back, so the kept file stays as it is
        // until Apply succeeds.
        problems_.push_back(why + " The kept settings are not used.");
        const Look look = settings_.look;  // the colours have nothing to do with the problem
        settings_ = ViewSettings{};
        settings_.look = look;
        options_.language = ResolvedLanguage(std::nullopt);
        options_.names = DefaultPointNames(options_.language);
        return;
    }
    options_ = OptionsOf(settings_, local);
}

std::optional<Place> SettingsInForce::LocalZonePlace() const {
    // The outer optional records that the lookup was made, the inner one its answer. A lookup that
    // found no place is thus remembered too and not repeated.
    if (!local_) local_ = localPlace_();
    return *local_;
}

std::vector<std::string> SettingsInForce::TakeProblems() {
    // Leaves an empty list behind, so a second call returns nothing.
    return std::exchange(problems_, {});
}

std::string SettingsInForce::Apply(const ViewSettings& settings) {
    const std::optional<Place> local = NeedsPlace(settings) ? LocalZonePlace() : std::nullopt;
    // Returns before settings_, options_ or the kept file change, so the earlier settings stay in
    // force.
    if (const std::string why = SettingsProblem(settings, local); !why.empty()) return why;
    // Built before settings_ is assigned: if OptionsOf throws, the old settings and options still
    // match.
    options_ = OptionsOf(settings, local);
    settings_ = settings;
    user_.KeepViewSettings(settings_);
    return "";
}

std::optional<LocalDateTime> SettingsInForce::SolarNow(const LocalDateTime& clock) const {
    const WeekBasis& b = options_.basis;
    if (!b.Solar() || !b.place) return std::nullopt;
    // Made once, and just when the options carry no zone of their own; later calls reuse it.
    if (!b.zone && !zone_) zone_ = MakeSystemUtcOffsetSource();
    try {
        const SolarTimeScale scale(b.basis, *b.place);
        return SolarReading(LocateSolarPeriod(scale, clock, b.zone ? *b.zone : *zone_).solar);
    } catch (const Error&) {
        // A moment that cannot be converted gives no reading, the same answer as under the clock
        // basis.
        return std::nullopt;
    }
}

}  // namespace orv::app
