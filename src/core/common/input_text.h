#pragma once
// Text typed by the user, shown back in a message: quoted, control characters escaped (a
// terminal or a log must not act on them) and long texts cut, so that a message stays one
// readable line whatever was typed.

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::size_t kEchoedInputLimit = 80;  // characters shown before the cut

// The text between single quotes: control characters as \n, \r, \t or \xHH; beyond
// kEchoedInputLimit characters (a UTF-8 sequence counts as one) cut and ended with "…".
inline std::string QuotedInput(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    std::size_t shown = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && shown == kEchoedInputLimit) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        if (!continuation) ++shown;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out + "'";
}

// The text with A-Z made a-z and every other byte kept, for matching what the user typed
// against names and keywords without regard to case (the same in every locale).
inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace orv
