// How deeply a report's HTML nests, and that a template which is no regular file is refused
// before it is read.

#include "printing/html_depth.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error.h"
#include "printing/report_writer.h"
#include "test_support.h"

namespace orv {
namespace {

// The depth is the largest number of elements open at the same time, not the number of tags.
// Elements without content, such as br and img, add nothing. In the first table case table, tr and
// td make 3, and the second td ends the first, so the depth stays 3.
TEST(HtmlNestingDepth, CountsOpenElementsTheWayHtmlClosesThem) {
    const struct {
        std::string html;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"plain text", 0},
        {"<html><body><p>a</p><p>b</p></body></html>", 3},
        {"<p>a<br>b<br/>c<img src='x'><hr></p>", 1},
        {"<table><tr><td>a<td>b<tr><td>c</table>", 3},  // td and tr end the open one
        {"<ul><li>a<li>b<li>c</ul>", 2},
        {"<div><b>unclosed</div><div>", 2},  // a closing tag closes what it encloses
        {"<!-- <div><div><div> --><!DOCTYPE html><div>", 1},
        {"<style>a < b { }</style><div>", 1},
        {"<DIV><Div></div></DIV>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlNestingDepth(c.html), c.depth);
    }
    // None of these tags is closed, so the count must rise by one with each of them and may not
    // stop at some ceiling.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<div>";
    EXPECT_EQ(HtmlNestingDepth(deep), 10000u);
}

TEST(HtmlNestingDepth, ShippedTemplatesStayWellBelowTheLimit) {
    for (const char* name : {"Weeklypoint.rpt", "currentpoint.rpt"}) {
        SCOPED_TRACE(name);
        const std::string text = test::ReadFile(test::SourceDir() / "resources" / name);
        // An empty text has depth 0 and would pass the limit check without testing anything.
        ASSERT_FALSE(text.empty());
        EXPECT_LT(HtmlNestingDepth(text), kMaxHtmlNesting / 4);
    }
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a loader
// that read before checking the file type would hang here instead of failing.
TEST(LoadReportTemplate, AFifoOrADeviceIsRefusedWithoutReadingIt) {
    test::TempDir dir;
    const auto fifo = dir.path() / "Weeklypoint.rpt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(file);
        try {
            LoadReportTemplate(file);
            // Records the failure without leaving the test, so the second file is still tried.
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "report template " + file.string() + ": not a regular file");
        }
    }
}

}  // namespace
}  // namespace orv
