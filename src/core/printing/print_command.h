#pragma once
// One print, from the records of the shown view to the report document: the records
// replace the last print's in the store, are selected back with the view's selection
// formula and laid out with the view's template. The old design waited 1.2 s here for the
// report engine to see the records; the store commits before reading, so there is no wait.
//
// Failure contract: passes on the errors of the store, the formula parser and the template
// (all orv::Error naming the file at fault). When the store fails, it still holds the
// previous print's records.

#include <filesystem>

#include "printing/print_records.h"
#include "printing/print_store.h"
#include "printing/report_writer.h"

namespace orv {

// templateFolder is the program folder, which holds the two .rpt files.
ReportDocument RunPrint(const PrintJob& job, PrintStore& store,
                        const std::filesystem::path& templateFolder);

}  // namespace orv
