/*
 * Feeds raw bytes to the calendar parsers, the formula reader and the database loader, and checks
 * that what they accept keeps its rules. An entry parses its input and holds the answer against a
 * range, the matching writer or the input itself; a breach is reported through Check.
 * ReferenceDbEntry goes furthest: it edits a built-in script of tables, writes the result as an
 * SQLite file, loads that file and computes the views from the loaded data. Those steps depend on
 * their order and share one temporary path per process. FuzzTargets hands out the entries by name.
 */
#include "fuzz_entries.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "calendar/date.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_table.h"
#include "calendar/sexagenary.h"
#include "common/error.h"
#include "printing/print_records.h"
#include "printing/selection_formula.h"
#include "refdata/reference_tables.h"
#include "sqlite/sqlite.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "views/point_selector.h"
#include "weekly/week_table.h"

namespace orv::fuzz {

namespace {

using std::chrono::days;

// FuzzFailure does not derive from orv::Error, so a failed check inside a try block here passes
// the handlers for Error and reaches the caller.
void Check(bool ok, const std::string& what) {
    if (!ok) throw FuzzFailure(what);
}

// The pieces are views into s, so the caller's buffer must outlive them. An empty line in the
// middle is kept, but a final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view s, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    while (!s.empty() && lines.size() < maxLines) {
        const auto nl = s.find('\n');
        lines.push_back(s.substr(0, nl));
        if (nl == std::string_view::npos) break;
        s.remove_prefix(nl + 1);
    }
    return lines;
}

// "Double 4/27" or "11/3": month 1..12, day 1..30.
bool IsLunarDateText(std::string_view t) {
    // Seven characters are "Double" and its blank, so "Double 4/27" goes on as "4/27" with the
    // slash at index 1.
    if (t.starts_with("Double ")) t.remove_prefix(7);
    const auto slash = t.find('/');
    if (slash == std::string_view::npos) return false;
    int m = 0, d = 0;
    const auto [me, mec] = std::from_chars(t.data(), t.data() + slash, m);
    const auto [de, dec] = std::from_chars(t.data() + slash + 1, t.data() + t.size(), d);
    // Both numbers must use up their whole part, which refuses "4/27x". The tests for a leading
    // zero come last: by then each part is known to hold a digit, so reading t[slash + 1] stays
    // inside the text.
    return mec == std::errc() && me == t.data() + slash && dec == std::errc() &&
           de == t.data() + t.size() && m >= 1 && m <= 12 && d >= 1 && d <= 30 &&
           t.front() != '0' && t[slash + 1] != '0';
}

// ---- the reference database built from text --------------------------------------------
//
// Input lines:
//   "@Table"              replace the rows of Table (its template columns kept)
//   "@Table a:TEXT,b,c"   replace Table with these columns (an optional declared type each)
//   "+Table"              append rows to Table
//   "-Table"              drop Table
//   anything else         a row of the table named last: cells separated by "|"
// Cells: "~" NULL, "!" + hex digits a blob, "=" + text that text, otherwise an integer or a
// real when the whole cell reads as one, else the text.

struct TableSpec {
    std::vector<std::string> columns;  // "name" or "name:TYPE"
    // A row may have more or fewer cells than there are columns; CreateTable binds no cell beyond
    // the last column.
    std::vector<std::vector<std::string>> rows;
};

