#pragma once
// The hook of File > Print: the main window hands the content of the shown tab to a
// PrintService. Printing itself (print records and report templates) plugs in here.

#include <optional>
#include <string>
#include <vector>

#include "printing/print_notes.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "weekly/week_table.h"

namespace orv::app {

// What the shown tab displays, as the user sees it.
struct PrintRequest {
    // The view code as the print records store it: 0..4 the weekly table of that system,
    // 6 current open points, -1 open point selector, 5 Chinese calendar.
    int viewCode = 0;
    std::optional<WeekTable> week;             // weekly tab
    std::vector<std::string> dayTerms;         // its days' solar terms, as under the headings
    std::optional<CurrentPointsView> current;  // current-points tab
    std::string clockText;                     // Text1 as shown
    std::vector<std::string> selectorItems;    // selector tab
    std::string pointKey;
    Date selectorStart{};
    int selectorDays = 7;
    std::optional<MonthView> month;  // calendar tab
    std::string monthText, yearText;
    // What the report names beyond the view's texts: the settings off their default.
    PrintNotes notes;
};

class PrintService {
  public:
    virtual ~PrintService() = default;
    // Prints the request; returns the empty text on success, otherwise what the user must be
    // told.
    virtual std::string Print(const PrintRequest& request) = 0;
};

// Until the report output is wired in: tells the user that printing is not available.
class UnavailablePrintService : public PrintService {
  public:
    std::string Print(const PrintRequest&) override {
        return "Printing is not available in this version of Orvanta yet.";
    }
};

}  // namespace orv::app
