/*
 * Loads the solar terms by two routes. The whole load reads each row in rowid order and throws an
 * error that names the first defect it meets. The span load reads the two end rows and the rows
 * around a few days, and answers nullopt instead of reporting a defect. Its caller then falls back
 * to the whole load, so the wording of the errors stays in one place. Both routes take the
 * longitude from column 0 and the moment from column 1, so the column order of the table matters.
 */
#include "refdata/solar_term_data.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "refdata/sqlite_db.h"

namespace orv {

namespace {
constexpr const char* kSolarTermSql = "SELECT * FROM SolarTerm ORDER BY rowid";
constexpr const char* kFirstTermSql = "SELECT * FROM SolarTerm ORDER BY rowid LIMIT 1";
constexpr const char* kLastTermSql = "SELECT * FROM SolarTerm ORDER BY rowid DESC LIMIT 1";
constexpr const char* kTermsOfDaysSql =
    "SELECT * FROM SolarTerm WHERE Moment >= ?1 AND Moment < ?2 ORDER BY rowid";

// The term of a row read straight from its statement; nullopt for anything the whole load
// would refuse.
std::optional<SolarTerm> TermOfRow(const sqlite::Statement& st) {
    // Stricter than the whole load: a longitude stored as REAL 15.0 is refused here but accepted
    // there, which costs only the fallback.
    if (st.ColumnCount() < 2 || st.Type(0) != sqlite::ColumnType::Integer ||
        st.Type(1) != sqlite::ColumnType::Text)
        return std::nullopt;
    const std::int64_t lon = st.Int(0);
    // The range is checked before the cast to int. Longitude 345 gives index 23, the highest; 20
    // is refused.
    if (lon < 0 || lon >= 360 || lon % 15 != 0) return std::nullopt;
    return ParseSolarTermMoment(static_cast<int>(lon / 15), st.Text(1));
}

std::optional<SolarTerm> OneTerm(SqliteDb& db, const char* sql) {
    sqlite::Statement st = db.Query("SolarTerm", sql);
    if (!st.Step()) return std::nullopt;
    return TermOfRow(st);
}

std::optional<SolarTermTable> TryLoadSpan(SqliteDb& db, DaySpan span) {
    const auto first = OneTerm(db, kFirstTermSql);
    const auto last = OneTerm(db, kLastTermSql);
    // An empty table ends here, as it has no first row.
    if (!first || !last) return std::nullopt;
    sqlite::Statement st = db.Query("SolarTerm", kTermsOfDaysSql);
    // Moment begins with the term's day, so the texts of two days bound the terms between.
    const DaySpan window = SolarTermWindow(span);
    st.Bind(1, IsoDateText(window.first));
    // The upper bound is exclusive and one day later, because a text such as 2024-04-19T23:50
    // sorts after the bare 2024-04-19 and would be lost; below 2024-04-20 it is kept.
    st.Bind(2, IsoDateText(window.last + std::chrono::days{1}));
    std::vector<SolarTerm> terms;
    while (st.Step()) {
        auto term = TermOfRow(st);
        if (!term) return std::nullopt;
        terms.push_back(std::move(*term));
    }
    // No rows means that the window lies outside the table's moments.
    if (terms.empty()) return std::nullopt;
    try {
        return SolarTermTable(std::move(terms), *first, *last);
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

DaySpan SolarTermWindow(DaySpan span) {
    return {span.first - std::chrono::days{40}, span.last + std::chrono::days{40}};
}

bool CoversLunar(const SolarTermTable& part, const LunarTable& lunar) {
    // False for an empty lunar table, which sends the span load to the whole one.
    return !lunar.empty() && part.first().day <= lunar.firstComputableDay() &&
           part.last().day >= lunar.lastComputableDay();
}

// Both ends are inclusive: a first term on the first computable day passes, one a day later
// throws.
void CheckSolarTermsCover(const SolarTermTable& table, const LunarTable& lunar) {
    if (lunar.empty()) return;  // the lunar table reports its own defect
    const auto breach = [&](std::size_t row, const char* end, const SolarTerm& term, Date day) {
        return DataError("table SolarTerm, row " + std::to_string(row) + ", column Moment: the " +
                         end + " term, '" + term.moment + "', leaves " + DateText(day) +
                         " of table CalendarComparasing (" + lunar.RangeText() +
                         ") without its solar term");
    };
    if (table.first().day > lunar.firstComputableDay())
        throw breach(1, "first", table.first(), lunar.firstComputableDay());
    // The number of terms serves as the last row's number, which holds only when the table was
    // loaded whole.
    if (table.last().day < lunar.lastComputableDay())
        throw breach(table.terms().size(), "last", table.last(), lunar.lastComputableDay());
}

SolarTermTable LoadSolarTermTable(const std::filesystem::path& databaseFile) {
    SqliteDb db(databaseFile);
    QueryResult r = db.Read("SolarTerm", kSolarTermSql);
    if (r.columnNames.size() < 2) {
        throw DataError("table SolarTerm: " + std::to_string(r.columnNames.size()) +
                        " columns, 2 needed");
    }
    if (r.rows.empty()) throw DataError("table SolarTerm: no rows");
    std::vector<SolarTerm> terms;
    terms.reserve(r.rows.size());
    for (std::size_t row = 1; row <= r.rows.size(); ++row) {
        const std::string at = "table SolarTerm, row " + std::to_string(row);
        const Value& lon = r.rows[row - 1][0];
        const Value& moment = r.rows[row - 1][1];
        const double x = lon.AsNumber();
        // The order matters: NaN, fractions and values out of range are refused before the cast to
        // int, which could not hold them all.
        if (!lon.IsNumber() || x != std::trunc(x) || x < 0 || x >= 360 ||
            static_cast<int>(x) % 15 != 0) {
            throw DataError(at + ": Longitude '" + lon.AsText() +
                            "' is not a multiple of 15 degrees below 360");
        }
        // A moment that is not text takes the same error path as one that does not parse.
        auto term = moment.IsText()
                        ? ParseSolarTermMoment(static_cast<int>(x) / 15, moment.AsText())
                        : std::nullopt;
        if (!term) {
            throw DataError(at + ": Moment '" + moment.AsText() +
                            "' is not a moment YYYY-MM-DDTHH:MM+HH:MM");
        }
        terms.push_back(std::move(*term));
    }
    return SolarTermTable(std::move(terms));  // checks that the terms follow one another
}

SolarTermTable LoadSolarTermTable(const std::filesystem::path& databaseFile,
                                  const LunarTable& lunar) {
    // Defects within the table are thrown before its reach is compared with the lunar days.
    SolarTermTable table = LoadSolarTermTable(databaseFile);
    CheckSolarTermsCover(table, lunar);
    return table;
}

SolarTermTable LoadSolarTermTable(SqliteDb& db, const LunarTable& lunar, DaySpan span) {
    std::optional<SolarTermTable> part;
    try {
        part = TryLoadSpan(db, span);
    } catch (const Error&) {
        // A missing table or a failed query: the whole load names it.
    }
    if (part && CoversLunar(*part, lunar)) return std::move(*part);
    // Opens the file again through a connection of its own; db lends only the path.
    return LoadSolarTermTable(db.file(), lunar);
}

}  // namespace orv
