#pragma once
// Puts a report document (the HTML of the report writer) on A4 pages: on a printer or into
// a PDF file. Multi-line cells keep their lines, a grid is as wide as the page (landscape
// when the template asks for it) and a table that runs over several pages repeats its
// heading row on each.
//
// Failure contract: WritePdf throws orv::Error(Data) naming the file when it cannot be
// written; PrintReport reports a printer that could not be started by returning false.

#include <QString>
#include <memory>
#include <string>

#include "printing/report_writer.h"

class QPrinter;
class QTextDocument;

namespace orv::report {

// The report as a text document, fonts set, not yet laid out for a page.
std::unique_ptr<QTextDocument> MakeTextDocument(const ReportDocument& doc);

// The report's title as a document name that can also name a file: "/", "\\" and control
// characters become "-" ("... at Europe-Madrid").
QString DocumentName(const std::string& title);

// Sets A4, the orientation and the margins of the report on the printer, then the document
// name (DocumentName), then prints.
bool PrintReport(const ReportDocument& doc, QPrinter& printer);

// Writes the report into a PDF file (A4).
void WritePdf(const ReportDocument& doc, const QString& file);

}  // namespace orv::report