// Valid, small tables: with no input the database loads and every view can be computed for
// 2005 (the lunar rows run from 12/1/2004 to 2/1/2006).
constexpr const char* kTemplate = R"(@EarthlyBranch BranchName:TEXT
Zi
Chou
Yin
Mao
Chen
Si
Wu
Wei
Shen
You
Xu
Hai
@heavenlystem StemName:TEXT
Jia
Yi
Bing
Ding
Wu
Ji
Geng
Xin
Ren
Gui
@ZodiacAnimal Animal:TEXT
Rat
Ox
Tiger
Rabbit
Dragon
Snake
Horse
Goat
Monkey
Rooster
Dog
Pig
@Month Month:TEXT
January
February
March
April
May
June
July
August
September
October
November
December
@Yangzi Part1:TEXT,Part2:TEXT,Part3:TEXT,Part4:TEXT,Part5:TEXT
GB44|SI2|ST43, GB40|LI5|BL40
LR1|HT8|SP3, LR3|LU8|KI10
SI1|ST44|LI3, SI4|BL60|GB34
HT9|SP2|LU9, HT7|KI7|LR8
ST45|LI2|BL65, ST42|GB38|SI8
SP1|LU10|KI3, SP3|LR4|HT3
LI1|BL66|GB41, LI4|SI5|ST36
LU11|KI2|LR3, LU9|HT4|SP9
BL67|GB43|SI3, BL64|ST41|LI11
KI1|LR2|HT7, KI3|SP5|LU5
TE1|TE2|TE3, TE4|TE6|TE10
PC9|PC8|PC7|PC5|PC3
@Najiafa DayStem:INTEGER,HourStem:INTEGER,HourBranch:INTEGER,Point:TEXT
1|1|11|GB44
2|3|1|SI2
3|5|3|ST43
4|7|5|LI5
5|9|7|BL40
6|1|9|LR1
7|3|11|HT8
8|5|1|SP3
9|7|3|LU8
10|9|5|KI10
@LingGui HostPoint:TEXT,CoupledPoint:TEXT
BL62|SI3
KI6|LU7
TE5|GB41
GB41|TE5
KI6|LU7
SP4|PC6
SI3|BL62
PC6|SP4
LU7|KI6
@Soaring HostPoint:TEXT,CoupledPoint:TEXT
SP4|PC6
BL62|SI3
PC6|SP4
KI6|LU7
GB41|TE5
LU7|KI6
TE5|GB41
SI3|BL62
SP4|PC6
BL62|SI3
@Pointforstembranch DayStem:INTEGER,DayBranch:INTEGER,HourStem:INTEGER,HourBranch:INTEGER
10|7|9|9
9|10|8|8
7|8|7|7
8|8|6|6
7|10|5|5
10|7|9|4
9|7|8|9
7|10|7|8
8|9|6|7
7|9|5|6
0|10|0|5
0|7|0|4
@Tec TechniqueName:TEXT
Heavenly Stem Adopting
Earthly Branch Adopting
Mysterious Turtle
Soaring
Son Generating
Chinese Calendar
Current Open Points
@LiuZhuZiWu Years:INTEGER
2005
@AcuPoint PointName:TEXT,Channel:TEXT,PinyinTones:TEXT,Simplified:TEXT,Traditional:TEXT,English:TEXT,Category:TEXT,Phase:TEXT,Vessel:TEXT
GB44 Zuqiaoyin|Gallbladder|Zúqiàoyīn|足窍阴|足竅陰|Foot Orifice Yin|Jing-Well|Metal|
TE1 Guanchong|San Jiao|Guānchōng|关冲|關衝|Passage Hub|Jing-Well|Metal|
LU7 Lieque|Lung|Lièquē|列缺|列缺|Broken Sequence|Luo-Connecting; Confluent||Ren Mai
@NaZi Meridian:TEXT,Tonify:TEXT,Sedate:TEXT,Even or Missed:TEXT
GB|TE3|GB38|GB41, GB40
LR|GB43|LR2|LR1, LR3
LU|LR8|LU5|LU8, LU9
LI|LU9|LI2|LI1, LI4
ST|LI11|ST45|ST36, ST42
SP|ST41|SP5|SP3
HT|SP2|HT7|HT8, HT7
SI|HT9|SI8|SI5, SI4
BL|SI3|BL65|BL66, BL64
KI|BL67|KI1|KI10, KI3
PC|KI7|PC7|PC8, PC7
TE|PC9|TE10|TE6, TE4
@CalendarComparasing DayofChristian:TEXT,ChineseDate:TEXT
2004-12-01|10/20/30
2005-01-01|11/21/29
2005-02-01|12/23/30
2005-03-01|1/21/29
2005-04-01|2/23/30
2005-05-01|3/23/29
2005-06-01|4/25/30
2005-07-01|5/25/29
2005-08-01|6/27/30
2005-09-01|7/28/30
2005-10-01|8/28/29
2005-11-01|9/30/30
2005-12-01|11/1/30
2006-01-01|12/2/29
2006-02-01|1/4/30
)";

