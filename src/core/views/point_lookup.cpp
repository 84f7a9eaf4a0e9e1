/*
 * Resolves typed text to a point's full name, or to the names closest to it. ListedPoint compares
 * the lower-cased text with the names each listed point answers to and accepts it only when a
 * single entry matches; otherwise it throws, and when nothing matches the message carries up to
 * three suggestions from NearestPoints. ReferencedPoint works on the reference records instead of
 * the list and reports failure as nullopt.
 */
#include "views/point_lookup.h"

#include <algorithm>
#include <numeric>

#include "common/error.h"
#include "common/input_text.h"

namespace orv {

namespace {

// The names a point answers to, lower case: the full name, and the code and the pinyin
// when the name has both.
std::vector<std::string> Names(const std::string& point) {
    std::vector<std::string> names{AsciiLower(point)};
    // "LI4 Hegu" gives "li4 hegu", "li4" and "hegu". Only the first blank splits, and a blank at
    // either end adds no part, so no empty name is produced.
    const auto blank = point.find(' ');
    if (blank != std::string::npos && blank > 0 && blank + 1 < point.size()) {
        names.push_back(AsciiLower(point.substr(0, blank)));
        names.push_back(AsciiLower(point.substr(blank + 1)));
    }
    return names;
}

// Levenshtein distance kept in one row: before pass i, row[j] is the cost of turning the first i-1
// characters of a into the first j of b. "li5" to "li4" costs 1.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

std::vector<std::string> NearestPoints(const std::vector<std::string>& points,
                                       std::string_view text, std::size_t count) {
    // Typed text is cut before measuring: nothing near a point name is that long.
    const std::string key = AsciiLower(text.substr(0, 64));
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::size_t best = std::string::npos;
        for (const auto& name : Names(points[i])) best = std::min(best, EditDistance(key, name));
        ranked.emplace_back(best, i);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        out.push_back(points[ranked[i].second]);
    return out;
}

std::string ListedPoint(const std::vector<std::string>& points, std::string_view text) {
    const std::string key = AsciiLower(text);
    std::vector<std::string> found;
    for (const auto& point : points) {
        const auto names = Names(point);
        // An entry is added once however many of its names match, but two equal entries in the
        // list count as ambiguous.
        if (std::find(names.begin(), names.end(), key) != names.end()) found.push_back(point);
    }
    if (found.size() == 1) return found.front();
    if (found.size() > 1) {
        throw InputError(QuotedInput(text) +
                         " names more than one point of the point list: " + Joined(found));
    }
    throw InputError(QuotedInput(text) + " is not a point of the point list; nearest: " +
                     Joined(NearestPoints(points, text, 3)));
}

std::optional<std::string> ReferencedPoint(const std::vector<PointReference>& references,
                                           std::string_view text) {
    const std::string lower = AsciiLower(text);
    std::optional<std::string> found;
    for (const PointReference& p : references) {
        // Empty fields are skipped, so empty text cannot match a record that lacks a name.
        const bool named = (!p.simplified.empty() && p.simplified == text) ||
                           (!p.traditional.empty() && p.traditional == text) ||
                           (!p.english.empty() && AsciiLower(p.english) == lower);
        if (!named) continue;
        // Several records may match if they share one full name; only a different full name makes
        // the text ambiguous.
        if (found && *found != p.FullName()) return std::nullopt;  // more than one
        found = p.FullName();
    }
    return found;
}

}  // namespace orv
