/*
 * Converts a reference-table cell to text or to a number whatever kind it holds, so a caller need
 * not test the kind first.
 */
#include "refdata/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv {

std::string Value::AsText() const {
    if (IsText()) return std::get<std::string>(v_);
    if (IsEmpty()) return "";
    double x = std::get<double>(v_);
    // The finite test and the bound keep the cast in range; 1e15 itself falls through and prints
    // as "1e+15".
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
        return std::to_string(static_cast<long long>(x));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

double Value::AsNumber() const {
    if (IsNumber()) return std::get<double>(v_);
    if (IsEmpty()) return 0;
    const std::string& s = std::get<std::string>(v_);
    char* end = nullptr;
    double x = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12a" gives 12.
    return end == s.c_str() ? 0 : x;
}

}  // namespace orv
