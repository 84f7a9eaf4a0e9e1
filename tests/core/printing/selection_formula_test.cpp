// The selection formula: exactly "{Printingtable.Tech} =N", nothing else.

#include "printing/selection_formula.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace orv {
namespace {

// Checks that writing a code as a formula and parsing it back gives the same number, and that near
// misses raise an input error quoting the text. The parser must accept exactly what the writer
// produces.
TEST(SelectionFormula, ViewCodesRoundTrip) {
    for (int code : {0, 4, 5, 6, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ParseSelectionFormula(SelectionFormula(code)), code);
    }
    EXPECT_EQ(SelectionFormula(-1), "{Printingtable.Tech} =-1");
    EXPECT_EQ(ParseSelectionFormula("{Printingtable.Tech} =2147483647"), 2147483647);
}

TEST(SelectionFormula, AnyOtherTextIsRejectedWithTheFormulaQuoted) {
    // Each entry differs from the accepted form in a small way: spacing, case, sign, leading zero,
    // trailing text or range. 2147483648 is one above the largest 32-bit int, which the test above
    // accepts. The last entry has the explicit length 24 so that the NUL after the 23 visible
    // characters belongs to the text.
    const std::string bad[] = {
        "",
        "{Printingtable.Tech} =",
        "{Printingtable.Tech} = 6",
        "{Printingtable.Tech}=6",
        "{Printingtable.Tech} =+6",
        "{Printingtable.Tech} =6 ",
        " {Printingtable.Tech} =6",
        "{Printingtable.Tech} =06",
        "{Printingtable.Tech} =-0",
        "{Printingtable.Tech} =--1",
        "{Printingtable.Tech} =6.0",
        "{Printingtable.Tech} =6 OR 1=1",
        "{Printingtable.Tech} =6; DROP TABLE Printingtable",
        "{printingtable.tech} =6",
        "{Printingtable.Title} =6",
        "{Printingtable.Tech} >6",
        "{Printingtable.Tech} =2147483648",
        "{Printingtable.Tech} =-99999999999999999999",
        std::string("{Printingtable.Tech} =6\0", 24),
    };
    for (const auto& f : bad) {
        SCOPED_TRACE(f);
        try {
            ParseSelectionFormula(f);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Input);
            EXPECT_NE(std::string(e.what()).find("selection formula '"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("expected {Printingtable.Tech} =N"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace orv
