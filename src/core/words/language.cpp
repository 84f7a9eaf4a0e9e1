/*
 * Converts between language tags and Language values: parsing accepts several regional spellings,
 * while writing gives one standard tag per value, which parses back to that value.
 */
#include "words/language.h"

#include <string>

namespace orv {

std::optional<Language> ParseLanguage(std::string_view text) {
    std::string t;
    // Lowers only A to Z, independently of the C locale.
    for (char c : text) t += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (t == "en") return Language::English;
    if (t == "zh-hans" || t == "zh-cn" || t == "zh-sg") return Language::Simplified;
    if (t == "zh-hant" || t == "zh-tw" || t == "zh-hk" || t == "zh-mo") return Language::Traditional;
    return std::nullopt;
}

std::string_view LanguageTag(Language l) {
    switch (l) {
        case Language::Simplified: return "zh-Hans";
        case Language::Traditional: return "zh-Hant";
        case Language::English: break;
    }
    return "en";
}

}  // namespace orv
