/*
 * Reads and writes the names setting, looks points up in the loaded references and builds the
 * texts that show them. PointIndex copies nothing: Find and ByCode scan the caller's vector in
 * order and return pointers into it. PointDisplayText uses ByCode for the characters, and
 * PointCharacters chooses the script.
 */
#include "points/point_names.h"

#include <algorithm>
#include <cctype>

#include "common/input_text.h"

namespace orv {

namespace {

// Returns a view into the same text, so nothing is copied. The casts are needed because isspace is
// undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<PointNames> ParsePointNames(std::string_view text) {
    const std::string t = AsciiLower(text);
    if (t == "pinyin") return PointNames::Pinyin;
    if (t == "hanzi") return PointNames::Hanzi;
    if (t == "both") return PointNames::Both;
    return std::nullopt;
}

std::string_view PointNamesText(PointNames names) {
    switch (names) {
        case PointNames::Pinyin: return "pinyin";
        case PointNames::Hanzi: return "hanzi";
        case PointNames::Both: return "both";
    }
    return "pinyin";
}

// Only the reference is kept. Adding or removing points later can move the elements and leave
// pointers handed out earlier dangling.
PointIndex::PointIndex(const std::vector<PointReference>& points) : points_(points) {}

std::vector<const PointReference*> PointIndex::Find(std::string_view text) const {
    const std::string_view trimmed = Trim(text);
    // Tone marks are taken off before the case is folded: the marked capitals are not ASCII.
    const std::string key = AsciiLower(StripToneMarks(std::string(trimmed)));
    std::vector<const PointReference*> found;
    // Without this, blank input would match every point that has an empty pinyin or character
    // field.
    if (key.empty()) return found;
    // Codes and full names are tried over all points before any pinyin, so a code match wins even
    // when an earlier row's pinyin is the same text.
    for (const PointReference& p : points_) {
        if (key == AsciiLower(p.code) || key == AsciiLower(p.FullName())) return {&p};  // codes are unique
    }
    for (const PointReference& p : points_) {
        // Pinyin is compared in folded form, the characters as typed after trimming. The single
        // condition adds a point once even when its simplified and traditional forms are equal.
        if (key == AsciiLower(p.pinyin) || trimmed == p.simplified || trimmed == p.traditional)
            found.push_back(&p);
    }
    return found;
}

const PointReference* PointIndex::ByCode(std::string_view code) const {
    const auto it = std::find_if(points_.begin(), points_.end(),
                                 [&](const PointReference& p) { return p.code == code; });
    return it == points_.end() ? nullptr : &*it;
}

std::string ReferenceLine(const PointReference& p) {
    std::string line = p.code + " " + p.pinyinTones + " " + p.simplified;
    if (p.traditional != p.simplified) line += " [" + p.traditional + "]";
    line += " · " + p.english + " · " + p.channel + " channel · ";
    for (std::size_t i = 0; i < p.categories.size(); ++i) {
        const std::string& c = p.categories[i];
        if (i > 0) line += ", ";
        line += c;
        // A point has at most one transport category, the one the phase belongs to.
        const bool transport = c == "Jing-Well" || c == "Ying-Spring" || c == "Shu-Stream" ||
                               c == "Jing-River" || c == "He-Sea";
        if (transport && !p.phase.empty()) line += " (" + p.phase + ")";
        // The vessel is tied to the Confluent category, so a point without that category shows
        // none even if the field is filled.
        if (c == "Confluent" && !p.vessel.empty()) line += " (" + p.vessel + ")";
    }
    return line;
}

// The result refers into p and is valid only as long as p is. Traditional falls back to the
// simplified characters when its own field is empty; every other language gets the simplified
// ones.
const std::string& PointCharacters(const PointReference& p, Language language) {
    return language == Language::Traditional && !p.traditional.empty() ? p.traditional
                                                                       : p.simplified;
}

std::string PointDisplayText(const PointIndex& index, std::string_view code,
                             std::string_view pinyin, PointNames names, Language language) {
    std::string text = std::string(code) + " " + std::string(pinyin);
    if (names == PointNames::Pinyin) return text;
    // Looked up only now, so the pinyin setting costs no search.
    const PointReference* p = index.ByCode(code);
    if (p == nullptr) return text;
    // The pinyin is dropped here, but the code stays as the caller gave it.
    if (names == PointNames::Hanzi) return std::string(code) + " " + PointCharacters(*p, language);
    return text + " " + PointCharacters(*p, language);
}

}  // namespace orv
