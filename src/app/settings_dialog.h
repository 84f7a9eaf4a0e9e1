#pragma once
// File > Settings: the place (the local zone's, an entry of the zone list found by city or
// zone name, or typed coordinates), the time basis, the Zi convention, how points are
// named, the Mysterious Turtle's palace five, the patient's sex, the language and the look. OK is refused, with the
// reason in the dialog, while the choices cannot be used (by-sex without the sex, a place
// that is not in the list, coordinates out of range).

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "calendar/place.h"
#include "view_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace orv::app {

class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    // places: the zone list (may be empty when it cannot be read); localPlace: the local
    // zone's place, if it is listed.
    SettingsDialog(const ViewSettings& current, std::vector<ZonePlace> places,
                   std::optional<Place> localPlace, QWidget* parent = nullptr);

    // The settings the dialog holds; on a choice that cannot be used, *problem says why.
    ViewSettings Chosen(std::string* problem) const;
    QString Problem() const;  // as the dialog shows it after a refused OK

    // The controls, for tests and for the keyboard's order.
    QComboBox* PlaceMode() const { return placeMode_; }  // 0 local zone, 1 list, 2 coordinates
    QLineEdit* ZoneBox() const { return zone_; }
    QLineEdit* LongitudeBox() const { return longitude_; }
    QLineEdit* LatitudeBox() const { return latitude_; }
    QComboBox* Basis() const { return basis_; }      // TimeBasis order
    QComboBox* Zi() const { return zi_; }            // ZiConvention order
    QComboBox* Names() const { return names_; }      // PointNames order
    QComboBox* Turtle() const { return turtle_; }    // TurtleCenter order
    QComboBox* Sex() const { return sex_; }          // not given, male, female
    QComboBox* LanguageChooser() const { return language_; }  // the locale's, English, 简体, 繁體
    QComboBox* LookChooser() const { return look_; }  // Look order: Classic, System

    // The text of an entry of the zone list as the place box shows it:
    // "Europe/Madrid (Madrid, ES)".
    static QString EntryText(const ZonePlace& entry);

  public slots:
    void accept() override;

  private:
    std::optional<Place> ChosenPlace(std::string* problem) const;
    void ShowPlaceState();

    std::vector<ZonePlace> places_;
    std::optional<Place> localPlace_;
    QComboBox* placeMode_;
    QLineEdit* zone_;
    QLineEdit* longitude_;
    QLineEdit* latitude_;
    QLabel* placeShown_;
    QComboBox* basis_;
    QComboBox* zi_;
    QComboBox* names_;
    QComboBox* turtle_;
    QComboBox* sex_;
    QComboBox* language_;
    QComboBox* look_;
    // The kept names setting and the entry shown for it: left as shown, the setting stays
    // as it was (none follows the language).
    std::optional<PointNames> keptNames_;
    int shownNames_ = 0;
    QLabel* problem_;
};

}  // namespace orv::app