// Keeps a fuzzed database small enough that an input runs in milliseconds.
constexpr std::size_t kMaxRowsPerTable = 400;
// Applies to the column list of an "@" line; further names are cut off there.
constexpr std::size_t kMaxColumns = 12;

// Gives at least one cell, even for an empty line, and keeps empty cells: "a||b" makes three, and
// a separator at the end makes a last empty one.
std::vector<std::string> SplitCells(std::string_view line, char sep) {
    std::vector<std::string> cells;
    for (;;) {
        const auto p = line.find(sep);
        cells.emplace_back(line.substr(0, p));
        if (p == std::string_view::npos) return cells;
        line.remove_prefix(p + 1);
    }
}

// Runs twice on the same map, first with the template and then with the fuzzed input, so the input
// edits tables that are already valid. Holding a pointer to the current table is sound because
// inserting into a std::map does not move its other elements.
void ApplyScript(std::string_view script, std::map<std::string, TableSpec>& tables) {
    TableSpec* current = nullptr;
    for (std::string_view line : Lines(script, 4000)) {
        // The first character decides, so a row cannot begin with a minus sign: "-5|3" drops a
        // table named "5|3". An empty line is a row with one empty cell.
        if (!line.empty() && (line[0] == '@' || line[0] == '+' || line[0] == '-')) {
            const auto blank = line.find(' ');
            // For "@Month Month:TEXT" the blank is at index 6, so five characters from index 1
            // give "Month". With no blank the rest of the line is the name.
            const std::string name(
                line.substr(1, blank == std::string_view::npos ? blank : blank - 1));
            // Forgetting the current table first means that rows after a drop or a nameless line
            // go nowhere, and that no pointer is left to an erased table.
            current = nullptr;
            if (name.empty()) continue;
            if (line[0] == '-') {
                tables.erase(name);
                continue;
            }
            // Creates the table when the name is new, so "+Table" also works for one the template
            // lacks; it then has the single column c0.
            current = &tables[name];
            if (current->columns.empty()) current->columns = {"c0"};
            // Appending keeps the existing columns; a column list after the name is ignored.
            if (line[0] == '+') continue;
            current->rows.clear();
            if (blank != std::string_view::npos) {
                current->columns = SplitCells(line.substr(blank + 1), ',');
                if (current->columns.size() > kMaxColumns) current->columns.resize(kMaxColumns);
            }
            if (current->columns.empty()) current->columns = {"c0"};
            continue;
        }
        // The limit counts the template's rows too, and rows beyond it are dropped without an
        // error.
        if (current && current->rows.size() < kMaxRowsPerTable) {
            current->rows.push_back(SplitCells(line, '|'));
        }
    }
}

