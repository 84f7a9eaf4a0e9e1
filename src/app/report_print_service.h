#pragma once
// The desktop program's PrintService: the content of the shown tab becomes print records,
// which replace the last print's in the print store, are selected back and laid out with
// the tab's report template, and go to the print preview, from which the user prints to a
// printer or a PDF file.
//
// Wiring: in place of UnavailablePrintService, `ReportPrintService print(folder);` with
// folder the program folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "print_service.h"
#include "printing/print_records.h"
#include "printing/report_writer.h"
#include "refdata/reference_tables.h"
#include "weekly/system.h"

namespace orv::app {

class ReportPrintService : public PrintService {
  public:
    // The name of a registered system ("Heavenly Stem Adopting").
    using NamesSource = std::function<std::string(System)>;
    // Puts a finished report on paper; returns the empty text or what the user must be told.
    using Output = std::function<std::string(const ReportDocument&)>;

    // programFolder holds chronoac.db and the report templates. By default the names are
    // read from chronoac.db on the first weekly print, the report goes to the print preview
    // over the active window, and the store is print.db where PrintStorePath puts it.
    explicit ReportPrintService(std::filesystem::path programFolder, NamesSource names = nullptr,
                                Output output = nullptr, std::filesystem::path storeFile = {});

    // Never throws: a failure comes back as the message for the user.
    std::string Print(const PrintRequest& request) override;

    // The records of the shown tab; throws orv::Error(Input) when the request holds no view.
    static PrintJob JobFor(const PrintRequest& request, const NamesSource& names);

  private:
    std::filesystem::path programFolder_;
    NamesSource names_;
    Output output_;
    std::filesystem::path storeFile_;
    std::optional<ReferenceTables> loadedNames_;
};

}  // namespace orv::app
