/*
 * Reads the reference tables from SQLite and checks them on the way. LoadReferenceData fills one
 * ReferenceData table by table, and a defect found becomes a DataError that names the table and
 * usually the row. The lunar table has quick paths that read statements directly and give up
 * without a message; the general load then repeats the work and names the defect. With a span of
 * days, the lunar table may be loaded in part and the choosers' lists are left out. NajiaCells,
 * also defined here, stores only the cells that were set and reads the others as empty.
 */
#include "refdata/reference_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "common/error.h"
#include "common/input_text.h"
#include "refdata/point_reference.h"
#include "refdata/sqlite_db.h"

namespace orv {

namespace {

// The loading queries. Rows come in stored order (rowid) everywhere except the lunar table,
// which is read in date order.
constexpr const char* kEarthlyBranchSql = "SELECT * FROM EarthlyBranch ORDER BY rowid";
constexpr const char* kHeavenlyStemSql = "SELECT * FROM heavenlystem ORDER BY rowid";
constexpr const char* kZodiacAnimalSql = "SELECT * FROM ZodiacAnimal ORDER BY rowid";
constexpr const char* kMonthSql = "SELECT * FROM Month ORDER BY rowid";
constexpr const char* kYangziSql = "SELECT * FROM Yangzi ORDER BY rowid";
constexpr const char* kNajiafaSql = "SELECT * FROM Najiafa ORDER BY rowid";
constexpr const char* kLingGuiSql = "SELECT * FROM LingGui ORDER BY rowid";
constexpr const char* kSoaringSql = "SELECT * FROM Soaring ORDER BY rowid";
constexpr const char* kPointSql = "SELECT * FROM Pointforstembranch ORDER BY rowid";
constexpr const char* kTecSql = "SELECT * FROM Tec ORDER BY rowid";
constexpr const char* kNaZiSql = "SELECT * FROM NaZi ORDER BY rowid";
constexpr const char* kSystemDataSql =
    "SELECT TableName, RowNumber, ColumnName, Value FROM SystemData ORDER BY rowid";
// Dates stored as YYYY-MM-DD sort as text in the order of time, so ORDER BY and BETWEEN work on
// the column as it is.
constexpr const char* kCalendarSql = "SELECT * FROM CalendarComparasing ORDER BY DayofChristian";
constexpr const char* kCalendarFirstSql =
    "SELECT * FROM CalendarComparasing ORDER BY DayofChristian LIMIT 1";
constexpr const char* kCalendarLastSql =
    "SELECT * FROM CalendarComparasing ORDER BY DayofChristian DESC LIMIT 1";
constexpr const char* kCalendarCountSql = "SELECT count(*) FROM CalendarComparasing";
constexpr const char* kCalendarSpanSql =
    "SELECT * FROM CalendarComparasing WHERE DayofChristian BETWEEN ?1 AND ?2 "
    "ORDER BY DayofChristian";
constexpr const char* kYearsSql = "SELECT Years FROM LiuZhuZiWu ORDER BY rowid";
constexpr const char* kAcuPointSql = "SELECT PointName FROM AcuPoint ORDER BY rowid";
constexpr const char* kMonthListSql = "SELECT Month FROM Month ORDER BY rowid";

using Rows = std::vector<std::vector<Value>>;

std::string At(const char* table, std::size_t row) {
    return "table " + std::string(table) + ", row " + std::to_string(row);
}

// Columns, unlike rows, are counted from 0, as the callers index a row's cells.
std::string At(const char* table, std::size_t row, std::size_t column) {
    return At(table, row) + ", column " + std::to_string(column);
}

// Reads a table whose columns are addressed by position, so it must have at least
// `columns` of them.
Rows ReadTable(SqliteDb& db, const char* table, const char* sql, std::size_t columns) {
    QueryResult r = db.Read(table, sql);
    if (r.columnNames.size() < columns) {
        throw DataError("table " + std::string(table) + ": " +
                        std::to_string(r.columnNames.size()) + " columns, " +
                        std::to_string(columns) + " needed");
    }
    return std::move(r.rows);
}

void RequireAtLeast(const Rows& rows, const char* table, std::size_t n) {
    if (rows.size() < n) {
        throw DataError("table " + std::string(table) + ": " + std::to_string(rows.size()) +
                        " rows, " + std::to_string(n) + " needed");
    }
}

// Guards the loaders that write row r to slot r of a fixed array; a row too many would be written
// past its end.
void RequireAtMost(const Rows& rows, const char* table, std::size_t n) {
    if (rows.size() > n) {
        throw DataError("table " + std::string(table) + ": " + std::to_string(rows.size()) +
                        " rows, at most " + std::to_string(n) + " fit");
    }
}

// A name every view shows: a blank one would leave a heading empty, a control character in
// one would reach the terminal or the page as it stands.
const std::string& CheckedName(const std::string& name, const char* table, std::size_t row) {
    if (name.empty()) throw DataError(At(table, row, 0) + ": the name is empty");
    if (!IsPrintableText(name))
        throw DataError(At(table, row, 0) + ": the name " + QuotedInput(name) +
                        " holds a control character");
    return name;
}

// Steps 1 to 3: a fixed count of names from column 0; rows after the count are ignored.
template <std::size_t N>
void LoadNames(SqliteDb& db, const char* table, const char* sql, std::size_t count,
               std::array<std::string, N>& names) {
    const Rows rows = ReadTable(db, table, sql, 1);
    RequireAtLeast(rows, table, count);
    // Row i of the table, rows[i - 1], goes to names[i]; names[0] is not filled, so stems and
    // branches keep their numbers from 1. N must therefore be greater than count.
    for (std::size_t i = 1; i <= count; ++i)
        names[i] = CheckedName(rows[i - 1][0].AsText(), table, i);
}

void LoadMonthNames(SqliteDb& db, ReferenceTables& t) {
    const Rows rows = ReadTable(db, "Month", kMonthSql, 1);
    RequireAtLeast(rows, "Month", 12);
    for (std::size_t i = 1; i <= 12; ++i) {
        CheckedName(rows[i - 1][0].AsText(), "Month", i);
        t.MonthNames[i] = rows[i - 1][0];
    }
}

// Fills YangziTable[1..12][1..5]: the first cell of the first row goes to [1][1]. Fewer than 12
// rows are accepted, and the slots after them stay as they were.
void LoadYangzi(SqliteDb& db, ReferenceTables& t) {
    const Rows rows = ReadTable(db, "Yangzi", kYangziSql, 5);
    RequireAtMost(rows, "Yangzi", 12);
    for (std::size_t r = 1; r <= rows.size(); ++r)
        for (std::size_t k = 1; k <= 5; ++k) t.YangziTable[r][k] = rows[r - 1][k - 1];
}

// A Najiafa key column: a whole number within lo..hi.
int NajiaIndex(const Value& v, std::size_t row, const char* what, int lo, int hi) {
    const std::string where = At("Najiafa", row) + ": " + what;
    if (v.IsEmpty()) throw DataError(where + " is empty");
    if (v.IsText()) throw DataError(where + " '" + v.AsText() + "' is not a number");
    const double x = v.AsNumber();
    // NaN differs from itself and fails here, as 2.5 does; an infinity passes and is caught by the
    // range test.
    if (x != std::trunc(x)) throw DataError(where + " " + v.AsText() + " is not a whole number");
    if (x < lo || x > hi) {
        throw DataError(where + " " + v.AsText() + " is outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
    }
    return static_cast<int>(x);
}

// Unlike the tables filled by row number, a row's place is given by its first three cells, so rows
// may come in any order and keys may be missing.
void LoadNajiafa(SqliteDb& db, ReferenceTables& t) {
    const Rows rows = ReadTable(db, "Najiafa", kNajiafaSql, 4);
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        const auto& row = rows[r - 1];
        const int s = NajiaIndex(row[0], r, "day stem", 1, 10);
        const int h = NajiaIndex(row[1], r, "hour stem", 1, 10);
        const int b = NajiaIndex(row[2], r, "hour branch", 1, 12);
        t.NajiaTable(s, h, b) = row[3];  // a later row with the same key wins
    }
}

template <std::size_t N>
void LoadPairs(SqliteDb& db, const char* table, const char* sql,
               std::array<std::array<Value, N>, 2>& pairs) {
    const Rows rows = ReadTable(db, table, sql, 2);
    RequireAtMost(rows, table, N - 1);  // row 0 is never filled
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        // The first index is the column and the second the row: cell 0 of row 3 goes to
        // pairs[0][3].
        pairs[0][r] = rows[r - 1][0];
        pairs[1][r] = rows[r - 1][1];
    }
}

// Rounds half to even, as the conversion to a 16-bit integer always has: 2.5 -> 2, 3.5 -> 4.
double RoundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    // Exactly half: the even neighbour wins. For -2.5, f is -3, which is odd, and the result is
    // -2.
    return std::fmod(f, 2) == 0 ? f : f + 1;
}

