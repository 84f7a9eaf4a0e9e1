#pragma once
// Text typed by the user, shown back in a message: quoted, control characters escaped (a
// terminal or a log must not act on them) and long texts cut, so that a message stays one
// readable line whatever was typed.

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::size_t kEchoedInputLimit = 80;  // characters shown before the cut

// Whether text can be shown as it stands: no control character, neither C0 (below 0x20,
// DEL) nor C1 (U+0080..U+009F, which a terminal may take for ESC sequences).
inline bool IsPrintableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return false;
        }
    }
    return true;
}

// The text with control characters as \n, \r, \t, \xHH or (C1) \u00HH; beyond kEchoedInputLimit
// characters (a UTF-8 sequence counts as one) cut and ended with "…".
inline std::string EscapedInput(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && shown == kEchoedInputLimit) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        if (!continuation) ++shown;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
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
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";  // a C1 control (U+0080..U+009F), which terminals also obey
            out += kHex[next >> 4];
            out += kHex[next & 0xF];
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// EscapedInput between single quotes.
inline std::string QuotedInput(std::string_view text) {
    return "'" + EscapedInput(text) + "'";
}

// Whether EscapedInput changes the text (a control character, or too long to show whole).
inline bool NeedsEscaping(std::string_view text) {
    std::size_t shown = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && !IsPrintableText(text)) return true;
        if ((c & 0xC0) != 0x80 && ++shown > kEchoedInputLimit) return true;
    }
    return false;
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
