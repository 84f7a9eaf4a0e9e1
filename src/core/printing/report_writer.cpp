/*
 * Turns a template text into a tree of nodes and writes that tree out as HTML for a list of
 * records. Parser goes through the text once, recursing at each section, and the finished
 * ReportTemplate owns the tree. Writer walks the tree with a current record and a current cell
 * position: a details section moves the record, a cells section moves the position. Syntax errors
 * surface during parsing, which lets the writing step take the tree as well formed.
 */
#include "printing/report_writer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/error.h"

namespace orv {

// Defined here and not in the header, which therefore holds the tree through a pointer. A section
// keeps its content in children, so nesting in the template becomes nesting of nodes.
struct ReportTemplate::Node {
    enum class Kind { Text, Field, CellField, Details, Cells };
    Kind kind = Kind::Text;
    std::string text;            // Text
    int field = 0;               // Field: 0..7 Cell0..Cell7, 8 Title, 9 Tech, 10 Notes
    std::vector<Node> children;  // Details, Cells
};

namespace {

using Node = ReportTemplate::Node;
using Kind = Node::Kind;

// The special fields are numbered on from the cells, so that a number from 0 to 7 can index cells
// directly in FieldText.
constexpr int kTitleField = 8;

Node TextNode(std::string_view text) {
    return {Kind::Text, std::string(text), 0, {}};
}
constexpr int kTechField = 9;
constexpr int kNotesField = 10;

class Parser {
  public:
    // text is kept as a view and must outlive Parse; the nodes copy what they need, so the
    // resulting template does not depend on it.
    Parser(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    ReportTemplate Parse() {
        std::vector<Node> top;
        std::size_t pos = 0;
        // Kind::Text stands for the top level, where a closing tag is an error. landscape_ is read
        // after this call because {{@landscape}} may stand anywhere in the text.
        ParseInto(top, pos, Kind::Text);
        return ReportTemplate(name_, std::move(top), landscape_);
    }

  private:
    std::string_view text_;
    std::string name_;
    bool landscape_ = false;
    bool inCells_ = false;
    bool inDetails_ = false;

    [[noreturn]] void Fail(std::size_t at, const std::string& why) const {
        const auto line =
            1 + std::count(text_.begin(), text_.begin() + static_cast<long>(at), '\n');
        throw DataError("report template " + name_ + ", line " + std::to_string(line) + ": " + why);
    }

    // Reads nodes until the end of the text (section == Text) or the closing tag of the
    // section being read.
    void ParseInto(std::vector<Node>& out, std::size_t& pos, Kind section) {
        // Kept so that an unclosed section is reported where it began and not at the end of the
        // text.
        const std::size_t sectionStart = pos;
        while (pos < text_.size()) {
            const std::size_t open = text_.find("{{", pos);
            if (open == std::string_view::npos) break;
            if (open > pos) out.push_back(TextNode(text_.substr(pos, open - pos)));
            const std::size_t close = text_.find("}}", open + 2);
            if (close == std::string_view::npos) Fail(open, "'{{' without '}}'");
            // Tags are compared exactly, without trimming, so {{ Title }} with blanks ends as an
            // unknown placeholder.
            const std::string_view tag = text_.substr(open + 2, close - open - 2);
            // pos is shared by reference with the nested calls, so the outer level goes on right
            // behind the closing tag that a section consumed.
            pos = close + 2;
            if (tag.starts_with('!')) continue;
            if (tag == "/details" || tag == "/cells") {
                const Kind closing = tag == "/details" ? Kind::Details : Kind::Cells;
                // Catches crossed sections too: in {{#details}}{{#cells}}{{/details}} the section
                // being read is cells, so the tag fails.
                if (closing != section)
                    Fail(open, "{{" + std::string(tag) + "}} closes no open section");
                return;
            }
            if (tag == "#details" || tag == "#cells") {
                out.push_back(
                    ParseSection(tag == "#details" ? Kind::Details : Kind::Cells, open, pos));
                continue;
            }
            if (tag == "@landscape") {
                landscape_ = true;
                continue;
            }
            out.push_back(ParseField(tag, open));
        }
        if (text_.size() > pos) out.push_back(TextNode(text_.substr(pos)));
        pos = text_.size();
        if (section != Kind::Text) {
            Fail(sectionStart, std::string("section {{#") +
                                   (section == Kind::Details ? "details" : "cells") +
                                   "}} is not closed");
        }
    }

    Node ParseSection(Kind kind, std::size_t at, std::size_t& pos) {
        // The flag stays set while the children are read, so indirect nesting is caught as well:
        // details inside cells inside details fails, while cells inside details is allowed.
        bool& inside = kind == Kind::Details ? inDetails_ : inCells_;
        if (inside) Fail(at, "a section may not hold another section of its kind");
        inside = true;
        Node section{kind, {}, 0, {}};
        ParseInto(section.children, pos, kind);
        inside = false;
        return section;
    }

    Node ParseField(std::string_view tag, std::size_t at) const {
        if (tag == "Title") return {Kind::Field, {}, kTitleField, {}};
        if (tag == "Tech") return {Kind::Field, {}, kTechField, {}};
        if (tag == "Notes") return {Kind::Field, {}, kNotesField, {}};
        if (tag == "Cell") {
            if (!inCells_) Fail(at, "{{Cell}} outside a {{#cells}} section");
            return {Kind::CellField, {}, 0, {}};
        }
        if (tag.size() == 5 && tag.starts_with("Cell") && tag[4] >= '0' && tag[4] <= '7') {
            return {Kind::Field, {}, tag[4] - '0', {}};
        }
        Fail(at, "unknown placeholder {{" + std::string(tag.substr(0, 40)) + "}}");
    }
};

class Writer {
  public:
    // Finds the highest position that has a value in any record, the header included. Each record
    // is scanned from 7 down to the best so far: after one that ends at 2, the next is looked at
    // from 7 to 3. With no value anywhere lastCell_ stays -1 and cells sections write nothing.
    explicit Writer(const std::vector<PrintRecord>& records) : records_(records) {
        for (const PrintRecord& r : records) {
            for (int c = 7; c > lastCell_; --c) {
                if (r.cells[c]) lastCell_ = c;
            }
        }
    }

