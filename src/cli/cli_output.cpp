/*
 * Writes JSON documents to standard output and strips the padding from text lines.
 */
#include "cli_output.h"

#include <cstdio>

namespace orv::cli {

void PrintJson(const nlohmann::json& doc) {
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

void PrintOrderedJson(const nlohmann::ordered_json& doc) {
    const std::string text =
        doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

std::string TrimRight(std::string s) {
    // For "ab  " the last other character is at 1, so erasing starts at 2; with none, npos + 1
    // wraps to 0 and empties the string.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace orv::cli
