#pragma once
// The desktop's engine: the application layer (ViewService) over the reference data and the
// solar terms loaded for one main window.

#include <filesystem>
#include <memory>

#include "calendar/solar_terms.h"
#include "refdata/reference_tables.h"
#include "service/view_service.h"
#include "planner_presenter.h"
#include "view_engine.h"

namespace orv::app {

class CoreEngine : public ViewEngine, public PlanEngine {
  public:
    // Loads the reference database; throws orv::Error naming the file and the defect.
    explicit CoreEngine(const std::filesystem::path& databaseFile);
    CoreEngine(const CoreEngine&) = delete;  // the service points into this engine's data
    CoreEngine& operator=(const CoreEngine&) = delete;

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
    void SetViewOptions(const ViewOptions& options) override { service_.SetOptions(options); }
    std::shared_ptr<const UtcOffsetSource> ViewZone() const override {
        return service_.Options().basis.zone;
    }
    const ReferenceData* Reference() const override { return &data_; }
    const ViewOptions& Options() const { return service_.Options(); }

    // The planner's operations (planner_presenter.h).
    PointPlan Plan(const PlanRequest& request) override { return service_.Plan(request); }
    std::string PlanCalendar(const PointPlan& plan, Date stampDay,
                             std::optional<int> alarmMinutes) override {
        return service_.PlanCalendar(plan, stampDay, alarmMinutes);
    }
    std::vector<std::string> PlanPointLabels() const override;
    std::optional<std::string> PlanPointNamed(const std::string& text) const override;
    std::string PlanPointShown(const std::string& fullName) const override;

    const ReferenceData& Data() const { return data_; }
    ChooserLists Lists() const;

  private:
    ReferenceData data_;
    SolarTermTable terms_;
    ViewService service_;  // over data_ and terms_, declared after them
};

}  // namespace orv::app
