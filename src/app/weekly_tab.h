#pragma once
// The tab "Weekly Open Points": the week buttons, the name of the chosen system and the
// weekly grid.

#include <QWidget>
#include <array>

#include "window_style.h"
#include "text_grid.h"
#include "views/week_marks.h"
#include "weekly/week_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::app {

class WeeklyTab : public QWidget {
    Q_OBJECT
  public:
    WeeklyTab(const Twips& twips, QWidget* parent = nullptr);

    void SetWeekButtonsVisible(bool visible);
    void SetSystemCaption(const QString& text);
    void ShowTable(const WeekTable& table);
    // The line under the system's name that names the settings off their default; hidden
    // when empty.
    void SetNote(const QString& text);
    QString Note() const;
    void Mark(const WeekMarks& marks);
    // The solar term of each day column, under its heading.
    void ShowDayTerms(const std::vector<std::string>& labels);

    TextGrid* Grid() const { return grid_; }
    QString SystemCaption() const;
    bool WeekButtonsVisible() const;

  signals:
    void weekButton(int index);  // 0 previous, 1 current, 2 next

  private:
    Twips twips_;
    std::array<QPushButton*, 3> buttons_{};
    QLineEdit* caption_ = nullptr;  // Text6
    QLabel* note_ = nullptr;
    TextGrid* grid_ = nullptr;      // MSFlexGrid1
};

}  // namespace orv::app
