#pragma once
// An option that takes one word of a fixed list and stores the value the word names. The list
// is the one place its words are written: it gives the help's choices, the check while the
// command line is parsed and the value, so that no command reads the word again.

#include <CLI/CLI.hpp>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/input_text.h"

namespace orv::cli {

template <class T>
struct WordChoice {
    std::string_view word;
    T value;
};

// How a word outside the list is told. By default as CLI11's own member check tells it
// ("fr not in {en,zh-Hans,zh-Hant}", the choices "{en,zh-Hans,zh-Hant}" in the help).
struct WordOptionText {
    std::string choices{};                                    // empty: "{a,b,c}"
    std::function<std::string(const std::string&)> refuse{};  // empty: "x not in {a,b,c}"
    bool ignoreCase = false;  // "ZH-HANS" is taken as "zh-Hans"
};

// The values with their words, as `name` writes each.
template <class T>
std::vector<WordChoice<T>> WordsOf(std::initializer_list<T> values, std::string_view (*name)(T)) {
    std::vector<WordChoice<T>> words;
    for (T v : values) words.push_back({name(v), v});
    return words;
}

// Adds `name` to cmd: its word sets `target`, a value or a std::optional of one. The help
// shows a value's present word as the default; an optional has none.
template <class Target, class T>
CLI::Option* AddWordOption(CLI::App* cmd, std::string name, Target& target,
                           std::vector<WordChoice<T>> words, std::string help,
                           WordOptionText text = {}) {
    std::string set = "{";
    for (std::size_t i = 0; i < words.size(); ++i) set += (i ? "," : "") + std::string(words[i].word);
    set += "}";
    const auto find = [words, ignoreCase = text.ignoreCase](const std::string& input) {
        for (const auto& w : words)
            if (input == w.word ||
                (ignoreCase && AsciiLower(input) == AsciiLower(w.word)))
                return &w;
        return static_cast<const WordChoice<T>*>(nullptr);
    };
    auto* option = cmd->add_option_function<std::string>(
        std::move(name), [&target, find](const std::string& word) { target = find(word)->value; },
        std::move(help));
    CLI::Validator check(
        [find, set, refuse = text.refuse](std::string& input) -> std::string {
            if (const auto* w = find(input)) {
                input = std::string(w->word);
                return {};
            }
            return refuse ? refuse(input) : input + " not in " + set;
        },
        text.choices.empty() ? set : text.choices);
    option->check(std::move(check));
    if constexpr (std::is_same_v<Target, T>) {
        for (const auto& w : words)
            if (w.value == target) option->default_str(std::string(w.word));
    }
    return option;
}

}  // namespace orv::cli