// "name" with embedded quotes doubled: a fuzzed column name stays one identifier.
std::string Quoted(std::string_view name) {
    // The name a"b becomes "a""b", which SQL reads as one identifier.
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The tests run from the most specific form to plain text, and the first that fits decides the
// SQLite type stored. An empty cell fits none of them and is stored as empty text.
void BindCell(sqlite::Statement& st, int index, const std::string& cell) {
    if (cell == "~") {
        st.BindNull(index);
        return;
    }
    if (!cell.empty() && cell[0] == '!') {
        std::string bytes;
        // Two digits make one byte, and an odd last digit is dropped: "!4a5" gives the single byte
        // 0x4A. A pair that does not start with a hex digit leaves v at 0 and still adds a zero
        // byte.
        for (std::size_t i = 1; i + 1 < cell.size(); i += 2) {
            unsigned v = 0;
            std::from_chars(cell.data() + i, cell.data() + i + 2, v, 16);
            bytes += static_cast<char>(v);
        }
        st.BindBlob(index, bytes);
        return;
    }
    if (!cell.empty() && cell[0] == '=') {
        // Forces text where the later tests would see a number, so "=12" stores the text 12.
        st.Bind(index, std::string_view(cell).substr(1));
        return;
    }
    const char* b = cell.data();
    const char* e = b + cell.size();
    long long i = 0;
    // The whole cell must be used up: "2005-01-01" stops after 2005 and ends as text. An integer
    // too large for long long fails here and is tried as a real next.
    if (auto [p, ec] = std::from_chars(b, e, i); ec == std::errc() && p == e && b != e) {
        st.Bind(index, static_cast<std::int64_t>(i));
        return;
    }
    double x = 0;
    // from_chars also reads "inf" and "nan", so those cells arrive as reals, not as text.
    if (auto [p, ec] = std::from_chars(b, e, x); ec == std::errc() && p == e && b != e) {
        st.Bind(index, x);
        return;
    }
    st.Bind(index, std::string_view(cell));
}

// A table the fuzzed script declares; SQLite may refuse it (a duplicate column, say), which
// only means the database lacks it.
void CreateTable(const sqlite::Connection& db, const std::string& name, const TableSpec& spec) {
    std::string create = "CREATE TABLE " + Quoted(name) + " (";
    for (std::size_t c = 0; c < spec.columns.size(); ++c) {
        const std::string& col = spec.columns[c];
        const auto colon = col.find(':');
        const std::string type = colon == std::string::npos ? "" : col.substr(colon + 1);
        // "DayStem:INTEGER" becomes "DayStem" INTEGER. A type that is not all letters is left off,
        // and the column is still made.
        create += (c ? ", " : "") + Quoted(col.substr(0, colon));
        // Declared types are letters only, so a fuzzed one cannot reach beyond the column.
        if (std::all_of(type.begin(), type.end(),
                        [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
            create += " " + type;
    }
    create += ")";
    std::string insert = "INSERT INTO " + Quoted(name) + " VALUES (";
    // One placeholder for each column, so three columns give "?, ?, ?" whatever the length of the
    // rows.
    for (std::size_t c = 0; c < spec.columns.size(); ++c) insert += c ? ", ?" : "?";
    insert += ")";
    try {
        db.Exec(create.c_str());
        sqlite::Statement st = db.Prepare(insert.c_str());
        for (const auto& row : spec.rows) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this comes before the cells of each row, also after a row that failed.
            st.Reset();
            for (std::size_t c = 0; c < spec.columns.size() && c < row.size(); ++c)
                BindCell(st, static_cast<int>(c + 1), row[c]);
            // Only Run is guarded here. An SqliteError from a bind reaches the outer handler and
            // ends this table, with the rows already inserted left in place.
            try {
                st.Run();
            } catch (const sqlite::SqliteError&) {
                // A row SQLite refuses is left out; the others still go in.
            }
        }
    } catch (const sqlite::SqliteError&) {
    }
}

// Builds the database in memory and writes its image to path in one go.
void BuildDatabase(std::string_view input, const std::string& path) {
    // The map fixes the order of creation by name, so the same input builds the tables in the same
    // order. Its keys are case-sensitive and SQLite's table names are not: with both "Month" and
    // "month", the first is created and the second is refused.
    std::map<std::string, TableSpec> tables;
    ApplyScript(kTemplate, tables);
    ApplyScript(input, tables);

    const sqlite::Connection db = sqlite::Connection::OpenInMemory();
    // One transaction covers all tables. It is committed before Serialize, so the image is of a
    // finished database.
    sqlite::Transaction build = db.Begin();
    for (const auto& [name, spec] : tables) CreateTable(db, name, spec);
    build.Commit();

    const std::string image = db.Serialize();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Not an orv::Error, so a temporary folder that cannot be written stops the run instead of
    // passing for refused input.
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fwrite(image.data(), 1, image.size(), f);
    std::fclose(f);
}

// Lets f refuse its input with orv::Error; a FuzzFailure or another exception goes on to the
// caller.
template <typename F>
void ExpectOnlyOrvErrors(F&& f) {
    try {
        f();
    } catch (const Error&) {
    }
}

// Every view over the loaded data, each allowed to refuse with orv::Error.
void ComputeViews(const ReferenceData& data) {
    // A Sunday, the first day of the seven-day span, which ends on Saturday 8 January. The
    // template's lunar rows cover it.
    const Date sunday = MakeDate(2005, 1, 2);
    // Each system has its own guard, so one that refuses the data does not keep the rest from
    // being computed.
    for (int system = kHeavenlyStem; system <= kSonGenerating; ++system) {
        ExpectOnlyOrvErrors([&] {
            const WeekTable t = FillWithRecovery(data, sunday, sunday + days{6},
                                                 SystemOfStoredNumber(system))
                                    .table;
            WeeklyPrint(t, SystemName(data.tables, InfoOf(t.week.system)));
        });
    }
    // 2005 suits the template's lunar rows; the first stored year is whatever the input put there.
    // With the template unchanged both are 2005 and the month is computed twice.
    for (int year : {2005, data.years.empty() ? 2005 : data.years.front()}) {
        ExpectOnlyOrvErrors([&] {
            const MonthView v = ChineseCalendar(data, year, 2);
            CalendarPrint(v.cells, data.tables.MonthNames[2].AsText(), std::to_string(year));
        });
    }
    ExpectOnlyOrvErrors([&] {
        // Late on a Saturday evening, so the following day belongs to the next week and the view
        // has to reach across the boundary.
        const CurrentPointsView v =
            CurrentPoints(data, LocalDateTime{MakeDate(2005, 2, 12), 23, 30, 0});
        CurrentPointsPrint(v, v.time);
    });
    ExpectOnlyOrvErrors([&] {
        // The template's cells name points by code alone.
        const std::string key =
            data.pointReferences.empty() ? "" : data.pointReferences.front().code;
        const auto items = SelectorLines(data, sunday, key);
        SelectorPrint(key, sunday, sunday + days{6}, items);
    });
}

// The process id keeps fuzzing jobs that run side by side from overwriting each other's file.
// Within a process the path is the same for every input.
std::string TempDatabasePath() {
    return (std::filesystem::temp_directory_path() /
            ("orvanta-fuzz-" + std::to_string(::getpid()) + ".db"))
        .string();
}

}  // namespace

void DateTextEntry(std::string_view input) {
    if (const auto d = ParseDateText(input)) {
        const int y = YearOf(*d);
        Check(y >= 1000 && y <= 9999, "ParseDateText accepted a year outside 1000..9999");
        // Compares optionals, so a written date that fails to parse counts as a mismatch too.
        Check(ParseDateText(DateText(*d)) == d, "DateText does not read back: " + DateText(*d));
    }
    if (const auto d = ParseIsoDate(input)) {
        // Stricter than the check above: the accepted text itself must come back, so only one
        // spelling of a date may pass.
        Check(IsoDateText(*d) == input, "ParseIsoDate accepted a text IsoDateText does not write");
    }
}

// The first line may be an ISO date, whose month then starts the table; otherwise the table starts
// in January 2005 and that line is tried as a lunar text like the others. At most 240 lines are
// read, which is twenty years of months.
void LunarTextEntry(std::string_view input) {
    auto lines = Lines(input, 240);
    Date start = MakeDate(2005, 1, 1);
    if (!lines.empty()) {
        if (const auto d = ParseIsoDate(lines.front())) {
            start = FirstOfMonth(*d);
            lines.erase(lines.begin());
        }
    }
    std::vector<LunarMonthRow> rows;
    for (std::string_view line : lines) {
        auto row = ParseLunarText(std::string(line));
        if (!row) continue;
        Check(row->text == line, "ParseLunarText changed the text");
        Check(row->length == 29 || row->length == 30, "length not 29 or 30");
        Check(row->day >= 1 && row->day <= row->length, "day outside 1..length");
        Check(row->monthNumber() >= 1 && row->monthNumber() <= 12, "month outside 1..12");
        // Counts the rows accepted so far, not the lines, so a refused line leaves no gap: from
        // January 2005 the third accepted row is March. Starting on the first of a month keeps
        // every sum a valid date.
        row->firstOfMonth = Date{std::chrono::year_month_day{start} +
                                 std::chrono::months{static_cast<int>(rows.size())}};
        rows.push_back(std::move(*row));
    }
    if (rows.empty()) return;
    const LunarTable table(std::move(rows));
    // Read from the table, because rows has been moved into it.
    const Date lastMonth = table.rows().back().firstOfMonth;
    // Goes one day past each end, so that refusal outside the table is tested as well.
    for (Date d = table.firstDay() - days{1}; d <= table.lastDay() + days{1}; d += days{1}) {
        const bool inside = d >= table.firstDay() && d <= table.lastDay();
        try {
            const std::string text = ChineseDateProcess(table, d);
            Check(inside, "a lunar date for " + DateText(d) + ", outside the table");
            Check(IsLunarDateText(text), "malformed lunar date '" + text + "' for " + DateText(d));
        } catch (const Error& e) {
            Check(e.kind() == Error::Kind::Range, std::string("not a range error: ") + e.what());
            // The last month is excused because its later days can need a following row. With the
            // template's 12/23/30 for 1 February 2005, 8 February is day 30 and 9 February opens a
            // new lunar month.
            Check(!inside || d >= lastMonth,
                  "no lunar date for " + DateText(d) + " although the next month has its row");
        }
    }
}

void SelectionFormulaEntry(std::string_view input) {
    try {
        const int code = ParseSelectionFormula(input);
        // Parsing and writing must be exact inverses, so a variant spelling that parses is a
        // failure.
        Check(SelectionFormula(code) == input, "the formula read is not the one written");
    } catch (const Error& e) {
        Check(e.kind() == Error::Kind::Input, std::string("not an input error: ") + e.what());
    }
}

void PeriodLabelEntry(std::string_view input) {
    if (const auto span = ReadPeriodLabel(input)) {
        // 1440 is the minutes of a day, so 1439 is the last value allowed. Start and end are not
        // compared with each other, which leaves room for a span across midnight.
        Check(span->start >= 0 && span->start < 1440 && span->end >= 0 && span->end < 1440,
              "a period span outside the day");
        Check(PeriodContains(*span, span->start) && PeriodContains(*span, span->end),
              "a period span does not hold its own ends");
    }
    (void)HeavenlyStemText(input);
}

void YearSummaryEntry(std::string_view input) {
    if (input.size() < 2) return;
    // The casts keep bytes above 127 from turning negative. The offset runs from 0 to 65535 days,
    // so the day lies between 1 January 1900 and 6 June 2079; bytes 1 and 2 give 258, which is 16
    // September 1900.
    const int offset =
        static_cast<unsigned char>(input[0]) * 256 + static_cast<unsigned char>(input[1]);
    const Date today = MakeDate(1900, 1, 1) + days{offset};
    const std::string_view summary = input.substr(2);
    if (const auto designation = YearDesignation(summary, today)) {
        Check(summary.find(*designation) != std::string_view::npos,
              "the year designation is not part of the summary");
    }
}

void WriteReferenceDb(std::string_view input, const std::string& path) {
    std::filesystem::remove(path);
    BuildDatabase(input, path);
}

// Only Data errors are accepted from the loader. The file is deleted before the views are
// computed, so they work from the loaded data alone.
void ReferenceDbEntry(std::string_view input) {
    const std::string path = TempDatabasePath();
    WriteReferenceDb(input, path);
    std::optional<ReferenceData> data;
    try {
        data = LoadReferenceData(path);
    } catch (const Error& e) {
        Check(e.kind() == Error::Kind::Data, std::string("not a data error: ") + e.what());
    }
    std::filesystem::remove(path);
    if (data) ComputeViews(*data);
}

std::span<const FuzzTarget> FuzzTargets() {
    // Static, so the returned span stays valid for the whole run. Keep the count equal to the
    // entries: a larger one would compile and leave a target with a null name and function.
    static constexpr std::array<FuzzTarget, 6> kTargets{{
        {"date_text", DateTextEntry},
        {"lunar_text", LunarTextEntry},
        {"selection_formula", SelectionFormulaEntry},
        {"period_label", PeriodLabelEntry},
        {"year_summary", YearSummaryEntry},
        {"reference_db", ReferenceDbEntry},
    }};
    return kTargets;
}

}  // namespace orv::fuzz
