/*
 * Builds the formula text for a view code and reads the code back from such a text. Both
 * directions share one prefix, so what SelectionFormula returns is accepted by
 * ParseSelectionFormula and gives the same number. Parsing checks the form first and leaves the
 * value and its range to from_chars; every refusal goes through Reject, which throws.
 */
#include "printing/selection_formula.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "common/error.h"

namespace orv {

namespace {

constexpr std::string_view kPrefix = "{Printingtable.Tech} =";

// The formula as it can be shown in a message: at most 60 bytes, control bytes and bytes
// outside ASCII written as \xNN, so that arbitrary input cannot garble the message.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMax = 60;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Room for four characters, such as \x0A, and the closing null.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (text.size() > kMax) out += "...";
    return out + "'";
}

[[noreturn]] void Reject(std::string_view formula, const std::string& why) {
    throw InputError("selection formula " + Quoted(formula) + ": " + why +
                     " (expected {Printingtable.Tech} =N, N a whole number)");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string SelectionFormula(int viewCode) {
    return std::string(kPrefix) + std::to_string(viewCode);
}

int ParseSelectionFormula(std::string_view formula) {
    if (formula.substr(0, kPrefix.size()) != kPrefix)
        Reject(formula, "does not begin with '{Printingtable.Tech} ='");
    const std::string_view number = formula.substr(kPrefix.size());
    const std::string_view digits = number.substr(number.starts_with('-') ? 1 : 0);
    if (digits.empty()) Reject(formula, "no number after '='");
    for (char c : digits) {
        if (!IsDigit(c)) Reject(formula, "the view code is not a whole number");
    }
    if (digits.size() > 1 && digits.front() == '0') Reject(formula, "leading zero");
    // "-0" passes the leading-zero test, as its digits are a single "0", so it needs a test of its
    // own.
    if (number == "-0") Reject(formula, "negative zero");
    int value = 0;
    // Given number and not digits, because from_chars reads the minus itself. With a 32-bit int,
    // 2147483648 is refused here.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) {
        Reject(formula, "the view code is out of range");
    }
    return value;
}

}  // namespace orv
