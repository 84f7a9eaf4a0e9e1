/*
 * Makes CLI11's failure messages printable and adds the check for empty option values.
 * EchoSafeFailureMessage keeps the arguments and passes each error's text through EchoSafe, which
 * replaces whole arguments before it escapes single characters. RefuseEmptyValues reaches only
 * options already registered, so it has to run after the commands are added.
 */
#include "cli_messages.h"

#include <algorithm>

#include "common/input_text.h"

namespace orv::cli {

std::string EchoSafe(std::string_view message, const std::vector<std::string>& args) {
    std::vector<std::string> echoes;
    for (const std::string& a : args) {
        if (NeedsEscaping(a)) echoes.push_back(a);
        const auto eq = a.find('=');
        if (a.starts_with("--") && eq != std::string::npos && NeedsEscaping(a.substr(eq + 1)))
            echoes.push_back(a.substr(eq + 1));
    }
    // The longest first, so that an argument inside another is not replaced in it.
    std::sort(echoes.begin(), echoes.end(),
              [](const std::string& x, const std::string& y) { return x.size() > y.size(); });
    std::string text(message);
    for (const std::string& e : echoes) {
        // An empty text is found at every position, so replacing it would never end.
        if (e.empty()) continue;
        const std::string safe = EscapedInput(e);
        // The search resumes behind the inserted text, so an escaped form is not escaped again for
        // the same argument.
        for (auto at = text.find(e); at != std::string::npos; at = text.find(e, at + safe.size()))
            text.replace(at, e.size(), safe);
    }
    std::string out;
    for (const char ch : text) {
        // As unsigned, the bytes of non-ASCII UTF-8 text are 0x80 and up and pass unchanged; as
        // negative chars they would test below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            out += EscapedInput(std::string_view(&ch, 1));
        else
            out += ch;
    }
    return out;
}

std::function<std::string(const CLI::App*, const CLI::Error&)> EchoSafeFailureMessage(
    std::vector<std::string> args) {
    return [args = std::move(args)](const CLI::App* app, const CLI::Error& e) {
        std::string text = EchoSafe(e.what(), args) + "\n";
        if (app->get_help_ptr() != nullptr)
            text += "Run with " + app->get_help_ptr()->get_name() + " for more information.\n";
        return text;
    };
}

void RefuseEmptyValues(CLI::App& app) {
    const CLI::Validator nonEmpty(
        [](std::string& value) {
            return value.empty() ? std::string(
                                       "the value is empty; leave the option out for its "
                                       "default")
                                 : std::string();
        },
        "", "NonEmpty");
    for (CLI::Option* o : app.get_options()) {
        if (o->get_positional() || o->get_type_size() == 0) continue;
        o->check(nonEmpty);
    }
    // With a filter CLI11 goes through all subcommands, without one only through those already
    // parsed.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        RefuseEmptyValues(*sub);
}

}  // namespace orv::cli
