/*
 * Carries a print request from the shown view to the output in one pass. Print has JobFor choose
 * the records, opens the print store, lets RunPrint make the document from both, and passes that
 * to the output callback. The constructors decide where the store lies and which callback is used.
 */
#include "report/report_print_service.h"

#include <exception>

#include "common/error.h"
#include "common/program_folder.h"
#include "printing/print_command.h"
#include "printing/print_store.h"
#include "report/report_print_dialog.h"

namespace orv::report {

ReportPrintService::ReportPrintService(std::filesystem::path programFolder,
                                       std::array<std::string, 7> techniqueNames,
                                       QWidget* parent, Output output)
    : programFolder_(std::move(programFolder)),
      techniqueNames_(std::move(techniqueNames)),
      output_(std::move(output)) {
    if (!output_) {
        // The lambda keeps the bare parent pointer, so the widget must still exist whenever Print
        // runs.
        output_ = [parent](const ReportDocument& doc) { return PreviewAndPrint(doc, parent); };
    }
}

ReportPrintService::ReportPrintService(std::filesystem::path programFolder,
                                       std::filesystem::path storeFile,
                                       std::array<std::string, 7> techniqueNames, Output output)
    : programFolder_(std::move(programFolder)),
      storeFile_(std::move(storeFile)),
      techniqueNames_(std::move(techniqueNames)),
      output_(std::move(output)) {}

// Each view that depends on optional data is tested before that data is read, so a missing one
// ends in the exception.
PrintJob ReportPrintService::JobFor(const app::PrintRequest& r,
                                    const std::array<std::string, 7>& techniqueNames) {
    const auto nothing = [] { return InputError("There is no view to print yet."); };
    switch (r.viewCode) {
        case kViewChineseCalendar:
            if (!r.month) throw nothing();
            return CalendarPrint(r.month->cells, r.monthText, r.yearText);
        case kViewCurrentPoints:
            if (!r.current) throw nothing();
            return CurrentPointsPrint(*r.current, r.clockText);
        case kViewPointSelector:
            // The range includes both ends: six days added to the first make seven, for example
            // the 1st to the 7th.
            return SelectorPrint(r.pointKey, r.selectorStart,
                                 r.selectorStart + std::chrono::days{6}, r.selectorItems);
        default:
            // The remaining codes, 0 to 4, are weekly views and index the technique names
            // directly, so the range is checked before the cast.
            if (!r.week || r.viewCode < 0 || r.viewCode > 4) throw nothing();
            return WeeklyPrint(*r.week, techniqueNames[static_cast<std::size_t>(r.viewCode)]);
    }
}

std::string ReportPrintService::Print(const app::PrintRequest& request) {
    try {
        const PrintJob job = JobFor(request, techniqueNames_);
        const std::filesystem::path store =
            storeFile_.empty()
                ? PrintStorePath(SystemPrintStoreFolders(programFolder_, ExecutableFolder()))
                : storeFile_;
        PrintStore records(store);
        // The callback's answer is passed on unchanged, and an empty text means success.
        return output_(RunPrint(job, records, programFolder_));
    } catch (const std::exception& e) {
        return std::string("The report could not be prepared: ") + e.what();
    }
}

}  // namespace orv::report
