#pragma once
// File > Print in the desktop program: the platform's print dialog with a preview of the
// report, printing to a printer or to a PDF file.

#include <string>

#include "printing/report_writer.h"

class QWidget;

namespace orv::app {

// Shows the preview of doc; the user prints from it through the print dialog (a printer or
// a PDF file). Returns the empty text when nothing failed (also when the user closed the
// preview without printing), otherwise what the user must be told.
std::string PreviewAndPrint(const ReportDocument& doc, QWidget* parent);

}  // namespace orv::app
