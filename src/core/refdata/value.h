#pragma once
// A cell of a reference table as the database delivered it: empty, a number or a text.

#include <string>
#include <variant>

namespace orv {

class Value {
public:
    Value() = default;
    Value(double number) : v_(number) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsNumber() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }

    // Empty reads as "", a number as its plain decimal form (3, -1, 2.5).
    std::string AsText() const;
    // The text itself without a copy, or nullptr when the cell holds no text.
    const std::string* IfText() const { return std::get_if<std::string>(&v_); }
    // Empty reads as 0; a text reads as the number it spells, or 0 when it spells none.
    double AsNumber() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, double, std::string> v_;
};

}  // namespace orv
