#pragma once
// What the navigation controller needs from the main window. The widgets implement it; the
// controller tests use a fake. Setters never call back into the controller.

#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "views/week_marks.h"
#include "weekly/week_table.h"

namespace orv::app {

// The tabs of the main window, in their order on the tab control.
enum class Tab { Weekly = 0, Current = 1, Selector = 2, Calendar = 3 };

inline const char* TabCaption(Tab tab) {
    switch (tab) {
        case Tab::Weekly:
            return "Weekly Open Points";
        case Tab::Current:
            return "Current Open Points";
        case Tab::Selector:
            return "Open Point Selector";
        case Tab::Calendar:
            return "Chinese Calendar";
    }
    return "";
}

enum class WeekMove { Previous = 0, Current = 1, Next = 2 };
enum class MonthMove { Previous = 0, Today = 1, Next = 2 };

class NavigationView {
  public:
    virtual ~NavigationView() = default;

    virtual void ShowTab(Tab tab) = 0;

    // The start-date box (Text2(0)) with its caption (Label1(1)); they show and hide together.
    virtual void SetBoxText(const std::string& text) = 0;
    virtual void SetStartDateVisible(bool visible) = 0;
    // valid == false marks the box; a non-empty status is shown in the status line.
    virtual void SetBoxValidity(bool valid, const std::string& status) = 0;
    virtual void SetCalendarVisible(bool visible) = 0;  // the pop-up Calendar1
    virtual void SetCalendarDate(Date date) = 0;
    virtual void SetCalendarRange(Date first, Date last) = 0;  // the days it offers
    virtual void SetDaylightLabelVisible(bool visible) = 0;

    // Weekly tab.
    virtual void SetWeekButtonsVisible(bool visible) = 0;        // Command1(0..2)
    virtual void SetSystemCaption(const std::string& text) = 0;  // Text6
    virtual void ShowWeekTable(const WeekTable& table) = 0;
    // The solar term of each day column of the shown table ("" for none), shown under the
    // day's heading; the table's texts stay as they are.
    virtual void ShowDayTerms(const std::vector<std::string>& labels) = 0;
    // Today's column and the running period of the shown table (nothing marked when empty).
    virtual void MarkWeek(const WeekMarks& marks) = 0;

    // Current-points tab.
    virtual void SetClockText(const std::string& text) = 0;  // Text1
    virtual void ShowCurrentPoints(const CurrentPointsView& view) = 0;

    // Selector tab.
    virtual void SetPointChooserVisible(bool visible) = 0;  // DBCombo1
    virtual std::string PointKey() const = 0;
    virtual void ShowSelectorItems(const std::vector<std::string>& items) = 0;
    // The items that show the next opening from now (indices into the shown items).
    virtual void MarkSelectorItems(const std::vector<std::size_t>& items) = 0;

    // Calendar tab: the month and year choosers (DBCombo2, DBCombo3) and the month view.
    // The month chooser by its names; the year chooser by its value (empty: it holds none).
    virtual std::string MonthChooserText() const = 0;
    virtual std::optional<int> ChosenYear() const = 0;
    virtual void SetMonthChooserText(const std::string& text) = 0;
    virtual void SetChosenYear(int year) = 0;
    virtual void ShowMonth(const MonthView& month) = 0;
    // The present day's cell in the shown month (nothing when the month is another).
    virtual void MarkMonthDay(std::optional<MonthGridCell> cell) = 0;
    // Whether the month before and the month after the shown one can be shown.
    virtual void SetMonthStepsEnabled(bool previous, bool next) = 0;

    // A failure the user must read (a message box in the program).
    virtual void ShowError(const std::string& message) = 0;
};

}  // namespace orv::app
