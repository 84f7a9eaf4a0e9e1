#pragma once
// The desktop program's PrintService: the content of the shown tab becomes print records,
// which replace the last print's in the print store, are selected back and laid out with
// the tab's report template, and go to the print preview. Wiring: construct it with the
// program folder, TechniqueNames and the main window, and hand it to the window as its
// PrintService.

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "app/print_service.h"
#include "printing/print_records.h"
#include "printing/report_writer.h"

class QWidget;

namespace orv::report {

class ReportPrintService : public app::PrintService {
public:
    // Puts a finished report on paper; returns the empty text or what the user must be told.
    using Output = std::function<std::string(const ReportDocument&)>;

    // The store is print.db as PrintStorePath chooses it for programFolder; output defaults
    // to the print preview over parent.
    ReportPrintService(std::filesystem::path programFolder,
                       std::array<std::string, 7> techniqueNames, QWidget* parent,
                       Output output = nullptr);
    // With the store file given (tests).
    ReportPrintService(std::filesystem::path programFolder, std::filesystem::path storeFile,
                       std::array<std::string, 7> techniqueNames, Output output);

    std::string Print(const app::PrintRequest& request) override;

    // The records of the shown tab; throws orv::Error(Input) when the request holds no view.
    static PrintJob JobFor(const app::PrintRequest& request,
                           const std::array<std::string, 7>& techniqueNames);

private:
    std::filesystem::path programFolder_;
    std::filesystem::path storeFile_;
    std::array<std::string, 7> techniqueNames_;
    Output output_;
};

}  // namespace orv::report
