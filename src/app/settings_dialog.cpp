/*
 * Lets the user edit a ViewSettings value in a form and gives back the edited one. The constructor
 * fills the controls from the current settings, then connects the place controls to
 * ShowPlaceState, which enables the boxes that apply and previews the place. ChosenPlace turns the
 * place controls into a place or a reason for refusal; Chosen adds the other choices, and accept
 * closes the dialog only when Chosen reports no reason. Choices travel as combo box indexes cast
 * to and from enum values, so the entries must stay in the order of their enumerators.
 */
#include "settings_dialog.h"

#include "app_language.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStringListModel>
#include <QVBoxLayout>
#include <cmath>

#include "common/error.h"
#include "window_style.h"

namespace orv::app {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A number of degrees as typed: a point or a comma before the decimals.
std::optional<double> Degrees(QString text) {
    // The comma is replaced before parsing, and the C locale is used, so the result does not
    // depend on the desktop's number format: "-3,70" gives -3.7, and "1,234" gives 1.234, not
    // 1234.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // Infinities and NaN are refused here, so callers only get numbers that can be compared with a
    // range.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString PlaceText(const Place& p) {
    const std::string where = CoordinatesText(p);
    // A place whose name is already its coordinates text would otherwise show the same numbers
    // twice.
    return p.name.empty() || p.name == where ? Q(where) : Q(p.name + "  " + where);
}

// The same place as a list entry, to a fraction of a second of arc (the kept numbers may
// have been rounded).
bool SamePlace(const Place& a, const Place& b) {
    // 1e-4 degree is 0.36 of a second of arc. The names must match exactly; only the numbers have
    // a tolerance.
    return a.name == b.name && std::abs(a.longitude - b.longitude) < 1e-4 &&
           std::abs(a.latitude - b.latitude) < 1e-4;
}

}  // namespace

// The completer's entries, the text put in the zone box and the comparison in ChosenPlace all use
// this one format. Text built in another way would miss the exact match there.
QString SettingsDialog::EntryText(const ZonePlace& entry) {
    return Q(entry.place.name) + " (" + Q(entry.City()) + ", " + Q(entry.countries) + ")";
}

