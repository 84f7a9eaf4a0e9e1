/*
 * Turns the content of the shown tab into print records and sends the laid-out report to an
 * output. Print is the way in: JobFor picks the records by view code, RunPrint works on them with
 * the store and the program folder, and its callback passes the finished document to output_. The
 * constructor fills in a names source and an output where the caller gave none. Failures travel as
 * exceptions inside and leave Print as text.
 */
#include "report_print_service.h"

#include <QApplication>
#include <exception>

#include "app_language.h"
#include "common/error.h"
#include "common/program_folder.h"
#include "printing/print_command.h"
#include "printing/print_store.h"
#include "refdata/reference_tables.h"
#include "report_print_dialog.h"

namespace orv::app {

ReportPrintService::ReportPrintService(std::filesystem::path programFolder, NamesSource names,
                                       Output output, std::filesystem::path storeFile)
    : programFolder_(std::move(programFolder)),
      names_(std::move(names)),
      output_(std::move(output)),
      storeFile_(std::move(storeFile)) {
    if (!names_) {
        // The tables are loaded on the first call and kept in loadedNames_. If loading throws,
        // loadedNames_ stays empty and the next weekly print tries again.
        names_ = [this](System s) {
            if (!loadedNames_)
                loadedNames_ = LoadReferenceData(programFolder_ / "chronoac.db").tables;
            return SystemName(*loadedNames_, InfoOf(s));
        };
    }
    if (!output_) {
        // The active window is looked up at print time, because at construction there may be none
        // yet.
        output_ = [](const ReportDocument& doc) {
            return PreviewAndPrint(doc, QApplication::activeWindow());
        };
    }
}

PrintJob ReportPrintService::JobFor(const PrintRequest& r, const NamesSource& names) {
    const auto nothing = [] { return InputError("There is no view to print yet."); };
    switch (r.viewCode) {
        case kViewChineseCalendar:
            if (!r.month) throw nothing();
            return CalendarPrint(r.month->cells, r.monthText, r.yearText, r.month->terms,
                                 CurrentInterfaceLanguage());
        case kViewCurrentPoints:
            if (!r.current) throw nothing();
            return CurrentPointsPrint(WithNotes(*r.current, r.notes),
                                      r.clockText + r.notes.clockSuffix, CurrentInterfaceLanguage());
        case kViewPointSelector:
            // The last day is inclusive, hence the minus one: 7 days from 1 June end on 7 June,
            // not 8 June.
            return SelectorPrint(r.pointKey, r.selectorStart,
                                 r.selectorStart + std::chrono::days{r.selectorDays - 1},
                                 WithNotes(r.selectorItems, r.notes), CurrentInterfaceLanguage());
        default:
            // Codes without a case of their own count as weekly. The week must belong to the
            // system the code names, otherwise its records would be filed under another system.
            if (!r.week || r.week->TechniqueIndex != r.viewCode) throw nothing();
            const System system = SystemOfStoredNumber(r.viewCode);  // a registered one
            PrintJob job = WeeklyPrint(*r.week, names(system), r.dayTerms);
            AddTitleSuffix(job, r.notes.titleSuffix);
            return job;
    }
}

std::string ReportPrintService::Print(const PrintRequest& request) {
    try {
        // The job is built before the store is opened, so a request without a view fails without
        // touching the records.
        const PrintJob job = JobFor(request, names_);
        const std::filesystem::path store =
            storeFile_.empty()
                ? PrintStorePath(SystemPrintStoreFolders(programFolder_, ExecutableFolder()))
                : storeFile_;
        PrintStore records(store);
        // The records are kept only when the report went out; a failed print keeps the last.
        std::string problem;
        // A local type that carries nothing: it marks a failure the output has already described
        // in problem, and so stays apart from the std::exception failures caught below.
        struct NotPrinted {};
        try {
            RunPrint(job, records, programFolder_, [&](const ReportDocument& doc) {
                problem = output_(doc);
                // RunPrint learns of the failure only through an exception; a normal return would
                // count as a finished print.
                if (!problem.empty()) throw NotPrinted{};
            });
        } catch (const NotPrinted&) {
        }
        // Returned as the output worded it, without the prefix that is added to exceptions below.
        return problem;
    } catch (const std::exception& e) {
        return std::string("The report could not be printed: ") + e.what();
    }
}

}  // namespace orv::app