Value ToInt16(const Value& v, std::size_t row) {
    const double x = RoundHalfEven(v.AsNumber());  // empty reads as 0
    // The range is tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768
    // and does not.
    if (!std::isfinite(x) || x < -32768 || x > 32767) {
        throw DataError(At("Pointforstembranch", row, 3) + ": " + v.AsText() +
                        " does not fit a 16-bit integer");
    }
    return Value(x);
}

void LoadStemBranchPoints(SqliteDb& db, ReferenceTables& t) {
    const Rows rows = ReadTable(db, "Pointforstembranch", kPointSql, 4);
    RequireAtMost(rows, "Pointforstembranch", 12);
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        const auto& row = rows[r - 1];
        // The turtle rule adds these numbers; a text would silently count as 0.
        for (std::size_t c = 0; c < 4; ++c) {
            if (row[c].IsText()) {
                throw DataError(At("Pointforstembranch", r, c) + ": '" + row[c].AsText() +
                                "' is not a number");
            }
        }
        // The first three cells are kept as they are, empty ones too; the fourth is always stored
        // as a number, with an empty cell becoming 0.
        for (std::size_t c = 0; c < 3; ++c) t.StemBranchPointTable[r][c] = row[c];
        t.StemBranchPointTable[r][3] = ToInt16(row[3], r);
    }
}

