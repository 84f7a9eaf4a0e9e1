#pragma once
// The tab "Chinese Calendar": the year summary, the month and year choosers and the month
// grid.

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chooser.h"
#include "window_style.h"
#include "text_grid.h"
#include "views/month_view.h"

class QLabel;
class QPushButton;

namespace orv::app {

class CalendarTab : public QWidget {
    Q_OBJECT
  public:
    CalendarTab(const Twips& twips, const std::vector<std::string>& months,
                const std::vector<int>& years, QWidget* parent = nullptr);

    std::string MonthText() const;
    std::optional<int> Year() const;  // empty: the year chooser holds none
    void SetMonthText(const QString& text);
    void SetYear(int year);
    void Show(const MonthView& month);
    // Marks the present day's cell of the shown month; nothing when it is not shown.
    void MarkToday(std::optional<MonthGridCell> cell);
    void SetStepsEnabled(bool previous, bool next);

    TextGrid* Grid() const { return grid_; }
    Chooser* MonthChooser() const { return month_; }
    Chooser* YearChooser() const { return year_; }
    QString SummaryText() const;
    QPushButton* StepButton(int index) const { return buttons_[index]; }

  signals:
    void monthChosen();  // in the month or the year chooser
    void monthStep(int index);  // 0 previous, 1 today, 2 next month

  private:
    Twips twips_;
    QLabel* summary_;  // Text4
    Chooser* month_;   // DBCombo2
    Chooser* year_;    // DBCombo3
    TextGrid* grid_;   // MSFlexGrid2
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace orv::app
