#include "refdata/solar_term_data.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/error.h"
#include "refdata/sqlite_db.h"

namespace orv {

namespace {
constexpr const char* kSolarTermSql = "SELECT * FROM SolarTerm ORDER BY rowid";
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
        if (!lon.IsNumber() || x != std::trunc(x) || x < 0 || x >= 360 ||
            static_cast<int>(x) % 15 != 0) {
            throw DataError(at + ": Longitude '" + lon.AsText() +
                            "' is not a multiple of 15 degrees below 360");
        }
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
    SolarTermTable table = LoadSolarTermTable(databaseFile);
    if (lunar.empty()) return table;  // the lunar table reports its own defect
    const auto& terms = table.terms();
    const auto breach = [&](std::size_t row, const char* end, Date day) {
        return DataError("table SolarTerm, row " + std::to_string(row) + ", column Moment: the " +
                         end + " term, '" + terms[row - 1].moment + "', leaves " + DateText(day) +
                         " of table CalendarComparasing (" + lunar.RangeText() +
                         ") without its solar term");
    };
    if (terms.front().day > lunar.firstComputableDay())
        throw breach(1, "first", lunar.firstComputableDay());
    if (terms.back().day < lunar.lastComputableDay())
        throw breach(terms.size(), "last", lunar.lastComputableDay());
    return table;
}

}  // namespace orv
