// lunar FROM [TO] [--pillars]: one line per day, "YYYY-MM-DD<TAB>LunarDateText", with
// --pillars a third field "Jia-Chen Bing-Yin Wu-Wu" (year, month and day pillars).
// day DATE [--format text|json]: the day's DayNumber, weekday, stem-branch names, lunar date,
// pillars and solar term.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_terms.h"
#include "cli_context.h"
#include "cli_output.h"
#include "common/error.h"
#include "common/input_text.h"
#include "solar_output.h"
#include "view_inputs.h"
#include "words/chinese_words.h"

namespace orv::cli {

namespace {

// "YYYY-MM-DD<TAB>lunar date" for every day first..last, month by month: the month's row and
// the date's year and month are found once, and each line is written in place. The lines go
// out in blocks of 64 KiB: a buffer of the whole range (1.5 MB) would cost more in fresh pages
// than the lines cost to make. The range is checked before, so no line can fail half-way.
void WriteLunarDays(const LunarTable& table, Date first, Date last) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::string out;
    out.reserve(kBlock + 64);
    char line[32];
    for (Date d = first; d <= last;) {
        const std::chrono::year_month_day ymd{d};
        const int year = static_cast<int>(ymd.year());
        const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const std::size_t index = *table.IndexOfMonth(d);
        // IsoDateText's form: the year in four digits at least.
        char* const dayAt = line + std::snprintf(line, sizeof line, "%04d-%02d-", year, month);
        const Date end = std::min(last, d + std::chrono::days{DaysInMonth(year, month) -
                                                              static_cast<int>(static_cast<unsigned>(ymd.day()))});
        for (int day = static_cast<int>(static_cast<unsigned>(ymd.day())); d <= end;
             ++day, d += std::chrono::days{1}) {
            char* p = dayAt;
            *p++ = static_cast<char>('0' + day / 10);
            *p++ = static_cast<char>('0' + day % 10);
            *p++ = '\t';
            p = WriteLunarDay(LunarDayInMonth(table, index, d), p);
            *p++ = '\n';
            out.append(line, p);
            if (out.size() >= kBlock) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

const char* const kWeekdays[] = {"", "Sunday", "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
}

void AddLunarCommands(CLI::App& app, Context& ctx) {
    auto* lunar = app.add_subcommand("lunar", "lunar date of every day from FROM to TO");
    static std::string from, to;
    static bool withPillars = false;
    lunar->add_option("FROM", from, "first day (YYYY-MM-DD)")->required();
    lunar->add_option("TO", to, "last day (YYYY-MM-DD; default FROM)");
    lunar->add_flag("--pillars", withPillars, "add the year, month and day pillars");
    lunar->callback([&ctx] {
        const Date first = ParseCliDate(from);
        const Date last = to.empty() ? first : ParseCliDate(to);
        if (last < first) {
            throw InputError("TO (" + QuotedInput(to) + ") lies before FROM (" + QuotedInput(from) +
                             ")");
        }
        // The lines show lunar dates alone: without --pillars nothing but the lunar table is read.
        const LunarTable& table =
            withPillars ? ctx.DateData().lunar : ctx.LunarData(DaySpan{first, last});
        // Nothing is written for a range that runs past an end of the table.
        if (table.empty() || first < table.firstComputableDay())
            ThrowOutsideLunarTable(table, first);
        if (last > table.lastComputableDay())
            ThrowOutsideLunarTable(
                table, std::max(first, table.lastComputableDay() + std::chrono::days{1}));
        if (!withPillars) {
            WriteLunarDays(table, first, last);
            return;
        }
        // One write once every line is made: a day's pillars can still fail.
        const ReferenceData& data = ctx.DateData();
        std::string out;
        out.reserve(static_cast<size_t>((last - first).count() + 1) * 40);
        for (Date d = first; d <= last; d += std::chrono::days{1}) {
            const Pillars p = DatePillars(SolarTerms(ctx), d);
            out += IsoDateText(d);
            out += '\t';
            out += ChineseDateProcess(table, d);
            out += '\t';
            out += PillarText(data.tables, p.year) + ' ' + PillarText(data.tables, p.month) +
                   ' ' + PillarText(data.tables, p.day);
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    });

    auto* day = app.add_subcommand("day", "day number, weekday, stem-branch and lunar date of a day");
    static std::string dayText;
    static OutputFormat format = OutputFormat::Text;
    day->add_option("DATE", dayText, "the day (YYYY-MM-DD)")->required();
    AddFormatOption(day, format, {OutputFormat::Text, OutputFormat::Json});
    static LanguageOption language;
    language.Add(day);
    day->callback([&ctx] {
        const Date d = ParseCliDate(dayText);
        const DaySpan span{d, d};
        const ReferenceData& data = ctx.DataFor(span, ReferenceParts::WithoutPointReferences);
        // Before anything is written: a day outside the table prints nothing but the error.
        const std::string lunarDate = ChineseDateProcess(data.lunar, d);
        const SolarTermTable& terms = SolarTerms(ctx, span);
        const Pillars pillars = DatePillars(terms, d);
        const SolarTerm* term = terms.OnDay(d);
        const DayNo n = DayNumber(d);
        const Stem s = DayStem(n);
        const Branch b = DayBranch(n);
        if (format == OutputFormat::Json) {
            PrintJson({{"date", IsoDateText(d)},
                       {"dayNumber", n},
                       {"weekday", kWeekdays[WeekdayNumber(n)]},
                       {"lunar", lunarDate},
                       {"pillars", PillarsJson(data.tables, pillars)},
                       {"solarTerm", TermJson(term)}});
            return;
        }
        if (const Language l = language.Value(); IsChinese(l)) {
            const bool hant = l == Language::Traditional;
            std::cout << "日期：" << zh::DateText(d) << "\n"
                      << (hant ? "日數：" : "日数：") << n << "\n"
                      << "星期：" << zh::WeekdayText(d) << "\n"
                      << "干支：" << zh::StemBranchText(s, b) << "日\n"
                      << zh::WordText(zh::Word::ChineseCalendar, l) << "："
                      << zh::LunarDayText(LunarDayOf(data.lunar, d), l) << "\n"
                      << zh::PillarsText(pillars, l) << "\n";
            if (term) {
                std::cout << zh::WordText(zh::Word::SolarTerm, l) << "："
                          << zh::SolarTermText(term->index, l) << " "
                          << SolarTermTimeText(*term, *MakeSystemUtcOffsetSource(), d) << "（"
                          << SolarTermMomentText(*term) << "）\n";
            }
            return;
        }
        std::cout << "Date: " << DateText(d) << "\n"
                  << "DayNumber: " << n << "\n"
                  << "Weekday: " << kWeekdays[WeekdayNumber(n)] << "\n"
                  << "Stem-Branch: " << data.tables.StemNames[s.number()] << "-"
                  << data.tables.BranchNames[b.number()] << " (stem " << s.number()
                  << ", branch " << b.number() << ")\n"
                  << "Lunar date: " << lunarDate << "\n"
                  << "Pillars: year " << PillarText(data.tables, pillars.year) << ", month "
                  << PillarText(data.tables, pillars.month) << ", day "
                  << PillarText(data.tables, pillars.day) << "\n";
        if (term) {
            std::cout << "Solar term: " << SolarTermLabel(term->index) << " at "
                      << SolarTermTimeText(*term, *MakeSystemUtcOffsetSource(), d) << " ("
                      << SolarTermMomentText(*term) << ")\n";
        }
    });
}

}  // namespace orv::cli
