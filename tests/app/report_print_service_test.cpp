// File > Print: the shown tab's content through the print store and the templates to the
// preview, and every failure coming back as a message.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <sstream>

#include "common/error.h"
#include "printing/print_store.h"
#include "report_print_service.h"
#include "report/report_renderer.h"
#include "shipped_data.h"
#include "views/month_view.h"
#include "window_style.h"

namespace orv::test {
namespace {

using app::ReportPrintService;

std::string Names(System s) {
    return InfoOf(s).defaultName;
}

app::PrintRequest CalendarRequest() {
    app::PrintRequest r;
    r.viewCode = kViewChineseCalendar;
    r.month = ChineseCalendar(ShippedData(), 2005, 1);
    r.monthText = "January";
    r.yearText = "2005";
    return r;
}

class PrintServiceTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path store = dir.path() / "print.db";
    std::vector<ReportDocument> printed;
    ReportPrintService Service(const std::filesystem::path& folder = ProgramDir()) {
        return ReportPrintService(
            folder, Names,
            [this](const ReportDocument& doc) {
                printed.push_back(doc);
                return std::string();
            },
            store);
    }
};

TEST_F(PrintServiceTest, EachTabPrintsItsOwnReport) {
    app::PrintRequest weekly;
    weekly.viewCode = 3;
    weekly.week = FillWeekTable(ShippedData(), MakeDate(2005, 12, 25),
                                MakeDate(2005, 12, 31), System::Soaring);
    app::PrintRequest current;
    current.viewCode = kViewCurrentPoints;
    current.current = CurrentPoints(ShippedData(),
                                    LocalDateTime{MakeDate(2005, 2, 11), 9, 0, 0});
    current.clockText = "9:00:05 AM";
    app::PrintRequest selector;
    selector.viewCode = kViewPointSelector;
    selector.pointKey = "SI3 Houxi";
    selector.selectorStart = MakeDate(2005, 12, 25);
    selector.selectorItems = {" ", "Soaring: ", "      Sunday      12/25/2005   1:00- 2:59",
                              "      "};

    struct Case {
        app::PrintRequest request;
        std::string title;
        bool landscape;
        std::string text;
        std::size_t records;
    } cases[] = {
        {weekly, "Open Point for Soaring Technique", true, "Gui-Wei", 13},
        {CalendarRequest(), "Chinese Calendar for January, 2005", true, "Wednseday", 7},
        {current, "Current Open Points", false, "Friday 2/11/2005  9:00:05 AM",
         1 + current.current->items.size()},
        {selector, "The Open Time Periods for SI3 Houxi from 12/25/2005 to 12/31/2005", false,
         "      Sunday      12/25/2005   1:00- 2:59", 5},
    };
    auto service = Service();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        printed.clear();
        ASSERT_EQ(service.Print(c.request), "");
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].title, c.title);
        EXPECT_EQ(printed[0].landscape, c.landscape);
        EXPECT_NE(printed[0].html.find(c.text), std::string::npos);
        EXPECT_EQ(PrintStore(store).Select(c.request.viewCode).size(), c.records);
    }
}

// The printed reports are set in the windows' one family.
TEST_F(PrintServiceTest, TheReportsAreSetInTheWindowsFontFamily) {
    app::PrintRequest weekly;
    weekly.viewCode = 0;
    weekly.week = FillWeekTable(ShippedData(), MakeDate(2005, 12, 25), MakeDate(2005, 12, 31),
                                System::HeavenlyStem);
    auto service = Service();
    ASSERT_EQ(service.Print(weekly), "");
    ASSERT_EQ(printed.size(), 1u);
    const std::filesystem::path pdf = dir.path() / "weekly.pdf";
    report::WritePdf(printed[0], QString::fromStdString(pdf.string()));
    std::string fonts;
    ASSERT_EQ(RunCommand("pdffonts '" + pdf.string() + "'", &fonts), 0);
    QString family = app::FontFamily();
    family.remove(' ');  // as a PDF names it: "DejaVuSans-Bold"
    int listed = 0;
    std::istringstream lines(fonts);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2 || line.empty()) continue;  // the heading and its rule
        ++listed;
        EXPECT_NE(line.find(family.toStdString()), std::string::npos) << line;
    }
    EXPECT_GT(listed, 0) << fonts;
}

