// point CODE|NAME: the reference of one acupoint (characters, pinyin with tones, English name,
// channel, category, phase, vessel), as text lines or as one json object.

#include <iostream>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "common/input_text.h"
#include "points/point_names.h"
#include "view_inputs.h"
#include "words/chinese_words.h"

namespace orv::cli {

namespace {

// An absent value is written as null, so that readers of the JSON need not treat "" as a special
// case.
nlohmann::json OrNull(const std::string& s) {
    return s.empty() ? nlohmann::json(nullptr) : nlohmann::json(s);
}

// "category" is the joined text and "categories" the list behind it. This is the plain json type,
// which sorts its keys, so the order here does not decide the order in the output.
nlohmann::json PointJson(const PointReference& p) {
    return {
        {"code", p.code},
        {"name", p.FullName()},
        {"pinyin", p.pinyin},
        {"pinyinTones", p.pinyinTones},
        {"hanzi", p.simplified},
        {"traditional", p.traditional},
        {"english", p.english},
        {"channel", p.channel},
        {"category", p.CategoryText()},
        {"categories", p.categories},
        {"phase", OrNull(p.phase)},
        {"vessel", OrNull(p.vessel)},
        {"reference", ReferenceLine(p)},
    };
}

// The reference in Chinese: the labels, the channel, categories, phase and vessel in characters.
void PrintChineseText(const PointReference& p, Language l) {
    // Only labels that differ between the two scripts are switched by this flag; the others are
    // written once.
    const bool t = l == Language::Traditional;
    auto orNone = [](const std::string& s) { return s.empty() ? std::string("—") : s; };
    // Joined with a full-width semicolon before each entry but the first. A point without
    // categories leaves this empty, which orNone turns into a dash.
    std::string categories;
    for (const std::string& c : p.categories)
        categories += (categories.empty() ? "" : "；") + zh::ReferenceWord(c, l);
    // The characters in the first line follow the chosen language, while the simplified and
    // traditional lines are both printed either way.
    std::cout << "穴位：" << p.code << " " << PointCharacters(p, l) << "\n"
              << "拼音：" << p.pinyinTones << "\n"
              << (t ? "簡體：" : "简体：") << p.simplified << "\n"
              << (t ? "繁體：" : "繁体：") << p.traditional << "\n"
              << "英文：" << p.english << "\n"
              << (t ? "經脈：" : "经脉：") << zh::ReferenceWord(p.channel, l) << "\n"
              << (t ? "類別：" : "类别：") << orNone(categories) << "\n"
              << "五行：" << orNone(zh::ReferenceWord(p.phase, l)) << "\n"
              << (t ? "奇經：" : "奇经：") << orNone(zh::ReferenceWord(p.vessel, l)) << "\n";
}

// Phase and vessel show a dash when empty, where the JSON has null.
void PrintText(const PointReference& p) {
    auto orNone = [](const std::string& s) { return s.empty() ? std::string("—") : s; };
    std::cout << "Point: " << p.FullName() << "\n"
              << "Pinyin: " << p.pinyinTones << "\n"
              << "Simplified: " << p.simplified << "\n"
              << "Traditional: " << p.traditional << "\n"
              << "English: " << p.english << "\n"
              << "Channel: " << p.channel << "\n"
              << "Category: " << p.CategoryText() << "\n"
              << "Phase: " << orNone(p.phase) << "\n"
              << "Vessel: " << orNone(p.vessel) << "\n";
}

}  // namespace

// The text, format and language are static because the callback reads them during parsing, when
// this function has already returned.
void AddPointCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("point", "reference of a point: characters, channel, category");
    static std::string text;
    static OutputFormat format = OutputFormat::Text;
    cmd->add_option("POINT", text, "code (ST36), full name (\"ST36 Zusanli\"), pinyin or characters")
        ->required();
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json});
    static LanguageOption language;
    language.Add(cmd);
    cmd->callback([&ctx] {
        // Built inside the callback, so the reference data is asked for only when this command
        // runs. The results are pointers to references, not copies, and are used before the
        // callback ends.
        const PointIndex index(ctx.Data().pointReferences);
        const auto found = index.Find(text);
        // A point that is not there is a usage error (exit 2), like an unknown option.
        if (found.empty()) {
            throw CLI::ValidationError("POINT",
                                       QuotedInput(text) + " names no point of the point list");
        }
        // An ambiguous word is refused rather than settled by taking the first match; the message
        // lists the full names, whose codes the user can give instead. Past this check exactly one
        // point is left, which is why front() is enough below.
        if (found.size() > 1) {
            std::string names;
            for (const PointReference* p : found) names += (names.empty() ? "" : ", ") + p->FullName();
            throw CLI::ValidationError(
                "POINT", QuotedInput(text) + " names several points: " + names + "; give the code");
        }
        // JSON is decided first, so the language option has no effect on it: the object carries
        // both scripts anyway.
        if (format == OutputFormat::Json) {
            PrintJson(PointJson(*found.front()));
        } else if (IsChinese(language.Value())) {
            PrintChineseText(*found.front(), language.Value());
        } else {
            PrintText(*found.front());
        }
    });
}

}  // namespace orv::cli
