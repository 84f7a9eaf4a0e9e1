// lunar FROM [TO]: one line per day, "YYYY-MM-DD<TAB>LunarDateText".
// day DATE: the day's DayNumber, weekday, stem-branch names and lunar date.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "cli_context.h"
#include "common/error.h"
#include "common/input_text.h"

namespace orv::cli {

namespace {
const char* const kWeekdays[] = {"", "Sunday", "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
}

void AddLunarCommands(CLI::App& app, Context& ctx) {
    auto* lunar = app.add_subcommand("lunar", "lunar date of every day from FROM to TO");
    static std::string from, to;
    lunar->add_option("FROM", from, "first day (YYYY-MM-DD)")->required();
    lunar->add_option("TO", to, "last day (YYYY-MM-DD; default FROM)");
    lunar->callback([&ctx] {
        const Date first = ParseCliDate(from);
        const Date last = to.empty() ? first : ParseCliDate(to);
        if (last < first) {
            throw InputError("TO (" + QuotedInput(to) + ") lies before FROM (" + QuotedInput(from) +
                             ")");
        }
        const LunarTable& table = ctx.Data().lunar;
        // Nothing is written for a range that runs past an end of the table.
        if (table.empty() || first < table.firstComputableDay())
            ThrowOutsideLunarTable(table, first);
        if (last > table.lastComputableDay())
            ThrowOutsideLunarTable(
                table, std::max(first, table.lastComputableDay() + std::chrono::days{1}));
        // One buffered write: the whole table range is about 74,000 lines.
        std::string out;
        out.reserve(static_cast<size_t>((last - first).count() + 1) * 20);
        for (Date d = first; d <= last; d += std::chrono::days{1}) {
            out += IsoDateText(d);
            out += '\t';
            out += ChineseDateProcess(table, d);
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    });

    auto* day = app.add_subcommand("day", "day number, weekday, stem-branch and lunar date of a day");
    static std::string dayText;
    day->add_option("DATE", dayText, "the day (YYYY-MM-DD)")->required();
    day->callback([&ctx] {
        const Date d = ParseCliDate(dayText);
        const ReferenceData& data = ctx.Data();
        // Before anything is written: a day outside the table prints nothing but the error.
        const std::string lunarDate = ChineseDateProcess(data.lunar, d);
        const DayNo n = DayNumber(d);
        const Stem s = DayStem(n);
        const Branch b = DayBranch(n);
        std::cout << "Date: " << DateText(d) << "\n"
                  << "DayNumber: " << n << "\n"
                  << "Weekday: " << kWeekdays[WeekdayNumber(n)] << "\n"
                  << "Stem-Branch: " << data.tables.StemNames[s.number()] << "-"
                  << data.tables.BranchNames[b.number()] << " (stem " << s.number()
                  << ", branch " << b.number() << ")\n"
                  << "Lunar date: " << lunarDate << "\n";
    });
}

}  // namespace orv::cli
