#pragma once
// The view routines of the core over the reference data loaded for one main window.

#include <filesystem>
#include <memory>

#include "refdata/reference_tables.h"
#include "view_engine.h"

namespace orv::app {

class CoreEngine : public ViewEngine {
  public:
    // Loads the reference database; throws orv::Error naming the file and the defect.
    CoreEngine(const std::filesystem::path& databaseFile, ZoneRulesSource& zone);

    void TimeReading(Date boxDate, DaylightValues& values) override;
    WeekTable FillingForm(const DaylightValues& daylight, Date startDate, Date endDate,
                          int techniqueIndex) override;
    CurrentPointsResult CurrentPoints(const LocalDateTime& now) override;
    SelectorResult FindingPoints(const DaylightValues& daylight, Date startDate,
                                 const std::string& key) override;
    SelectorResult FindingPointsOver(Date startDate, int days, const std::string& key) override;
    MonthView ChineseCalendar(int year, int month) override;
    std::string WeekCalendar(const WeekTable& week) override;
    std::string PointCalendar(Date startDate, int days, const std::string& key) override;
    DateSpan StartDates() const override;
    std::array<std::string, 7> TechniqueNames() const override;
    std::array<std::string, 13> MonthNames() const override;
    void SetViewOptions(const ViewOptions& options) override { options_ = options; }
    const ReferenceData* Reference() const override { return &data_; }
    const ViewOptions& Options() const { return options_; }

    const ReferenceData& Data() const { return data_; }
    ChooserLists Lists() const;

  private:
    ReferenceData data_;
    ZoneRulesSource& zone_;
    ViewOptions options_;
};

}  // namespace orv::app
