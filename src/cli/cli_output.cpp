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

std::vector<std::string> SplitCellLines(const std::string& cell) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const auto br = cell.find('\r', start);
        lines.push_back(cell.substr(start, br == std::string::npos ? br : br - start));
        if (br == std::string::npos) return lines;
        start = br + 1;
    }
}

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace orv::cli
