/*
 * Measures nesting in one pass over the text, without building a tree. The scan jumps from one '<'
 * to the next, cuts out the tag up to '>', and keeps a stack of the lower-cased names of the
 * elements still open; the result is the greatest size that stack reached. An unterminated
 * comment, tag, style or script ends the scan, and the depth found so far is returned.
 */
#include "printing/html_depth.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/input_text.h"

namespace orv {

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':';
}

template <std::size_t N>
bool OneOf(const std::string& name, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

constexpr std::array<const char*, 14> kVoid = {"area",  "base",   "br",    "col",  "embed",
                                               "hr",    "img",    "input", "link", "meta",
                                               "param", "source", "track", "wbr"};
constexpr std::array<const char*, 6> kSelfEnding = {"p", "li", "td", "th", "tr", "option"};

}  // namespace

std::size_t HtmlNestingDepth(std::string_view html) {
    std::vector<std::string> open;
    std::size_t deepest = 0;
    std::size_t pos = 0;
    while ((pos = html.find('<', pos)) != std::string_view::npos) {
        if (html.substr(pos, 4) == "<!--") {
            const auto end = html.find("-->", pos + 4);
            if (end == std::string_view::npos) break;
            pos = end + 3;
            continue;
        }
        const auto close = html.find('>', pos);
        if (close == std::string_view::npos) break;
        const std::string_view tag = html.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') continue;
        const bool closing = tag[0] == '/';
        std::size_t n = closing ? 1 : 0;
        while (n < tag.size() && IsNameChar(tag[n])) ++n;
        const std::string name = AsciiLower(tag.substr(closing ? 1 : 0, n - (closing ? 1 : 0)));
        if (name.empty()) continue;
        if (closing) {
            // Searched from the innermost outwards, so the nearest match is closed along with
            // whatever is open inside it. With div, b, i open, closing b leaves just div. A
            // closing tag with no match changes nothing.
            const auto it = std::find(open.rbegin(), open.rend(), name);
            if (it != open.rend()) open.erase(std::next(it).base(), open.end());
            continue;
        }
        if (OneOf(name, kVoid) || tag.back() == '/') continue;
        // Looks at the innermost open element only: a p opened inside a b inside a p is pushed as
        // a third level.
        if (OneOf(name, kSelfEnding) && !open.empty() &&
            (open.back() == name ||
             ((name == "td" || name == "th") && (open.back() == "td" || open.back() == "th")))) {
            open.pop_back();
        }
        // With table, tr, td open, a new tr removes both td and tr, so the depth is 2 again rather
        // than 4.
        if (name == "tr" && !open.empty() && (open.back() == "td" || open.back() == "th")) {
            open.pop_back();
            if (!open.empty() && open.back() == "tr") open.pop_back();
        }
        if (name == "style" || name == "script") {
            // Raw text up to the closing tag, which may hold '<'.
            const auto end = AsciiLower(html.substr(pos)).find("</" + name);
            if (end == std::string::npos) break;
            // Leaves pos on the closing tag, which finds nothing to close because style and script
            // are never pushed.
            pos += end;
            continue;
        }
        open.push_back(name);
        deepest = std::max(deepest, open.size());
    }
    return deepest;
}

}  // namespace orv