void LoadTechniqueNames(SqliteDb& db, ReferenceTables& t) {
    const Rows rows = ReadTable(db, "Tec", kTecSql, 1);
    // The list grows to the table but never shrinks, so slots past the last row keep their former
    // value. Technique names start at index 0, not 1.
    if (rows.size() > t.TechniqueNames.size()) t.TechniqueNames.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CheckedName(rows[i][0].AsText(), "Tec", i + 1);
        t.TechniqueNames[i] = rows[i][0];
    }
}

// Keeps a table as it was read, with its column names, and builds isNull beside rows: the two have
// the same shape.
StoredTable Stored(QueryResult r) {
    StoredTable nazi;
    nazi.columnNames = std::move(r.columnNames);
    for (auto& row : r.rows) {
        std::vector<bool> nulls;
        for (const Value& v : row) nulls.push_back(v.IsEmpty());
        nazi.isNull.push_back(std::move(nulls));
        nazi.rows.push_back(std::move(row));
    }
    return nazi;
}

StoredTable LoadNaZi(SqliteDb& db) {
    return Stored(db.Read("NaZi", kNaZiSql));
}

// The systems' own tables, one row per cell: build_db writes each data/systems/<Table>.csv
// so, with a fixed layout that a fixed query reads.
std::map<std::string, StoredTable, std::less<>> LoadSystemTables(SqliteDb& db) {
    std::map<std::string, StoredTable, std::less<>> tables;
    // A database without this table loads normally; SystemTable then throws for each name it is
    // asked for.
    if (!db.HasTable("SystemData")) return tables;
    const QueryResult cells = db.Read("SystemData", kSystemDataSql);
    if (cells.columnNames.size() != 4)
        throw DataError("table SystemData: " + std::to_string(cells.columnNames.size()) +
                        " columns, expected TableName, RowNumber, ColumnName, Value");
    for (std::size_t r = 1; r <= cells.rows.size(); ++r) {
        const std::vector<Value>& cell = cells.rows[r - 1];
        const std::string name = cell[0].AsText();
        const auto row = cell[1].IsNumber() ? static_cast<long long>(cell[1].AsNumber()) : 0;
        // The upper limit also bounds the resize further down, which makes room for every row up
        // to the given number.
        if (name.empty() || row < 1 || row > 1'000'000)
            throw DataError(At("SystemData", r) + ": no table name or no row number from 1");
        StoredTable& t = tables[name];
        const std::string column = cell[2].AsText();
        // Columns are numbered in the order in which their names first appear, whatever row they
        // belong to.
        auto c = std::find(t.columnNames.begin(), t.columnNames.end(), column);
        if (c == t.columnNames.end()) c = t.columnNames.insert(t.columnNames.end(), column);
        const auto col = static_cast<std::size_t>(c - t.columnNames.begin());
        const auto index = static_cast<std::size_t>(row - 1);
        // Cells may come in any order, so the table grows as needed. With only column a known, a
        // cell for row 3, column b has col 1 and index 2: the table grows to 3 rows, that row to 2
        // cells, and the skipped one is marked null.
        if (t.rows.size() <= index) {
            t.rows.resize(index + 1);
            t.isNull.resize(index + 1);
        }
        if (t.rows[index].size() <= col) {
            t.rows[index].resize(col + 1);
            t.isNull[index].resize(col + 1, true);
        }
        t.rows[index][col] = cell[3];
        t.isNull[index][col] = cell[3].IsEmpty();
    }
    for (auto& [tableName, t] : tables) {  // every row as wide as its table; a missing cell is NULL
        // Rows met before a later column appeared are still too short; without this, rows and
        // columnNames would differ in width.
        for (std::size_t k = 0; k < t.rows.size(); ++k) {
            t.rows[k].resize(t.columnNames.size());
            t.isNull[k].resize(t.columnNames.size(), true);
        }
    }
    return tables;
}

