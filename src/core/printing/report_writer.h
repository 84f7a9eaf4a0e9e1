#pragma once
// The report writer: a report template (an HTML layout with placeholders, described in
// resources/REPORTS.md) and the selected print records make an HTML document, which the
// front ends put on paper or into a PDF file.
//
// Template syntax, in short:
//   {{Cell0}} .. {{Cell7}}, {{Title}}, {{Tech}}   a field of the current record
//   {{#details}} ... {{/details}}                 repeated for every record after the first
//   {{#cells}} ... {{/cells}}                     repeated for positions 0..K, K the last
//                                                 position any selected record writes;
//                                                 {{Cell}} inside is that position's text
//   {{@landscape}}                                the report is laid out across the page
//   {{! text }}                                   a comment, left out of the output
// Outside {{#details}} the current record is the first one (the header record).
//
// Every field is HTML-escaped, and its line breaks ("\r", "\n" or "\r\n") become <br/>.
//
// Failure contract: ParseReportTemplate throws Error(Data) naming the template and the line
// of an unknown placeholder, an unclosed "{{", or a section that is not closed or closed
// twice. WriteReport does not throw.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_records.h"

namespace orv {

class ReportTemplate {
  public:
    struct Node;
    ReportTemplate(std::string name, std::vector<Node> nodes, bool landscape);
    ReportTemplate(ReportTemplate&&) noexcept;
    ~ReportTemplate();

    const std::string& name() const { return name_; }
    bool landscape() const { return landscape_; }
    const std::vector<Node>& nodes() const { return *nodes_; }

  private:
    std::string name_;
    std::unique_ptr<std::vector<Node>> nodes_;
    bool landscape_;
};

// name is used in messages only (the file name of the template).
ReportTemplate ParseReportTemplate(std::string_view text, const std::string& name);
// Reads and parses a template file; throws Error(Data) when it cannot be read.
ReportTemplate LoadReportTemplate(const std::filesystem::path& file);

struct ReportDocument {
    std::string html;
    std::string title;  // the header record's Title, for the print job and the PDF
    bool landscape = false;
};

ReportDocument WriteReport(const ReportTemplate& layout, const std::vector<PrintRecord>& records);

// Where a text may wrap inside a line: at any blank, or (a grid cell's points) only after
// ",", ";" or ":", so that "CODE Name" is never split over two lines.
enum class LineBreaks { AnyBlank, BetweenItems };

// A text as HTML: & < > " ' escaped, line breaks as <br/>, other control characters
// dropped; under BetweenItems a blank not after ",", ";" or ":" is a non-breaking space.
std::string HtmlText(std::string_view text, LineBreaks breaks = LineBreaks::AnyBlank);

}  // namespace orv
