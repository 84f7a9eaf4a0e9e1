/*
 * Turns the parsed options of the view commands into what the views work on: dates, instants, view
 * options and filled tables. Each Add ties fields to a subcommand, so a field holds its typed
 * value only after CLI11 has parsed the line. The view builders run after that; those of the
 * ViewFlags structs share one resolved time basis, which fixes both the zone and what "today"
 * means. A typed moment passes from text to a clock reading with an optional offset, and from
 * there to an instant. Malformed moments are thrown as InputError, contradictory variant options
 * as CLI::ValidationError.
 */
#include "view_inputs.h"

#include <cstdio>
#include <iostream>

#include "calendar/sexagenary.h"
#include "common/error.h"
#include "common/input_text.h"
#include "service/view_service.h"
#include "solar_output.h"
#include "views/point_selector.h"
#include "word_option.h"

namespace orv::cli {

namespace {

// The date given, or today where the views are: the place's zone when one was named.
Date DateOrToday(const std::string& text, const WeekBasis& basis) {
    if (!text.empty()) return ParseCliDate(text);
    if (!basis.zone) return Context::Now().date;
    // Near midnight the place and the machine can be on different days: 23:30 UTC is already 00:30
    // of the next day at +01:00. So the present instant is put on the place's clock before its
    // date is taken.
    return UtcToClock(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                      *basis.zone)
        .date;
}

}  // namespace

namespace {

// A field of exactly `width` digits at text[pos].
bool ReadDigits(const std::string& text, std::size_t pos, std::size_t width, int& value) {
    // Tested before the loop, which then indexes the text without further checks.
    if (pos + width > text.size()) return false;
    // On failure value may hold the digits read so far, so a caller may use it only after true.
    // "07" goes 0, then 0 * 10 + 7 = 7.
    value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

LocalDateTime ParseCliMoment(const std::string& text) {
    const auto bad = [&text] {
        return InputError(QuotedInput(text) + " is not a moment (expected \"YYYY-MM-DD HH:MM:SS\")");
    };
    // The length comes first, so that positions 10, 13 and 16 exist. The dashes of the date are
    // left to ParseIsoDate.
    if (text.size() != 19 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':') {
        throw bad();
    }
    const auto date = ParseIsoDate(text.substr(0, 10));
    LocalDateTime m;
    // The limits are compared only once all three fields have been read. ReadDigits takes no sign,
    // so upper limits are enough; a second of 60 is refused.
    if (!date || !ReadDigits(text, 11, 2, m.hour) || !ReadDigits(text, 14, 2, m.minute) ||
        !ReadDigits(text, 17, 2, m.second) || m.hour > 23 || m.minute > 59 || m.second > 59) {
        throw bad();
    }
    m.date = *date;
    return m;
}

CliMoment ParseCliMomentWithOffset(const std::string& text) {
    CliMoment m;
    // Up to 19 characters leave no room for an offset, so the plain parser decides and its shorter
    // message is the one shown.
    if (text.size() <= 19) {
        m.reading = ParseCliMoment(text);
        return m;
    }
    const auto bad = [&text] {
        return InputError(QuotedInput(text) +
                          " is not a moment (expected \"YYYY-MM-DD HH:MM:SS\", optionally "
                          "followed by a UTC offset such as +01:00)");
    };
    const std::string tail = text.substr(19);
    int h = 0, mm = 0;
    // "Z" sets an offset of zero, which is not the same as no offset: an unset one makes
    // MomentInstant read the time on the zone's clock.
    if (tail == "Z" || tail == "z") {
        m.offset = std::chrono::seconds{0};
    } else if (tail.size() == 6 && (tail[0] == '+' || tail[0] == '-') && tail[3] == ':' &&
               ReadDigits(tail, 1, 2, h) && ReadDigits(tail, 4, 2, mm) && h <= 23 && mm <= 59) {
        // The sign covers the minutes too: "-03:30" gives -(3 * 3600 + 30 * 60) = -12600 seconds.
        m.offset = std::chrono::seconds{(tail[0] == '-' ? -1 : 1) * (h * 3600 + mm * 60)};
    } else {
        throw bad();
    }
    // The plain parser would quote only the 19 characters it was handed; its error is replaced by
    // one that quotes the whole text.
    try {
        m.reading = ParseCliMoment(text.substr(0, 19));
    } catch (const Error&) {
        throw bad();
    }
    return m;
}

std::chrono::sys_seconds MomentInstant(const CliMoment& moment, const UtcOffsetSource& zone,
                                       const std::string& text) {
    // A clock reading is UTC plus the offset, so the offset is taken off: 02:30 at +01:00 is 01:30
    // UTC. The zone is not asked, which is how the second showing of a repeated reading can be
    // reached.
    if (moment.offset) return AsSeconds(moment.reading) - *moment.offset;
    const ClockInstant at = ResolveClock(moment.reading, zone);
    if (at.kind == ClockInstant::Kind::Skipped) {
        const auto hm = [](const LocalDateTime& t) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
            return std::string(buf);
        };
        const std::string name = zone.Name().empty() ? "the local zone" : zone.Name();
        // gapEnd is treated as the last skipped second, so one second more gives the reading the
        // clock jumps to: 02:59:59 becomes 03:00 in the message.
        const LocalDateTime after = FromSeconds(AsSeconds(at.gapEnd) + std::chrono::seconds{1});
        // The offsets suggested are those in force a day before and a day after the jump, one for
        // each side of it.
        throw InputError(QuotedInput(text) + " does not occur in " + name + ": on " +
                         IsoDateText(at.gapStart.date) + " the clocks skip from " + hm(at.gapStart) +
                         " to " + hm(after) + " (give the UTC offset meant, " +
                         OffsetText(zone.OffsetAt(at.first - std::chrono::days{1})) + " or " +
                         OffsetText(zone.OffsetAt(at.first + std::chrono::days{1})) + ")");
    }
    return at.first;
}

std::shared_ptr<const UtcOffsetSource> ZoneOf(const WeekBasis& basis) {
    if (basis.zone) return basis.zone;
    return MakeSystemUtcOffsetSource();
}

void LanguageOption::Add(CLI::App* cmd) {
    // With ignoreCase "ZH-HANS" passes the check, which also rewrites it to the listed spelling
    // before the value is stored.
    AddWordOption(cmd, "--lang", value,
                  WordsOf({Language::English, Language::Simplified, Language::Traditional}, LanguageTag),
                  "the language of the text output: en, zh-Hans (Simplified Chinese) or "
                  "zh-Hant (Traditional Chinese)",
                  {.ignoreCase = true});
}

void VariantOptions::Add(CLI::App* cmd) {
    // The option is kept because names alone cannot tell a typed "pinyin" from the default;
    // Options asks its count.
    namesOption = AddWordOption(cmd, "--names", names,
                                WordsOf({PointNames::Pinyin, PointNames::Hanzi, PointNames::Both},
                                        PointNamesText),
                                "how points are named: pinyin, hanzi (characters) or both");
    language.Add(cmd);
    AddWordOption(cmd, "--turtle-center", turtleCenter,
                  WordsOf({TurtleCenter::Kun, TurtleCenter::YangKunYinGen, TurtleCenter::BySex},
                          TurtleCenterText),
                  "the pair Mysterious Turtle palace five opens: kun, yang-kun-yin-gen or by-sex",
                  {});
    // sex is an optional, so the help shows no default and Options can see that nothing was given.
    AddWordOption(cmd, "--sex", sex, WordsOf({PatientSex::Male, PatientSex::Female}, PatientSexText),
                  "the patient's sex, for --turtle-center by-sex: male or female");
}

ViewOptions VariantOptions::Options() const {
    ViewOptions o;
    o.names = names;
    o.language = language.Value();
    // Chinese readers read the points in characters unless they asked for pinyin.
    if (IsChinese(o.language) && (namesOption == nullptr || namesOption->count() == 0)) o.names = PointNames::Hanzi;
    o.turtleCenter = turtleCenter;
    o.sex = sex;
    // These two checks compare options that may come in either order, so they wait until parsing
    // is over. Past them, sex is set exactly when the by-sex rule is chosen.
    if (o.turtleCenter == TurtleCenter::BySex && !o.sex)
        throw CLI::ValidationError("--turtle-center",
                                   "by-sex needs the patient's sex: add --sex male or --sex female");
    if (o.sex && o.turtleCenter != TurtleCenter::BySex)
        throw CLI::ValidationError("--sex",
                                   "is used only with --turtle-center by-sex; leave it "
                                   "out or add --turtle-center by-sex");
    return o;
}

void WeekOptions::Add(CLI::App* cmd) {
    cmd->add_option("DATE", date, "a day of the week (YYYY-MM-DD or M/D/YYYY; default today)");
    // The registered systems by their stored numbers, as `systems` lists them.
    const CLI::Validator registered(
        [](const std::string& text) -> std::string {
            // The text must match the number as to_string writes it, so "01" is refused even if 1
            // is registered. An empty result accepts the value.
            for (const SystemInfo& info : Systems()) {
                if (text == std::to_string(StoredNumber(info.system))) return {};
            }
            return "system " + text + " does not exist; the systems are " + SystemNumbersText();
        },
        "SYSTEM");
    cmd->add_option("--system", system, SystemNumbersText())
        ->check(registered)
        ->capture_default_str();
    cmd->add_flag("--from", from, "the seven days starting at DATE, not at its Sunday");
    AddViewFlags(cmd);
}

void ViewFlags::AddViewFlags(CLI::App* cmd) {
    timeBasis.Add(cmd);
    variant.Add(cmd);
}

const WeekBasis& ViewFlags::Basis() const {
    // Call this only after parsing, since the first result is kept and later changes to the
    // options go unseen. If Resolve throws, nothing is kept and the next call tries again.
    if (!basis_) basis_ = WeekBasisOf(timeBasis.Resolve());
    return *basis_;
}

ViewOptions ViewFlags::Options() const {
    // The variants come first, so a conflict among them is reported before any place is looked up.
    ViewOptions options = variant.Options();
    options.basis = Basis();
    return options;
}

WeekBasis WeekBasisOf(const TimeBasisSettings& settings) {
    WeekBasis b;
    b.basis = settings.basis;
    b.zi = settings.zi;
    b.place = settings.place;
    // Without a zone name b.zone stays null, which DateOrToday and ZoneOf take as the system's
    // zone.
    if (!settings.zoneName.empty()) b.zone = MakeTzZone(settings.zoneName);
    return b;
}

void AddTimeBasisJson(nlohmann::ordered_json& doc, const WeekBasis& basis) {
    doc["timeBasis"] = std::string(TimeBasisName(basis.basis));
    doc["zi"] = std::string(ZiConventionName(basis.zi));
    if (basis.place) {
        doc["place"] = {{"name", basis.place->name},
                        {"longitude", basis.place->longitude},
                        {"latitude", basis.place->latitude}};
    } else {
        // The key is written as null, not left out, so a reader finds "place" in either case.
        doc["place"] = nullptr;
    }
}

WeekTable WeekOptions::Table(Context& ctx) const {
    const ViewOptions options = Options();
    const Date day = DateOrToday(date, options.basis);
    const Date start = from ? day : SundayOnOrBefore(day);
    // Both ends belong to the span, so six days are added to get seven.
    FillOutcome filled = ViewService(ctx.Data(), nullptr, options)
                             .Week(start, start + std::chrono::days{6}, SystemOfStoredNumber(system));
    // The notice goes to stderr, which keeps it out of the command's regular output.
    if (filled.movedTo) {
        std::cerr << "orvanta-cli: " << filled.movedBecause << "; showing the seven days from "
                  << DateText(*filled.movedTo) << " to " << DateText(filled.table.EndDate)
                  << " instead\n";
    }
    // table is a member of a local, which a plain return would copy; the move avoids that.
    return std::move(filled.table);
}

void MonthOptions::Add(CLI::App* cmd) {
    cmd->add_option("YEAR", year, "the year")->required();
    cmd->add_option("MONTH", month, "the month, 1 to 12")->required()->check(CLI::Range(1, 12));
    language.Add(cmd);
}

std::optional<DaySpan> MonthOptions::Span() const {
    // Anything else is refused by the month view itself, with the whole data as ever.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    const Date first = MakeDate(year, month, 1);
    // The last day is included, hence the minus 1: for February 2024, the 1st plus 29 - 1 days is
    // the 29th.
    return DaySpan{first, first + std::chrono::days{DaysInMonth(year, month) - 1}};
}

MonthView MonthOptions::View(Context& ctx) const {
    const auto span = Span();
    return ChineseCalendar(
        span ? ctx.DataFor(*span, ReferenceParts::WithoutPointReferences) : ctx.Data(), year,
        month, language.Value());
}

std::string MonthOptions::MonthText(Context& ctx) const {
    const auto span = Span();
    const ReferenceData& data =
        span ? ctx.DataFor(*span, ReferenceParts::WithoutPointReferences) : ctx.Data();
    // The month is the index as it stands, with no 1 taken off; the range check in Add holds it to
    // 1 to 12.
    return data.tables.MonthNames[static_cast<std::size_t>(month)].AsText();
}

void MomentOptions::Add(CLI::App* cmd) {
    cmd->add_option("--at", at, "the moment, \"YYYY-MM-DD HH:MM:SS\" (default now)");
    AddViewFlags(cmd);
}

std::chrono::sys_seconds MomentOptions::Instant(const UtcOffsetSource& zone) const {
    if (at.empty())
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The text is passed a second time only to be quoted if the zone's clock skips the reading.
    return MomentInstant(ParseCliMomentWithOffset(at), zone, at);
}

CurrentPointsView MomentOptions::View(Context& ctx, std::chrono::sys_seconds instant,
                                      ReferenceParts parts) const {
    return CurrentPoints(ctx.DataFor(MomentSpan(instant), parts), instant, Options());
}

void FindOptions::Add(CLI::App* cmd) {
    cmd->add_option("POINT", point, "the acupoint, as named in the point list")->required();
    cmd->add_option("--date", date, "the first day of the seven (YYYY-MM-DD; default today)");
    AddViewFlags(cmd);
}

Date FindOptions::Start() const {
    // Only the time basis is needed for the day, so the variant options are not checked here;
    // Items does that through Options.
    return DateOrToday(date, Basis());
}

std::vector<std::string> FindOptions::Items(Context& ctx) const {
    return ViewService(ctx.Data(), nullptr, Options()).SelectorWeek(Start(), point).items;
}

void PlanOptions::Add(CLI::App* cmd) {
    cmd->add_option("POINT", points,
                    "the acupoints: code, full name, pinyin, characters or English name")
        ->required();
    cmd->add_option("--date", date, "the first day of the plan (YYYY-MM-DD; default today)");
    AddViewFlags(cmd);
}

Date PlanOptions::Start() const {
    return DateOrToday(date, Basis());
}

}  // namespace orv::cli