// The places parameter is moved from in the initializer list, so the body must read places_
// instead.
SettingsDialog::SettingsDialog(const ViewSettings& current, std::vector<ZonePlace> places,
                               std::optional<Place> localPlace, QWidget* parent)
    : QDialog(parent),
      places_(std::move(places)),
      localPlace_(std::move(localPlace)),
      placeMode_(new QComboBox(this)),
      zone_(new QLineEdit(this)),
      longitude_(new QLineEdit(this)),
      latitude_(new QLineEdit(this)),
      placeShown_(new QLabel(this)),
      basis_(new QComboBox(this)),
      zi_(new QComboBox(this)),
      names_(new QComboBox(this)),
      turtle_(new QComboBox(this)),
      sex_(new QComboBox(this)),
      language_(new QComboBox(this)),
      look_(new QComboBox(this)),
      problem_(new QLabel(this)) {
    setWindowTitle(tr("Settings"));
    // The first entry stays selectable without a local place; only its wording changes. Chosen
    // passes localPlace_ to SettingsProblem, which judges the settings on OK.
    placeMode_->addItems({localPlace_ ? tr("The local zone's place") : tr("The local zone's place (not listed)"),
                          tr("A place of the zone list"), tr("Coordinates")});
    QStringList entries;
    for (const ZonePlace& p : places_) entries << EntryText(p);
    auto* completer = new QCompleter(entries, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);  // "madrid" finds Europe/Madrid
    // This limits the height of the popup, not the number of matches; further ones are reached by
    // scrolling.
    completer->setMaxVisibleItems(12);
    zone_->setCompleter(completer);
    zone_->setPlaceholderText(places_.empty() ? tr("the zone list cannot be read")
                                              : tr("a city or zone name, e.g. Madrid"));
    longitude_->setPlaceholderText(tr("degrees, east positive, e.g. -3.70"));
    latitude_->setPlaceholderText(tr("degrees, north positive, e.g. 40.42"));
    placeShown_->setTextFormat(Qt::PlainText);

    basis_->addItems({tr("Clock time (the zone's clock, daylight saving included)"),
                      tr("Mean solar time (UTC + longitude / 15 hours)"),
                      tr("True solar time (the sundial's time)")});
    zi_->addItems({tr("Early: from 23:00 the next day's stem-branch and points"),
                   tr("Late: until midnight the day's own; the hour is the next day's Zi")});
    // The Chinese characters go in through arg, which keeps the translatable source strings in
    // plain ASCII.
    names_->addItems({tr("Pinyin: ST36 Zusanli"), tr("Characters: ST36 %1").arg(QString::fromUtf8("\u8DB3\u4E09\u91CC")),
                      tr("Both: ST36 Zusanli %1").arg(QString::fromUtf8("\u8DB3\u4E09\u91CC"))});
    turtle_->addItems({tr("Kun (KI6 Zhaohai with LU7 Lieque), always"),
                       tr("Kun on yang days, Gen (PC6 Neiguan with SP4 Gongsun) on yin days"),
                       tr("By the patient's sex: Kun for a man, Gen for a woman")});
    sex_->addItems({tr("Not given"), tr("Male"), tr("Female")});
    // Each language in its own script, so that a reader finds theirs whatever is shown.
    language_->addItems({tr("The computer's language"), "English",
                         QString::fromUtf8("\u7B80\u4F53\u4E2D\u6587"),
                         QString::fromUtf8("\u7E41\u9AD4\u4E2D\u6587")});

    look_->addItems({tr("Classic: the program's own colours"),
                     tr("System: the desktop's colours, dark ones included")});

    // The reason can quote what the user typed, so it must be shown literally and not be read as
    // rich text.
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    PaintText(problem_, Colours().alert);
    problem_->hide();

    auto* form = new QFormLayout;
    form->addRow(tr("&Place:"), placeMode_);
    form->addRow(tr("&Zone list:"), zone_);
    form->addRow(tr("&Longitude:"), longitude_);
    form->addRow(tr("L&atitude:"), latitude_);
    form->addRow("", placeShown_);
    form->addRow(tr("Time &basis:"), basis_);
    form->addRow(tr("Zi &convention:"), zi_);
    form->addRow(tr("Point &names:"), names_);
    form->addRow(tr("Palace &five:"), turtle_);
    form->addRow(tr("Patient's &sex:"), sex_);
    form->addRow(tr("&Language:"), language_);
    form->addRow(tr("Loo&k:"), look_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    // The current settings.
    basis_->setCurrentIndex(static_cast<int>(current.basis));
    zi_->setCurrentIndex(static_cast<int>(current.zi));
    // Both the setting and the entry shown for it are remembered, because an empty setting still
    // has to show some entry: the default for the current language. Chosen compares against this
    // pair to tell a real choice from an untouched box.
    keptNames_ = current.names;
    shownNames_ = static_cast<int>(current.names ? *current.names
                                   : DefaultPointNames(ResolvedLanguage(current.language)));
    names_->setCurrentIndex(shownNames_);
    // Entry 0 stands for no value, so enumerator 0 is entry 1. Chosen subtracts the 1 again; the
    // sex box works the same way.
    language_->setCurrentIndex(current.language ? 1 + static_cast<int>(*current.language) : 0);
    look_->setCurrentIndex(static_cast<int>(current.look));
    turtle_->setCurrentIndex(static_cast<int>(current.turtleCenter));
    sex_->setCurrentIndex(current.sex ? 1 + static_cast<int>(*current.sex) : 0);
    if (current.place) {
        // A name match alone is not enough: if the kept coordinates differ from the list's, the
        // place is shown as coordinates, so that opening the dialog and pressing OK does not move
        // it. With no kept place the box stays on entry 0.
        const auto listed = FindZonePlace(places_, current.place->name);
        if (listed && SamePlace(listed->place, *current.place)) {
            placeMode_->setCurrentIndex(1);
            zone_->setText(EntryText(*listed));
        } else {
            placeMode_->setCurrentIndex(2);
            longitude_->setText(Q(NumberText(current.place->longitude)));
            latitude_->setText(Q(NumberText(current.place->latitude)));
        }
    }
    // Connected only after the boxes are filled, so that the handler does not run on half-loaded
    // values; the direct call at the end sets the first state.
    for (QLineEdit* box : {zone_, longitude_, latitude_})
        connect(box, &QLineEdit::textChanged, this, &SettingsDialog::ShowPlaceState);
    connect(placeMode_, &QComboBox::currentIndexChanged, this, &SettingsDialog::ShowPlaceState);
    ShowPlaceState();
}

void SettingsDialog::ShowPlaceState() {
    const int mode = placeMode_->currentIndex();
    zone_->setEnabled(mode == 1);
    longitude_->setEnabled(mode == 2);
    latitude_->setEnabled(mode == 2);
    // ChosenPlace writes through this pointer without a null check, so a string is needed even
    // though the reason is dropped. While the user types, an unusable place only empties the
    // preview.
    std::string problem;
    const auto place = ChosenPlace(&problem);
    if (mode == 0)
        placeShown_->setText(localPlace_ ? PlaceText(*localPlace_)
                                         : tr("The local zone is not in the zone list."));
    else
        placeShown_->setText(place ? PlaceText(*place) : QString());
}

// An empty result has two meanings: with *problem untouched, the local zone is chosen; with
// *problem set, the input was refused. Callers must look at both.
std::optional<Place> SettingsDialog::ChosenPlace(std::string* problem) const {
    switch (placeMode_->currentIndex()) {
        case 1: {
            const QString text = zone_->text().trimmed();
            // Matching goes from strict to loose: the full entry text, then FindZonePlace, then a
            // search.
            for (const ZonePlace& p : places_)
                if (EntryText(p) == text) return p.place;
            if (const auto z = FindZonePlace(places_, text.toStdString())) return z->place;
            const auto found = SearchZonePlaces(places_, text.toStdString());
            // A search counts only with exactly one hit. Two or more are refused with their number
            // instead of silently taking the first.
            if (!text.isEmpty() && found.size() == 1) return found.front().place;
            const QString why =
                text.isEmpty()
                    ? tr("Type a city or zone name and pick a place of the zone list.")
                : found.empty()
                    ? tr("'%1' is not a place of the zone list: type a city or zone name and "
                         "pick one entry.")
                          .arg(text)
                    : tr("'%1' is more than one place of the zone list (%2): type a city or "
                         "zone name and pick one entry.")
                          .arg(text)
                          .arg(found.size());
            *problem = why.toStdString();
            return std::nullopt;
        }
        case 2: {
            const auto lon = Degrees(longitude_->text());
            const auto lat = Degrees(latitude_->text());
            if (!lon || !lat) {
                // When both boxes are bad, only the longitude is reported; the latitude's turn
                // comes at the next OK.
                const QLineEdit* bad = !lon ? longitude_ : latitude_;
                *problem = (!lon ? tr("The longitude '%1' is not a number of degrees.")
                                 : tr("The latitude '%1' is not a number of degrees."))
                               .arg(bad->text())
                               .toStdString();
                return std::nullopt;
            }
            // An Error from PlaceFromCoordinates becomes a refusal shown in the dialog. Its text
            // is set between "The " and a full stop, so it has to read as the middle of a
            // sentence.
            try {
                return PlaceFromCoordinates(*lon, *lat);
            } catch (const Error& e) {
                *problem = std::string("The ") + e.what() + ".";
                return std::nullopt;
            }
        }
        default:
            return std::nullopt;
    }
}

// Settings are returned even when refused, and a refused place is then empty, just like the local
// zone's. Only *problem tells the two apart. A null problem is allowed here.
ViewSettings SettingsDialog::Chosen(std::string* problem) const {
    std::string why;
    ViewSettings s;
    s.place = ChosenPlace(&why);
    s.basis = static_cast<TimeBasis>(basis_->currentIndex());
    s.zi = static_cast<ZiConvention>(zi_->currentIndex());
    // If nothing was kept and entry 1 was shown, leaving entry 1 returns an empty setting, which
    // goes on following the language, even one changed in this same dialog; entry 0 or 2 is stored
    // as an explicit choice. Going away and back to entry 1 counts as untouched.
    s.names = names_->currentIndex() == shownNames_
                  ? keptNames_
                  : std::optional(static_cast<PointNames>(names_->currentIndex()));
    if (language_->currentIndex() > 0)
        s.language = static_cast<orv::Language>(language_->currentIndex() - 1);
    s.look = static_cast<Look>(look_->currentIndex());
    s.turtleCenter = static_cast<TurtleCenter>(turtle_->currentIndex());
    if (sex_->currentIndex() > 0) s.sex = static_cast<PatientSex>(sex_->currentIndex() - 1);
    // The place's own reason comes first; the check of the settings as a whole runs only when the
    // place gave none.
    if (why.empty()) why = SettingsProblem(s, localPlace_);
    if (problem) *problem = why;
    return s;
}

QString SettingsDialog::Problem() const {
    return problem_->text();
}

// The settings returned by Chosen are dropped here, as only the reason matters; they can be read
// again from the controls. An empty reason also clears and hides the one from an earlier refusal.
void SettingsDialog::accept() {
    std::string why;
    Chosen(&why);
    problem_->setText(Q(why));
    problem_->setVisible(!why.empty());
    if (!why.empty()) return;  // the dialog stays open with the reason in sight
    QDialog::accept();
}

}  // namespace orv::app
