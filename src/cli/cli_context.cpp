/*
 * Loads the reference data lazily for the commands and keeps what it read, so that a run reads
 * little more than its command needs. Each loader goes through FromImageOr, which tries the image
 * first and then the database. The narrower loaders look at data_ first and reuse the whole data
 * once it is there. A kept result is not replaced, so references handed out stay good as long as
 * the Context does.
 */
#include "cli_context.h"

#include <ctime>

#include "common/error.h"
#include "common/input_text.h"
#include "common/program_folder.h"
#include "views/point_lookup.h"
#include "word_option.h"

namespace orv::cli {

std::filesystem::path Context::DatabaseFile() const {
    return dbPath.empty() ? ProgramFolder() / "chronoac.db" : std::filesystem::path(dbPath);
}

SqliteDb& Context::Database() {
    if (!db_) db_.emplace(DatabaseFile());
    return *db_;
}

const ReferenceImage* Context::Image() {
    if (!imageLooked_) {
        // Set before the open, so that a missing image is looked for once; after FromImageOr drops
        // a damaged one, later loads go straight to the database.
        imageLooked_ = true;
        image_ = ReferenceImage::Open(DatabaseFile());
    }
    return image_ ? &*image_ : nullptr;
}

const ReferenceData& Context::Data() {
    if (!data_)
        data_ = FromImageOr([](const ReferenceImage& image) { return image.Data(ReferenceParts::All, std::nullopt); },
                            [&] { return LoadReferenceData(DatabaseFile()); });
    return *data_;
}

const ReferenceData& Context::DateData() {
    if (data_) return *data_;
    constexpr ReferenceParts parts = ReferenceParts::WithoutPointReferences;
    if (!dateData_)
        dateData_ = FromImageOr([](const ReferenceImage& image) { return image.Data(parts, std::nullopt); },
                                [&] { return LoadReferenceData(DatabaseFile(), parts); });
    return *dateData_;
}

const LunarTable& Context::LunarData(std::optional<DaySpan> span) {
    if (data_) return data_->lunar;
    if (!lunar_)
        lunar_ = FromImageOr([&](const ReferenceImage& image) { return image.Lunar(span); },
                             [&] { return LoadLunarTable(Database(), span); });
    return *lunar_;
}

const ReferenceData& Context::DataFor(DaySpan span, ReferenceParts parts) {
    if (data_) return *data_;
    if (spanData_) {
        // With 1 to 7 March held, 3 to 5 March is served from it; 5 to 10 March is not, since 10
        // lies past 7.
        const bool covers = span_.first <= span.first && span.last <= span_.last;
        const bool hasParts = spanParts_ == ReferenceParts::All || parts == spanParts_;
        if (covers && hasParts) return *spanData_;
        // spanData_ stays as it is: overwriting it would change data that an earlier caller may
        // still refer to.
        return parts == ReferenceParts::All ? Data() : DateData();
    }
    spanData_ = FromImageOr([&](const ReferenceImage& image) { return image.Data(parts, span); },
                            [&] { return LoadReferenceData(Database(), parts, span); });
    // Recorded only after the load, which may throw and leave spanData_ empty.
    span_ = span;
    spanParts_ = parts;
    return *spanData_;
}

LocalDateTime Context::Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 give March 2024.
    return LocalDateTime{MakeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), tm.tm_hour,
                         tm.tm_min, tm.tm_sec};
}

Date ParseCliDate(const std::string& text) {
    if (auto d = ParseIsoDate(text)) return *d;
    if (auto d = ParseDateText(text)) return *d;
    throw InputError(QuotedInput(text) + " is not a date (expected YYYY-MM-DD or M/D/YYYY)");
}

std::string CliPoint(Context& ctx, const std::string& text) {
    // Loaded outside the try, so that a failed load is not reported as a bad POINT.
    const auto& points = ctx.Data().acupoints;
    try {
        return ListedPoint(points, text);
    } catch (const Error& e) {
        throw CLI::ValidationError("POINT", e.what());  // bad usage: exit status 2
    }
}

std::string_view OutputFormatWord(OutputFormat format) {
    switch (format) {
        case OutputFormat::Text: return "text";
        case OutputFormat::Json: return "json";
        case OutputFormat::Csv: return "csv";
        case OutputFormat::Ics: return "ics";
    }
    return "text";
}

void AddFormatOption(CLI::App* cmd, OutputFormat& format, std::initializer_list<OutputFormat> allowed) {
    AddWordOption(cmd, "--format", format, WordsOf(allowed, OutputFormatWord), "output format");
}

}  // namespace orv::cli