TEST_F(PrintServiceTest, FailuresComeBackAsMessagesAndKeepTheLastPrint) {
    auto service = Service();
    ASSERT_EQ(service.Print(CalendarRequest()), "");

    app::PrintRequest empty;
    empty.viewCode = 2;  // the weekly tab before its first fill
    EXPECT_EQ(service.Print(empty),
              "The report could not be printed: There is no view to print yet.");

    TempDir bare;  // a program folder without templates
    auto noTemplates = Service(bare.path());
    const std::string why = noTemplates.Print(CalendarRequest());
    EXPECT_NE(why.find((bare.path() / "Weeklypoint.rpt").string()), std::string::npos) << why;
    EXPECT_EQ(PrintStore(store).Select(kViewChineseCalendar).size(), 7u);

    // A printer that fails: its records are not kept either.
    const std::string failed =
        "The report could not be printed: the printer x could not be started";
    ReportPrintService failing(
        ProgramDir(), Names, [&](const ReportDocument&) { return failed; }, store);
    app::PrintRequest weekly;
    weekly.viewCode = 3;
    weekly.week = FillWeekTable(ShippedData(), MakeDate(2005, 12, 25),
                                MakeDate(2005, 12, 31), System::Soaring);
    EXPECT_EQ(failing.Print(weekly), failed);
    EXPECT_EQ(PrintStore(store).Select(kViewChineseCalendar).size(), 7u);
    EXPECT_TRUE(PrintStore(store).Select(3).empty());
}

// The real preview: it opens over the active window, lays the report out without a
// failure, and is closed again as a user would.
TEST_F(PrintServiceTest, PreviewShowsTheReport) {
    ReportPrintService service(
        ProgramDir(), Names, nullptr, store);
    bool shown = false;
    QTimer::singleShot(200, [&shown] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            if (const char* shot = std::getenv("ORVANTA_PREVIEW_SHOT")) preview->grab().save(shot);
            preview->reject();
        }
    });
    EXPECT_EQ(service.Print(CalendarRequest()), "");
    EXPECT_TRUE(shown);
}

// The renderer lays out only what it can lay out safely: no elements nested beyond the
// limit, and images only from regular files named by an absolute path.
TEST(ReportRenderer, RefusesDeepNestingAndImagesThatAreNoRegularFiles) {
    TempDir dir;
    const auto pdf = dir.path() / "report.pdf";
    const auto png = dir.path() / "picture.png";
    std::filesystem::copy_file(ProgramDir() / "orvanta-about.png", png);
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<table><tr><td>";
    const struct {
        std::string html;
        std::string message;  // empty: the PDF is written
    } cases[] = {
        {deep + "x", "the report nests its elements 15000 deep; at most 64 are laid out"},
        {"<p><img src=\"/dev/zero\"></p>", "report image /dev/zero: not a regular file"},
        {"<p><img src=\"picture.png\"></p>", "report image picture.png: not a regular file"},
        {"<p><img src=\"" + png.string() + "\"></p>", ""},
        {"<p><img src=\"file://" + png.string() + "\"></p>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html.substr(0, 60));
        std::filesystem::remove(pdf);
        ReportDocument doc;
        doc.html = c.html;
        try {
            report::WritePdf(doc, QString::fromStdString(pdf.string()));
            EXPECT_EQ(c.message, "");
            EXPECT_TRUE(std::filesystem::exists(pdf));
        } catch (const Error& e) {
            EXPECT_NE(c.message, "");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_FALSE(std::filesystem::exists(pdf));
        }
    }
}

// The print dialog's "Print to File" name comes from the document name: a title that names a
// place ("Europe/Madrid") must not become a path into a folder that does not exist.
TEST(ReportRenderer, DocumentNameCanNameAFile) {
    TempDir dir;
    ReportDocument doc;
    doc.title = "Open Point for Soaring Technique - Time basis: mean solar time at Europe/Madrid";
    doc.html = "<p>x</p>";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir.path() / "r.pdf").string()));
    ASSERT_TRUE(report::PrintReport(doc, printer));
    EXPECT_EQ(printer.docName().toStdString(),
              "Open Point for Soaring Technique - Time basis: mean solar time at Europe-Madrid");
    EXPECT_EQ(report::DocumentName("a\\b\tc\x7f").toStdString(), "a-b-c-");
}

}  // namespace
}  // namespace orv::test
