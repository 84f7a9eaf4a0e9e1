#pragma once
// The language the interface speaks: English, or Chinese in either script. The captions come
// from Qt's translators (the .ts files, embedded under :/i18n, and Qt's own for its standard
// dialogs); the views' own words from the core, told by ViewOptions::language.

#include <QLocale>
#include <optional>

#include "words/language.h"

namespace orv::app {

// The language of a locale: Chinese in the script its region writes (Traditional for
// Taiwan, Hong Kong and Macao, or a locale that names the script), English otherwise.
Language LanguageOfLocale(const QLocale& locale);

// The chosen language, or without a choice that of the computer's locale.
Language ResolvedLanguage(const std::optional<Language>& chosen);

// Installs the translators of the language in the application, in place of those of the
// language before (English installs none). Widgets built afterwards are in that language.
// Returns false when the program's translation cannot be loaded; the interface then stays
// in English, and the views' words are still in the language.
bool ApplyInterfaceLanguage(Language language);

// The language last applied (English before any).
Language CurrentInterfaceLanguage();

}  // namespace orv::app
