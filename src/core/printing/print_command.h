#pragma once
// One print, from the records of the shown view to the report document: the records are
// selected back with the view's selection formula and laid out with the view's template,
// the document is delivered (a PDF written, a page printed), and only then do the records
// replace the last print's in the store. The old design waited 1.2 s here for the report
// engine to see the records; the store is read in the same process, so there is no wait.
//
// Failure contract: passes on the errors of the store, the formula parser, the template
// (all orv::Error naming the file at fault) and whatever deliver throws. On every failure,
// the store still holds the previous print's records.

#include <filesystem>
#include <functional>

#include "printing/print_records.h"
#include "printing/print_store.h"
#include "printing/report_writer.h"

namespace orv {

// templateFolder is the program folder, which holds the two .rpt files. The records are laid
// out as the store would hold them (read back in a transaction that is rolled back, so that
// the renderer, which may run for a minute, holds no lock on the store), and are kept only
// once deliver has returned.
ReportDocument RunPrint(const PrintJob& job, PrintStore& store,
                        const std::filesystem::path& templateFolder,
                        const std::function<void(const ReportDocument&)>& deliver = {});

}  // namespace orv
