#include "printing/print_command.h"

#include "printing/selection_formula.h"

namespace orv {

ReportDocument RunPrint(const PrintJob& job, PrintStore& store,
                        const std::filesystem::path& templateFolder) {
    // The template is read first, so that a missing template does not replace the last
    // print's records with records nobody can print.
    const ReportTemplate layout = LoadReportTemplate(templateFolder / job.reportTemplate);
    const int tech = ParseSelectionFormula(SelectionFormula(job.viewCode));
    return WriteReport(layout, store.ReplaceAndSelect(job.records, tech));
}

}  // namespace orv
