// The report writer: templates with placeholders and sections, records in, HTML out.

#include "printing/report_writer.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "printing/print_command.h"
#include "test_support.h"

namespace orv {
namespace {

// Builds small templates and records by hand and compares the resulting HTML, then runs whole
// print jobs against a store in a temporary folder. WriteReport takes the first record as the
// heading, which fills title, header cells and notes, and the later ones as details. RunPrint adds
// the template lookup, an optional delivery callback and the store. After a run, Select with a
// job's code shows whether its records were kept, replaced or left alone.
PrintRecord Row(std::initializer_list<const char*> cells, const char* title = nullptr,
                int tech = 0) {
    PrintRecord r;
    int i = 0;
    for (const char* c : cells) r.cells[i++] = c;
    // A null title means none was given, so Title keeps the value a new PrintRecord has.
    if (title) r.Title = title;
    r.Tech = tech;
    return r;
}

TEST(ReportWriter, HeaderFieldsDetailsAndOnlyTheWrittenColumns) {
    // The comment tag and the landscape tag leave no text behind; the second shows up as a flag on
    // the template and the document. The first cells section stands outside details and so repeats
    // over the heading record, the second over each detail record.
    const ReportTemplate t = ParseReportTemplate(
        "{{! a grid }}{{@landscape}}<h1>{{Title}}</h1>[{{Tech}}]"
        "<tr>{{#cells}}<th>{{Cell}}</th>{{/cells}}</tr>"
        "{{#details}}<tr>{{#cells}}<td>{{Cell}}</td>{{/cells}}</tr>{{/details}}",
        "grid.rpt");
    // Earthly Branch rows: positions 0..4 written, 5..7 empty, so five columns.
    const ReportDocument doc = WriteReport(
        t,
        {Row({"", "Meridian", "Tonify", "Sedate", "Even or Missed"}, "Open Point for <X> & Y", 1),
         Row({" 23:00-  0:59\r     Zi", "GB", "GB-43", "GB-38", "GB-40"}, "ignored", 1)});
    EXPECT_TRUE(doc.landscape);
    // The document title stays raw text, while the same title inside the HTML has its angle
    // brackets and ampersand escaped.
    EXPECT_EQ(doc.title, "Open Point for <X> & Y");
    // Position 0 of the heading is empty but still prints as an empty th, because later positions
    // are written. A carriage return becomes a br tag. In the detail's first cell the single
    // leading space stays plain, while the runs of two and five spaces turn into non-breaking
    // ones, which HTML does not collapse. The detail's own title, "ignored", appears nowhere.
    EXPECT_EQ(
        doc.html,
        "<h1>Open Point for &lt;X&gt; &amp; Y</h1>[1]"
        "<tr><th></th><th>Meridian</th><th>Tonify</th><th>Sedate</th>"
        "<th>Even&#160;or&#160;Missed</th></tr>"
        "<tr><td> 23:00-&#160;&#160;0:59<br/>&#160;&#160;&#160;&#160;&#160;"
        "Zi</td><td>GB</td><td>GB-43</td><td>GB-38</td><td>GB-40</td></tr>");
}

// A grid cell wraps between its points, never inside "CODE Name" nor between the characters
// of a name (a word joiner holds them); the notes print under the title, line by line.
TEST(ReportWriter, GridCellsWrapOnlyBetweenPointsAndNotesKeepTheirLines) {
    const ReportTemplate t = ParseReportTemplate(
        "<h1>{{Title}}</h1><p>{{Notes}}</p>{{#details}}{{#cells}}[{{Cell}}]{{/cells}}{{/details}}",
        "grid.rpt");
    PrintRecord heading;
    heading.cells[0] = "Day";
    heading.Title = "Open Point for X";
    // Notes keep their ordinary spaces, so a long line can wrap anywhere; the carriage return
    // becomes a br tag.
    heading.Notes = "Solar term 12/7/2005: Major Snow (Daxue) at 10:33 UTC+08:00\rSecond";
    PrintRecord row;
    // Spaces after a comma, semicolon or colon stay breakable and the others become non-breaking,
    // so "SP1 Yinbai" holds together and a line can end before "LR3".
    row.cells[0] = "SP1 Yinbai \u9690\u767d, LR3 Taichong; Same Clan: PC3 Quze";
    EXPECT_EQ(WriteReport(t, {heading, row}).html,
              "<h1>Open Point for X</h1>"
              "<p>Solar term 12/7/2005: Major Snow (Daxue) at 10:33 UTC+08:00<br/>Second</p>"
              "[SP1&#160;Yinbai&#160;\u9690&#8288;\u767d, LR3&#160;Taichong; Same&#160;Clan: "
              "PC3&#160;Quze]");
}

TEST(ReportWriter, ListHeaderAndLinesWithNoRecordsOrOnlyTheHeader) {
    const ReportTemplate t = ParseReportTemplate(
        "<h1>{{Title}}</h1><p>{{Cell1}}|{{Cell3}}</p>{{#details}}<pre>{{Cell0}}</pre>{{/details}}",
        "list.rpt");
    EXPECT_FALSE(t.landscape());
    // With no records the text outside details still prints, with each placeholder empty, and the
    // details section yields nothing.
    EXPECT_EQ(WriteReport(t, {}).html, "<h1></h1><p>|</p>");
    PrintRecord header = Row({}, "Current Open Points", 6);
    // Cell1 and Cell3 read the heading's cells by position. Position 3 is never written, so
    // nothing follows the bar.
    header.cells[1] = "Gregorian Calendar: \"x\" 'y'";
    EXPECT_EQ(WriteReport(t, {header}).html,
              "<h1>Current Open Points</h1><p>Gregorian Calendar: &quot;x&quot; &#39;y&#39;|</p>");
    // A record holding one space still gives its own pre line, and the pair "\r\n" counts as one
    // break, not two.
    EXPECT_EQ(WriteReport(t, {header, Row({" "}), Row({"      SI-3\r\nBL-62"})}).html,
              "<h1>Current Open Points</h1><p>Gregorian Calendar: &quot;x&quot; &#39;y&#39;|</p>"
              "<pre> </pre><pre>      SI-3<br/>BL-62</pre>");
}

TEST(ReportWriter, MalformedTemplateNamesFileAndLine) {
    struct Case {
        std::string text, message;
    } cases[] = {
        {"a\n{{Cell8}}", "line 2: unknown placeholder {{Cell8}}"},
        {"{{title}}", "unknown placeholder {{title}}"},
        {"\n\n{{Title", "line 3: '{{' without '}}'"},
        {"{{#details}}x", "section {{#details}} is not closed"},
        {"{{/cells}}", "{{/cells}} closes no open section"},
        {"{{#cells}}{{/details}}{{/cells}}", "{{/details}} closes no open section"},
        {"{{#details}}{{#details}}{{/details}}{{/details}}", "another section of its kind"},
        {"{{Cell}}", "{{Cell}} outside a {{#cells}} section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseReportTemplate(c.text, "bad.rpt");
            // ADD_FAILURE records the miss and goes on, so the remaining cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            EXPECT_NE(std::string(e.what()).find("report template bad.rpt"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ReportWriter, ControlCharactersAreDroppedNotPassedToTheDocument) {
    // The length 7 is given because a constructor taking the bare literal would stop at the NUL
    // after "a". The literal is split after \x07 because the following "c" would otherwise be read
    // as another hex digit. NUL and bell vanish; the tab stays.
    EXPECT_EQ(HtmlText(std::string("a\0b\x07"
                                   "c\td",
                                   7)),
              "abc\td");
}

// The shipped templates, end to end through the store: the report shows the job's records
// and nothing of an earlier print.
TEST(RunPrint, ShippedTemplatesLayOutTheJobsRecords) {
    test::TempDir dir;
    PrintStore store(dir.path() / "print.db");
    const auto resources = test::SourceDir() / "resources";

    PrintJob list{
        6, kListReport, {Row({}, "Current Open Points", 6), Row({"Soaring: "}, nullptr, 6)}};
    list.records[0].cells[1] = "Gregorian Calendar: Friday 2/11/2005  9:00:00 AM";
    const ReportDocument first = RunPrint(list, store, resources);
    EXPECT_FALSE(first.landscape);
    EXPECT_NE(first.html.find("Gregorian Calendar: Friday 2/11/2005  9:00:00 AM"),
              std::string::npos);
    EXPECT_NE(first.html.find("Soaring: "), std::string::npos);

    PrintJob grid{4,
                  kGridReport,
                  {Row({"Day\rDate", "Sunday"}, "Open Point for Son Generating Technique", 4),
                   Row({"23:00-23:23", "SI-3"}, "Open Point for Son Generating Technique", 4)}};
    // The same store serves both jobs, so anything left over from the list print could show up
    // here.
    const ReportDocument second = RunPrint(grid, store, resources);
    EXPECT_TRUE(second.landscape);
    EXPECT_EQ(second.title, "Open Point for Son Generating Technique");
    EXPECT_NE(second.html.find("<thead><tr><th>Day<br/>Date</th><th>Sunday</th></tr></thead>"),
              std::string::npos)
        << second.html;
    EXPECT_NE(second.html.find("<td>SI-3</td>"), std::string::npos);
    EXPECT_EQ(second.html.find("Soaring"), std::string::npos);
    // Code 6 belongs to the first job. Its records are gone although the second job has code 4, so
    // a print replaces the whole content of the store, not just the rows of its own code.
    EXPECT_TRUE(store.Select(6).empty());
}

TEST(RunPrint, MissingTemplateFailsBeforeTheStoreIsTouched) {
    test::TempDir dir;
    PrintStore store(dir.path() / "print.db");
    const PrintJob kept{6, kListReport, {Row({"kept"}, "t", 6)}};
    store.Replace(kept.records);
    const PrintJob next{3, kGridReport, {Row({"new"}, "t", 3)}};
    try {
        // The temporary folder holds no templates, so the run stops at Weeklypoint.rpt, and the
        // message must give its full path.
        RunPrint(next, store, dir.path());
        FAIL() << "printed without a template";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "Weeklypoint.rpt").string()),
                  std::string::npos);
    }
    EXPECT_EQ(store.Select(6), kept.records);
}

// The records are kept only once the document is delivered: a renderer or printer that fails
// leaves the previous print in the store, and the delivered document already shows the new
// records.
TEST(RunPrint, TheStoreKeepsThePreviousPrintUntilTheDocumentIsDelivered) {
    test::TempDir dir;
    PrintStore store(dir.path() / "print.db");
    const auto resources = test::SourceDir() / "resources";
    const PrintJob kept{6, kListReport, {Row({"kept"}, "t", 6)}};
    store.Replace(kept.records);
    const PrintJob next{3, kGridReport, {Row({"new"}, "t", 3)}};
    try {
        // The callback runs between layout and storing, the one moment when the new document and
        // the old records can both be seen.
        RunPrint(next, store, resources, [&](const ReportDocument& doc) {
            EXPECT_NE(doc.html.find("new"), std::string::npos);
            EXPECT_EQ(store.Select(6), kept.records);  // not yet replaced
            // An exception from the callback passes out of RunPrint with its text unchanged, which
            // the exact comparison below relies on.
            throw DataError("the renderer failed");
        });
        FAIL() << "a failed delivery passed";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "the renderer failed");
    }
    EXPECT_EQ(store.Select(6), kept.records);
    EXPECT_TRUE(store.Select(3).empty());

    // A callback that returns normally counts as delivery, so this time the records of code 3 take
    // the place of those of code 6.
    RunPrint(next, store, resources, [](const ReportDocument&) {});
    EXPECT_TRUE(store.Select(6).empty());
    EXPECT_EQ(store.Select(3), next.records);
}

}  // namespace
}  // namespace orv
