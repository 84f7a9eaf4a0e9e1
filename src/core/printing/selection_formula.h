#pragma once
// The record selection formula the report writer takes: "{Printingtable.Tech} =N", the view
// code N in decimal right after "=", no blank, possibly negative ("=-1" for the selector).
// Only the number is used, and it reaches SQL as a bound parameter: no formula text is ever
// part of a query.

#include <string>
#include <string_view>

namespace orv {

// "{Printingtable.Tech} =6".
std::string SelectionFormula(int viewCode);

// The view code of a formula of exactly the form above: N is "0" or an optional "-"
// followed by digits without a leading zero, within the range of int. Any other text
// (blanks, "+", other fields or operators, trailing text) throws Error(Input) quoting the
// formula. Never crashes, whatever the bytes.
int ParseSelectionFormula(std::string_view formula);

}  // namespace orv
