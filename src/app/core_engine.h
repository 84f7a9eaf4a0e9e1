#pragma once
// The view routines of the core over the reference data loaded for one main window.

#include <filesystem>
#include <memory>

#include "calendar/solar_terms.h"
#include "refdata/reference_tables.h"
#include "view_engine.h"

namespace orv::app {

class CoreEngine : public ViewEngine {
  public:
    // Loads the reference database; throws orv::Error naming the file and the defect.
    explicit CoreEngine(const std::filesystem::path& databaseFile);

    FillOutcome FillWithRecovery(Date startDate, Date endDate, System system) override;
    CurrentPointsResult CurrentPoints(const LocalDateTime& now) override;
    SelectorResult SelectorLines(Date startDate, const std::string& key) override;
    SelectorResult SelectorLinesOver(Date startDate, int days, const std::string& key) override;
    MonthView ChineseCalendar(int year, int month) override;
    std::string WeekCalendar(const WeekTable& week) override;
    std::string PointCalendar(Date startDate, int days, const std::string& key) override;
    std::vector<std::string> DayTerms(Date first, Date last) override;
    DateSpan StartDates() const override;
    MonthSpan CalendarMonths() const override;
    std::vector<SystemChoice> SystemChoices() const override;
    std::string ViewName(View v) const override;
    std::array<std::string, 13> MonthNames() const override;
    void SetViewOptions(const ViewOptions& options) override { options_ = options; }
    std::shared_ptr<const UtcOffsetSource> ViewZone() const override { return options_.basis.zone; }
    const ReferenceData* Reference() const override { return &data_; }
    const ViewOptions& Options() const { return options_; }

    const ReferenceData& Data() const { return data_; }
    ChooserLists Lists() const;

  private:
    ReferenceData data_;
    SolarTermTable terms_;
    ViewOptions options_;
    std::shared_ptr<const UtcOffsetSource> systemZone_;

    // The views' zone, the system's when Settings names none.
    const UtcOffsetSource& Zone();
};

}  // namespace orv::app
