#include "printing/print_command.h"

#include "printing/selection_formula.h"

namespace orv {

ReportDocument RunPrint(const PrintJob& job, PrintStore& store,
                        const std::filesystem::path& templateFolder,
                        const std::function<void(const ReportDocument&)>& deliver) {
    // The template is read first, so that a missing template fails before anything is done.
    const ReportTemplate layout = LoadReportTemplate(templateFolder / job.reportTemplate);
    const int tech = ParseSelectionFormula(SelectionFormula(job.viewCode));
    ReportDocument doc = WriteReport(layout, store.TrySelect(job.records, tech));
    if (deliver) deliver(doc);
    store.Replace(job.records);
    return doc;
}

}  // namespace orv
