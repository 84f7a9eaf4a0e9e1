#pragma once
// The Planner tab's state and rules without widgets: the chosen points, span, systems, hours,
// weekdays and the patient's sex of one plan; the agenda it gives (day headings, groups of
// openings that overlap, the points that open together under one system), the next opening
// from now, its calendar file and its printed page.

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "plan_watch.h"
#include "service/view_service.h"
#include "view_engine.h"

namespace orv::app {

// What the planner asks of the core; CoreEngine gives it, tests a fake.
class PlanEngine {
  public:
    virtual ~PlanEngine() = default;
    virtual PointPlan Plan(const PlanRequest& request) = 0;
    virtual std::string PlanCalendar(const PointPlan& plan, Date stampDay,
                                     std::optional<int> alarmMinutes) = 0;
    // The listed points with what they answer to, for the chooser: "LU7 Lieque 列缺 Broken
    // Sequence".
    virtual std::vector<std::string> PlanPointLabels() const = 0;
    // The full name of the point a text names (full name, code, pinyin, characters or English,
    // any case), or of the label above; nullopt for none.
    virtual std::optional<std::string> PlanPointNamed(const std::string& text) const = 0;
    virtual std::vector<SystemChoice> SystemChoices() const = 0;
    // A point's full name as the views write it under the names setting and the language
    // ("LU7 列缺" in Chinese); the full name itself by default.
    virtual std::string PlanPointShown(const std::string& fullName) const { return fullName; }
};

// One row of the agenda.
struct AgendaRow {
    enum class Kind { Day, Group, Line } kind = Kind::Line;
    std::size_t group = 0;  // the group a Group or Line row belongs to
    QString time;           // "13:00-15:00"; the day's heading for a Day row
    QString points;         // "LU7 Lieque and PC6 Neiguan"
    QString system;         // "Mysterious Turtle"; empty for a Group row
    QString roles;          // "first, second"
    std::size_t pointCount = 1;  // how many points the row names
};

class PlannerPresenter {
  public:
    explicit PlannerPresenter(PlanEngine& engine) : engine_(engine) {}

    PlanEngine& Engine() const { return engine_; }
    PlanRequest& Request() { return request_; }
    const PlanRequest& Request() const { return request_; }
    // Adds the point a typed text names (full name, code, pinyin, characters or English, in
    // any case); false when it names none or one already chosen.
    bool AddPoint(const QString& text);
    void RemovePoint(std::size_t index);

    // Computes the plan of the request (throws orv::Error from the core).
    void Run();
    const PointPlan& Shown() const { return plan_; }
    std::vector<AgendaRow> Rows() const;
    // The group open at now, else the next to open.
    std::optional<std::size_t> NextGroup(std::chrono::sys_seconds now) const;
    // The openings the watch gives notice of.
    std::vector<WatchedOpening> Watched() const;

    // "LU7 Lieque PC6 Neiguan 2004-06-06.ics" and its text; nullopt with nothing shown.
    std::optional<std::pair<QString, std::string>> Calendar(std::optional<int> alarmMinutes) const;
    // The agenda as a page to print (HTML).
    QString PrintedHtml() const;

  private:
    QString SystemText(System s) const;
    QString PointsText(const std::vector<std::size_t>& points) const;

    PlanEngine& engine_;
    PlanRequest request_;
    PointPlan plan_;
    Date shownStart_{};
};

}  // namespace orv::app
