#include "app_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace orv::app {

namespace {

Language g_current = Language::English;
// The program's and Qt's translators in force (Qt's gives its standard dialogs' buttons).
std::unique_ptr<QTranslator> g_program;
std::unique_ptr<QTranslator> g_qt;

void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator) QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

}  // namespace

Language LanguageOfLocale(const QLocale& locale) {
    if (locale.language() != QLocale::Chinese) return Language::English;
    if (locale.script() == QLocale::TraditionalChineseScript) return Language::Traditional;
    if (locale.script() == QLocale::SimplifiedChineseScript) return Language::Simplified;
    switch (locale.territory()) {
        case QLocale::Taiwan:
        case QLocale::HongKong:
        case QLocale::Macao:
            return Language::Traditional;
        default:
            return Language::Simplified;
    }
}

Language ResolvedLanguage(const std::optional<Language>& chosen) {
    return chosen ? *chosen : LanguageOfLocale(QLocale::system());
}

bool ApplyInterfaceLanguage(Language language) {
    Remove(g_program);
    Remove(g_qt);
    g_current = language;
    // Qt's own dates and day names (the calendar pop-up, the planner's headings) follow too.
    QLocale::setDefault(language == Language::Simplified
                            ? QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China)
                        : language == Language::Traditional
                            ? QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
                            : QLocale::system());
    if (!IsChinese(language)) return true;
    const QString name = language == Language::Traditional ? "zh_TW" : "zh_CN";
    auto program = std::make_unique<QTranslator>();
    if (!program->load(":/i18n/orvanta_" + name + ".qm")) {
        g_current = Language::English;
        return false;
    }
    QCoreApplication::installTranslator(program.get());
    g_program = std::move(program);
    // Qt's own words (OK, Cancel, the calendar's month names); missing on a system without
    // Qt's translations, which only leaves those in English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load("qtbase_" + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        g_qt = std::move(qt);
    }
    return true;
}

Language CurrentInterfaceLanguage() { return g_current; }

}  // namespace orv::app