std::optional<LunarMonthRow> SpanRow(const sqlite::Statement& st);

// The rows read straight from the statement, without the cells of a general read; nullopt
// at the first row that is not two well-formed texts, which the general read then names.
std::optional<LunarTable> TryLoadLunarDirect(SqliteDb& db) {
    sqlite::Statement st = db.Query("CalendarComparasing", kCalendarSql);
    if (st.ColumnCount() < 2) return std::nullopt;
    std::vector<LunarMonthRow> rows;
    rows.reserve(2600);  // the shipped table: 2425 months
    while (st.Step()) {
        auto row = SpanRow(st);
        if (!row) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    if (rows.empty()) return std::nullopt;
    try {
        // The constructor checks the rows and may throw; LoadLunar builds the table again from the
        // general read and lets that error out.
        return LunarTable(std::move(rows));
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Tries the direct read first. Whatever stops it, the rows are read a second time with every cell
// checked, so a defect is named by row; correct tables pay for one read only.
LunarTable LoadLunar(SqliteDb& db) {
    try {
        if (auto direct = TryLoadLunarDirect(db)) return std::move(*direct);
    } catch (const Error&) {
        // Named below, as every defect of the table is.
    }
    const char* table = "CalendarComparasing";
    const Rows rows = ReadTable(db, table, kCalendarSql, 2);
    if (rows.empty()) throw DataError("table CalendarComparasing: no rows");
    std::vector<LunarMonthRow> parsed;
    parsed.reserve(rows.size());
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        const Value& day = rows[r - 1][0];
        const Value& lunar = rows[r - 1][1];
        const auto date = day.IsText() ? ParseIsoDate(day.AsText()) : std::nullopt;
        if (!date) {
            throw DataError(At(table, r) + ": DayofChristian '" + day.AsText() +
                            "' is not a date YYYY-MM-DD");
        }
        auto row = lunar.IsText() ? ParseLunarText(lunar.AsText()) : std::nullopt;
        if (!row) {
            throw DataError(At(table, r) + " (" + IsoDateText(*date) + "): '" + lunar.AsText() +
                            "' is not a lunar date M/D/L");
        }
        row->firstOfMonth = *date;
        parsed.push_back(std::move(*row));
    }
    return LunarTable(std::move(parsed));  // checks that the months follow one another
}

// A lunar row read straight from its statement; nullopt for anything but two well-formed
// texts (the whole table's load then names the defect).
std::optional<LunarMonthRow> SpanRow(const sqlite::Statement& st) {
    // The types are asked before the texts, so a number or NULL cell ends in nullopt and is never
    // parsed.
    if (st.ColumnCount() < 2 || st.Type(0) != sqlite::ColumnType::Text ||
        st.Type(1) != sqlite::ColumnType::Text)
        return std::nullopt;
    const auto date = ParseIsoDate(st.Text(0));
    auto row = date ? ParseLunarText(st.Text(1)) : std::nullopt;
    if (row) row->firstOfMonth = *date;
    return row;
}

std::optional<LunarMonthRow> OneRow(SqliteDb& db, const char* sql) {
    sqlite::Statement st = db.Query("CalendarComparasing", sql);
    if (!st.Step()) return std::nullopt;
    return SpanRow(st);
}

// Numbers the months in one sequence so that a difference counts months: 2024-03 is 2024 * 12 + 2
// = 24290, 2023-12 is 24287, and they lie 3 apart.
long MonthsFromYearZero(Date d) { return YearOf(d) * 12L + MonthOf(d) - 1; }

// The rows of the span's months, and the table's ends; nullopt when anything disagrees.
std::optional<LunarTable> TryLoadLunarSpan(SqliteDb& db, DaySpan days) {
    const auto first = OneRow(db, kCalendarFirstSql);
    const auto last = OneRow(db, kCalendarLastSql);
    if (!first || !last) return std::nullopt;
    sqlite::Statement count = db.Query("CalendarComparasing", kCalendarCountSql);
    if (!count.Step()) return std::nullopt;
    const long months = MonthsFromYearZero(last->firstOfMonth) - MonthsFromYearZero(first->firstOfMonth) + 1;
    // One row for each month is assumed from here on: the offset below is computed from dates and
    // must equal the row's index in the whole table. A single missing or doubled month makes the
    // numbers differ, and the whole load takes over.
    if (count.Int(0) != months) return std::nullopt;

    const DaySpan window = LunarRowWindow(days);
    sqlite::Statement st = db.Query("CalendarComparasing", kCalendarSpanSql);
    st.Bind(1, IsoDateText(window.first));
    st.Bind(2, IsoDateText(window.last));
    std::vector<LunarMonthRow> rows;
    // Room for the whole table: the pages a short span leaves unused are never touched, and
    // a long one is not copied as it grows.
    rows.reserve(static_cast<std::size_t>(months));
    while (st.Step()) {
        auto row = SpanRow(st);
        if (!row) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    // With a table from 1900-01 and a first row of 2023-01 the offset is 123 * 12 = 1476.
    const long offset =
        rows.empty() ? 0 : MonthsFromYearZero(rows.front().firstOfMonth) - MonthsFromYearZero(first->firstOfMonth);
    try {
        return LunarTable(std::move(rows), static_cast<std::size_t>(offset), *first, *last);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// A span is only a shortcut: when it cannot be loaded, the whole table is, so the caller may
// receive more months than it asked for.
LunarTable LoadLunarSpan(SqliteDb& db, DaySpan days) {
    try {
        if (auto table = TryLoadLunarSpan(db, days)) return std::move(*table);
    } catch (const Error&) {
        // A missing table or a failed query: the whole load names it.
    }
    return LoadLunar(db);
}

// The year chooser offers these years to the month view, which needs every month of the
// year and the month after it from the lunar table.
std::vector<int> LoadYears(SqliteDb& db, const LunarTable& lunar) {
    const Rows rows = ReadTable(db, "LiuZhuZiWu", kYearsSql, 1);
    std::vector<int> years;
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        const Value& v = rows[r - 1][0];
        const double x = v.AsNumber();
        // With 9998 as the last year, y + 1 below is at most 9999 and keeps four digits. IsNumber
        // is asked too because other cells read as numbers as well, an empty one as 0.
        if (!v.IsNumber() || x != std::trunc(x) || x < 1 || x > 9998) {
            throw DataError(At("LiuZhuZiWu", r) + ": '" + v.AsText() + "' is not a year");
        }
        const int y = static_cast<int>(x);
        // January of the year and of the next one are enough, because LunarTable has checked that
        // the months between follow one another.
        if (!lunar.IndexOfMonth(MakeDate(y, 1, 1)) || !lunar.IndexOfMonth(MakeDate(y + 1, 1, 1))) {
            throw DataError(At("LiuZhuZiWu", r) + ": year " + std::to_string(y) +
                            " is not covered by table CalendarComparasing (" + lunar.RangeText() +
                            ")");
        }
        years.push_back(y);
    }
    return years;
}

std::vector<std::string> LoadAcuPoints(SqliteDb& db) {
    const Rows rows = ReadTable(db, "AcuPoint", kAcuPointSql, 1);
    // Every view names its points from this table: without rows, names would silently stay
    // pinyin and every point typed would be "not in the point list".
    if (rows.empty()) throw DataError("table AcuPoint: no rows; the point list is empty");
    std::vector<std::string> points;
    for (std::size_t r = 1; r <= rows.size(); ++r) {
        std::string name = rows[r - 1][0].AsText();
        // The point selector searches the cells for this text; an empty one would match all.
        if (name.empty()) throw DataError(At("AcuPoint", r) + ": PointName is empty");
        if (!IsPrintableText(name))
            throw DataError(At("AcuPoint", r) + ": PointName " + QuotedInput(name) +
                            " holds a control character");
        points.push_back(std::move(name));
    }
    return points;
}

std::vector<std::string> LoadMonthList(SqliteDb& db) {
    // Takes the column by its name and keeps every row, while LoadMonthNames takes the first
    // column and twelve rows.
    std::vector<std::string> months;
    for (const auto& row : ReadTable(db, "Month", kMonthListSql, 1))
        months.push_back(row[0].AsText());
    return months;
}

}  // namespace

// Numbers the cells without gaps: 11 * 11 * 13 = 1573 keys, as index 0 is allowed too. (1, 2, 3)
// gives (1 * 11 + 2) * 13 + 3 = 172; the highest, (10, 10, 12), gives 1572.
std::size_t NajiaCells::Key(int dayStem, int hourStem, int hourBranch) {
    if (dayStem < 0 || dayStem > 10 || hourStem < 0 || hourStem > 10 || hourBranch < 0 || hourBranch > 12)
        throw std::out_of_range("Najiafa cell out of range");
    return (static_cast<std::size_t>(dayStem) * 11 + static_cast<std::size_t>(hourStem)) * 13 +
           static_cast<std::size_t>(hourBranch);
}

// Reading never adds a cell: slot 0 means that none was stored, and the caller gets a reference to
// one shared empty Value. Other slots hold the position in cells_ plus 1.
const Value& NajiaCells::operator()(int dayStem, int hourStem, int hourBranch) const {
    static const Value kEmpty;
    const std::uint16_t slot = slot_[Key(dayStem, hourStem, hourBranch)];
    return slot == 0 ? kEmpty : cells_[slot - 1];
}

// Asking through a non-const object adds an empty cell for a new key, even if nothing is assigned.
// With 1573 keys at most, the position fits 16 bits.
Value& NajiaCells::operator()(int dayStem, int hourStem, int hourBranch) {
    std::uint16_t& slot = slot_[Key(dayStem, hourStem, hourBranch)];
    if (slot == 0) {
        cells_.emplace_back();
        slot = static_cast<std::uint16_t>(cells_.size());
    }
    return cells_[slot - 1];
}

// Compares key by key, not storage: cells_ follows the order of insertion, which may differ
// between equal tables, and a stored empty cell equals one never stored.
bool operator==(const NajiaCells& a, const NajiaCells& b) {
    for (int s = 0; s <= 10; ++s)
        for (int h = 0; h <= 10; ++h)
            for (int r = 0; r <= 12; ++r)
                if (a(s, h, r) != b(s, h, r)) return false;
    return true;
}

// Widens the span to whole years with a margin. For 2024-01-20 alone, 40 days back is 2023-12-11
// and 40 ahead 2024-02-29, so the window is 2023-01-01 to 2027-01-01. The image and the database
// load both use it, which makes them choose the same rows.
DaySpan LunarRowWindow(DaySpan days) {
    return {MakeDate(YearOf(days.first - std::chrono::days{40}), 1, 1),
            MakeDate(YearOf(days.last + std::chrono::days{40}) + 3, 1, 1)};
}

ReferenceData LoadReferenceData(const std::filesystem::path& databaseFile, ReferenceParts parts,
                                std::optional<DaySpan> days) {
    SqliteDb db(databaseFile);
    return LoadReferenceData(db, parts, days);
}

ReferenceData LoadReferenceData(SqliteDb& db, ReferenceParts parts, std::optional<DaySpan> days) {
    ReferenceData data;
    ReferenceTables& t = data.tables;
    // The order of the loads decides which defect is reported first, as the first one throws.
    LoadNames(db, "EarthlyBranch", kEarthlyBranchSql, 12, t.BranchNames);
    LoadNames(db, "heavenlystem", kHeavenlyStemSql, 10, t.StemNames);
    LoadNames(db, "ZodiacAnimal", kZodiacAnimalSql, 12, t.ZodiacNames);
    LoadMonthNames(db, t);
    LoadYangzi(db, t);
    LoadNajiafa(db, t);
    LoadPairs(db, "LingGui", kLingGuiSql, t.LingGuiTable);
    LoadPairs(db, "Soaring", kSoaringSql, t.SoaringTable);
    LoadStemBranchPoints(db, t);
    LoadTechniqueNames(db, t);

    data.nazi = LoadNaZi(db);
    // Must come before LoadYears, which checks its years against this table; a span's part need
    // not hold them all, so years are loaded only without a span.
    data.lunar = LoadLunarTable(db, days);
    if (!days) data.years = LoadYears(db, data.lunar);
    data.acupoints = LoadAcuPoints(db);
    if (parts == ReferenceParts::All) data.pointReferences = LoadPointReferences(db);
    if (!days) data.monthList = LoadMonthList(db);
    data.systemTables = LoadSystemTables(db);
    return data;
}

LunarTable LoadLunarTable(SqliteDb& db, std::optional<DaySpan> days) {
    return days ? LoadLunarSpan(db, *days) : LoadLunar(db);
}

const StoredTable& ReferenceData::SystemTable(std::string_view name) const {
    const auto found = systemTables.find(name);
    if (found == systemTables.end()) throw DataError("table " + std::string(name) + " is missing");
    return found->second;
}

}  // namespace orv
