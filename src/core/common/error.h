#pragma once
// The one exception type of the core. Every failure says what is wrong and where
// (the table, the row, the value, the date); the GUI and the CLI turn it into a message.

#include <stdexcept>
#include <string>

namespace orv {

class Error : public std::runtime_error {
public:
    enum class Kind {
        Data,   // the reference database is missing or malformed
        Input,  // a text from outside (a date box, a command-line value) is not what it must be
        Range,  // a date or value lies outside what the reference tables cover
    };
    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

inline Error DataError(const std::string& m) { return Error(Error::Kind::Data, m); }
inline Error InputError(const std::string& m) { return Error(Error::Kind::Input, m); }
inline Error RangeError(const std::string& m) { return Error(Error::Kind::Range, m); }

}  // namespace orv
