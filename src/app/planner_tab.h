#pragma once
// The Planner tab: several points chosen by code, pinyin, characters or English, the span,
// the systems, the practice's hours and weekdays and the patient's sex of one plan; its
// agenda in time order with day headings and the next opening marked; export to a calendar
// file with or without reminders, printing, and the watch that gives notices while the
// program runs.

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "clock.h"
#include "plan_watch.h"
#include "planner_presenter.h"
#include "user_settings.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTimeEdit;
class QTimer;
class QTreeWidget;

namespace orv::app {

class PlannerTab : public QWidget {
    Q_OBJECT
  public:
    // The engine, clock and settings must outlive the tab. notifier: null for the desktop's.
    PlannerTab(PlanEngine& engine, const Clock& clock, UserSettings* settings,
               std::unique_ptr<Notifier> notifier = nullptr, QWidget* parent = nullptr);
    ~PlannerTab() override;

    PlannerPresenter& Presenter() { return presenter_; }
    PlanWatch& Watch() { return watch_; }
    QTreeWidget* Agenda() const { return agenda_; }
    // Types a point into the chooser and adds it, as the Add button does.
    bool AddPointText(const QString& text);
    void SetSpanDays(int days);
    void SetStart(Date start);
    // Reads the controls into the request, computes the plan and shows it.
    void Show();
    // Prints the agenda to a PDF file (what Print... sends to a printer).
    void PrintTo(const QString& pdfFile);

  private:
    void BuildControls(QWidget* panel);
    void ReadControls();
    void ShowAgenda();
    void MarkNext();
    void KeepSettings();
    void ExportCalendar();
    void Print();
    std::chrono::sys_seconds NowInstant() const;

    PlannerPresenter presenter_;
    const Clock& clock_;
    UserSettings* settings_;
    std::unique_ptr<Notifier> notifier_;
    PlanWatch watch_;
    QLineEdit* pointText_ = nullptr;
    QListWidget* chosen_ = nullptr;
    QDateEdit* start_ = nullptr;
    QComboBox* span_ = nullptr;
    QComboBox* sex_ = nullptr;
    std::vector<std::pair<System, QCheckBox*>> systems_;
    QCheckBox* hoursOn_ = nullptr;
    QTimeEdit* fromHour_ = nullptr;
    QTimeEdit* toHour_ = nullptr;
    std::array<QCheckBox*, 7> weekdays_{};
    QTreeWidget* agenda_ = nullptr;
    QLabel* message_ = nullptr;
    QCheckBox* reminders_ = nullptr;
    QSpinBox* alarmMinutes_ = nullptr;
    QCheckBox* watchOn_ = nullptr;
    QSpinBox* leadMinutes_ = nullptr;
    QTimer* timer_ = nullptr;
    std::optional<std::size_t> marked_;
};

}  // namespace orv::app
