#pragma once
// Small readers of the cell texts the views take apart: lines split at "\r" alone, blanks
// trimmed as the grid texts use them (spaces only).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

inline std::string_view FirstLine(std::string_view s) {
    return s.substr(0, s.find('\r'));
}

inline std::vector<std::string> SplitLines(std::string_view s) {
    std::vector<std::string> lines;
    for (;;) {
        const auto br = s.find('\r');
        lines.emplace_back(s.substr(0, br));
        if (br == std::string_view::npos) return lines;
        s.remove_prefix(br + 1);
    }
}

// Index just after the n-th line break of s, or s.size() when s has fewer breaks.
inline std::size_t LineStart(std::string_view s, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        const auto br = s.find('\r', pos);
        if (br == std::string_view::npos) return s.size();
        pos = br + 1;
    }
    return pos;
}

// One to four decimal digits and nothing else.
inline std::optional<int> ReadDigits(std::string_view s) {
    if (s.empty() || s.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace orv
