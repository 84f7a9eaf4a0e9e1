#pragma once
// The language of the views' own words: English (every text the program has always written)
// or Chinese in one of its two scripts. Point names follow the script under Chinese.

#include <optional>
#include <string_view>

namespace orv {

enum class Language { English, Simplified, Traditional };

inline bool IsChinese(Language l) { return l != Language::English; }

// "en", "zh-Hans", "zh-Hant" (any case, "_" for "-"; "zh-CN"/"zh-SG" and "zh-TW"/"zh-HK"/"zh-MO"
// as the scripts they are written in); nullopt for any other text.
std::optional<Language> ParseLanguage(std::string_view text);
std::string_view LanguageTag(Language l);  // "en", "zh-Hans", "zh-Hant"

}  // namespace orv
