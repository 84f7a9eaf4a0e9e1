#pragma once
// What every command of orvanta-cli shares: the database option, the loaded reference data,
// the output format and the system zone.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "calendar/date.h"
#include "calendar/utc_offset.h"
#include "common/error.h"
#include "refdata/reference_image.h"
#include "refdata/reference_tables.h"
#include "refdata/sqlite_db.h"

namespace orv::cli {

class Context {
public:
    std::string dbPath;  // --db; empty means chronoac.db in the program folder

    // Loads the reference database on first use; throws orv::Error with a clear message.
    const ReferenceData& Data();
    // The same without the point reference (empty pointReferences), for the commands that
    // show dates alone; the whole data when it is loaded already.
    const ReferenceData& DateData();
    // The lunar table alone, for a command that shows lunar dates and nothing else: the rows
    // around span, or the whole table without one; the loaded data's when it is loaded.
    const LunarTable& LunarData(std::optional<DaySpan> span);
    // The data a command that shows the days of span needs (see DaySpan: the lunar rows
    // around them); the whole data when it is loaded already, or when a part loaded before
    // does not cover span.
    const ReferenceData& DataFor(DaySpan span, ReferenceParts parts = ReferenceParts::All);
    // --db, or chronoac.db in the program folder.
    std::filesystem::path DatabaseFile() const;
    // That database, opened on first use and kept open for the loads that follow.
    SqliteDb& Database();
    // Today's date and the present moment, from the machine's clock (local time).
    static LocalDateTime Now();

    // What fromImage reads from the database's reference image, when the database has one
    // written from its very bytes; else, or when that image proves damaged, what
    // fromDatabase reads from the database itself (which names its defects as ever).
    template <class FromImage, class FromDatabase>
    auto FromImageOr(FromImage fromImage, FromDatabase fromDatabase) {
        if (const ReferenceImage* image = Image()) {
            try {
                return fromImage(*image);
            } catch (const Error&) {
                image_.reset();
            }
        }
        return fromDatabase();
    }

private:
    const ReferenceImage* Image();

    std::optional<ReferenceImage> image_;
    bool imageLooked_ = false;
    std::optional<ReferenceData> data_;
    std::optional<ReferenceData> dateData_;
    std::optional<SqliteDb> db_;
    std::optional<ReferenceData> spanData_;
    std::optional<LunarTable> lunar_;
    DaySpan span_{};
    ReferenceParts spanParts_ = ReferenceParts::All;
};

// Parses a command-line date: ISO "YYYY-MM-DD" or the program's "M/D/YYYY".
// Throws orv::Error(Input) naming the text when it is neither.
Date ParseCliDate(const std::string& text);

// The full name of the listed point that text names (full name, code or pinyin, any case);
// throws CLI::ValidationError (bad usage) naming the text and the nearest listed points.
std::string CliPoint(Context& ctx, const std::string& text);

// What --format asks for.
enum class OutputFormat { Text, Json, Csv, Ics };
std::string_view OutputFormatWord(OutputFormat format);  // "text", "json", "csv", "ics"

// Adds the --format option with the allowed values to a subcommand.
void AddFormatOption(CLI::App* cmd, OutputFormat& format, std::initializer_list<OutputFormat> allowed);

// One registration function per command file.
void AddLunarCommands(CLI::App& app, Context& ctx);  // lunar, day
void AddWeekCommand(CLI::App& app, Context& ctx);    // week
void AddMonthCommand(CLI::App& app, Context& ctx);   // month
void AddNowCommand(CLI::App& app, Context& ctx);     // now
void AddFindCommand(CLI::App& app, Context& ctx);    // find
void AddPrintCommand(CLI::App& app, Context& ctx);   // print
void AddSystemsCommand(CLI::App& app, Context& ctx); // systems
void AddPointCommand(CLI::App& app, Context& ctx);   // point
void AddNextCommand(CLI::App& app, Context& ctx);    // next
void AddPlanCommand(CLI::App& app, Context& ctx);    // plan

}  // namespace orv::cli
