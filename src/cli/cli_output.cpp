#include "cli_output.h"

#include <cstdio>

#include "calendar/date.h"
#include "common/error.h"

namespace orv::cli {

void PrintJson(const nlohmann::json& doc) {
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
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

LocalDateTime ParseCliMoment(const std::string& text) {
    auto fail = [&text]() {
        return InputError("'" + text + "' is not a moment (expected \"YYYY-MM-DD HH:MM:SS\")");
    };
    if (text.size() != 19 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':') {
        throw fail();
    }
    const auto date = ParseIsoDate(text.substr(0, 10));
    int fields[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const char hi = text[11 + 3 * i], lo = text[12 + 3 * i];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9') throw fail();
        fields[i] = (hi - '0') * 10 + (lo - '0');
    }
    if (!date || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) throw fail();
    return LocalDateTime{*date, fields[0], fields[1], fields[2]};
}

}  // namespace orv::cli