    // rec is null when there are no records: fields then come out empty, while literal text is
    // still written. Each section hands on the value it does not change, so {{Cell}} in details
    // inside cells reads the same position of each record.
    void Write(const std::vector<Node>& nodes, const PrintRecord* rec, int cell,
               std::string& out) const {
        for (const Node& n : nodes) {
            switch (n.kind) {
                case Kind::Text:
                    out += n.text;
                    break;
                case Kind::Field:
                    out += FieldText(rec, n.field);
                    break;
                case Kind::CellField:
                    out += GridCellText(rec, cell);
                    break;
                case Kind::Details:
                    for (std::size_t i = 1; i < records_.size(); ++i) {
                        Write(n.children, &records_[i], cell, out);
                    }
                    break;
                case Kind::Cells:
                    for (int c = 0; c <= lastCell_; ++c) Write(n.children, rec, c, out);
                    break;
            }
        }
    }

  private:
    const std::vector<PrintRecord>& records_;
    int lastCell_ = -1;

    static std::string FieldText(const PrintRecord* rec, int field) {
        if (!rec) return "";
        if (field == kTechField) return std::to_string(rec->Tech);
        // What is neither Title nor Notes is a cell number, which ParseField keeps within 0 to 7.
        const auto& v = field == kTitleField   ? rec->Title
                        : field == kNotesField ? rec->Notes
                                               : rec->cells[field];
        return v ? HtmlText(*v) : "";
    }

    static std::string GridCellText(const PrintRecord* rec, int cell) {
        if (!rec || !rec->cells[cell]) return "";
        return HtmlText(*rec->cells[cell], LineBreaks::BetweenItems);
    }
};

}  // namespace

ReportTemplate::ReportTemplate(std::string name, std::vector<Node> nodes, bool landscape)
    : name_(std::move(name)),
      nodes_(std::make_unique<std::vector<Node>>(std::move(nodes))),
      landscape_(landscape) {}
// A moved-from template has a null nodes_, so nodes() must not be called on it. This and the
// destructor are defined here because unique_ptr needs the complete Node to delete the tree.
ReportTemplate::ReportTemplate(ReportTemplate&&) noexcept = default;
ReportTemplate::~ReportTemplate() = default;

ReportTemplate ParseReportTemplate(std::string_view text, const std::string& name) {
    return Parser(text, name).Parse();
}

ReportTemplate LoadReportTemplate(const std::filesystem::path& file) {
    // A FIFO or a device would block the read or never end; only a file is a template.
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    // A failed status query sets ec and is left for the open below to report.
    if (!ec && type != std::filesystem::file_type::regular)
        throw DataError("report template " + file.string() + ": not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("report template " + file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataError("report template " + file.string() + ": read failed");
    return ParseReportTemplate(text.str(), file.string());
}

ReportDocument WriteReport(const ReportTemplate& layout, const std::vector<PrintRecord>& records) {
    ReportDocument doc;
    doc.landscape = layout.landscape();
    const PrintRecord* header = records.empty() ? nullptr : &records.front();
    // The title is handed over unescaped, as it is no part of the HTML.
    if (header && header->Title) doc.title = *header->Title;
    Writer(records).Write(layout.nodes(), header, 0, doc.html);
    return doc;
}

std::string HtmlText(std::string_view text, LineBreaks breaks) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\r':
                // Skips the second half of "\r\n", which would otherwise give two breaks.
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out += "<br/>";
                break;
            case '\n':
                out += "<br/>";
                break;
            case '\t':
                out += c;
                break;
            // In "SP1 Yinbai, SP2 Taibai" the blank after the comma stays plain and the other two
            // become non-breaking.
            case ' ':
                // "SP1 Yinbai" is one item: split over two lines it reads as two.
                if (breaks == LineBreaks::BetweenItems && i > 0 && text[i - 1] != ',' &&
                    text[i - 1] != ';' && text[i - 1] != ':')
                    out += "&#160;";
                else
                    out += c;
                break;
            default:
                // Between two characters of a name in characters ("阳陵泉") a line may break
                // too; a word joiner (U+2060) keeps them together. The lead byte of a
                // three- or four-byte UTF-8 sequence starts such a character.
                if (breaks == LineBreaks::BetweenItems &&
                    static_cast<unsigned char>(c) >= 0xE0 && i > 0 &&
                    static_cast<unsigned char>(text[i - 1]) >= 0x80)
                    out += "&#8288;";
                // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole. Without
                // the cast they would be negative where char is signed, and be dropped as control
                // characters.
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
        }
    }
    return out;
}

}  // namespace orv
