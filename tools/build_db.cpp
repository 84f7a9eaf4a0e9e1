// build_db <data-dir> <out.db>: builds the reference database from its text sources.
//
// Runs <data-dir>/schema.sql, then loads <data-dir>/<Table>.csv into every table the schema
// declares, rows in file order so that rowid order is the stored order the program relies
// on. Each <data-dir>/systems/<Table>.csv, the data of a system added later, goes into the
// table SystemData under its name, one row per cell. The CSV rules are in data/README.md. The database is written to a temporary file beside
// <out.db> and renamed over it only when everything loaded, so a failed build leaves the old
// file (or none) in place. Exit status: 0 built, 1 bad data, 2 bad usage.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sqlite/sqlite.h"

namespace fs = std::filesystem;

namespace {

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildError(path.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- CSV (RFC 4180) ----

struct Field {
    std::string text;
    bool quoted = false;
};

struct Record {
    std::vector<Field> fields;
    int line = 0;  // line on which the record starts, counted from 1
};

class CsvReader {
  public:
    CsvReader(std::string text, std::string fileName)
        : s_(std::move(text)), file_(std::move(fileName)) {
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
    }

    // Reads the next record; false at the end of the file.
    bool Next(Record& rec) {
        if (pos_ >= s_.size()) return false;
        rec.fields.clear();
        rec.line = line_;
        if (s_[pos_] == '\n' || s_[pos_] == '\r') Fail(line_, "blank line");
        for (;;) {
            const bool quoted = pos_ < s_.size() && s_[pos_] == '"';
            rec.fields.push_back(quoted ? ReadQuoted() : ReadPlain());
            if (pos_ >= s_.size()) return true;
            char c = s_[pos_];
            if (c == ',') {
                ++pos_;
                continue;
            }
            // ReadPlain/ReadQuoted stop only at ',', a line end or the end of the file.
            pos_ += (c == '\r') ? 2 : 1;
            ++line_;
            return true;
        }
    }

    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw BuildError(file_ + ":" + std::to_string(line) + ": " + what);
    }

  private:
    bool AtLineEnd() const {
        return s_[pos_] == '\n' ||
               (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n');
    }

    Field ReadPlain() {
        Field f;
        while (pos_ < s_.size() && s_[pos_] != ',' && !AtLineEnd()) {
            char c = s_[pos_];
            if (c == '"') Fail(line_, "a quote inside a field that does not start with a quote");
            if (c == '\r') Fail(line_, "a carriage return outside quotes");
            f.text += c;
            ++pos_;
        }
        return f;
    }

    Field ReadQuoted() {
        Field f{"", true};
        const int startLine = line_;
        ++pos_;  // opening quote
        for (;;) {
            if (pos_ >= s_.size()) Fail(startLine, "a quoted field is never closed");
            char c = s_[pos_];
            if (c == '"') {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
                    f.text += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == '\n') ++line_;
            f.text += c;
            ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] != ',' && !AtLineEnd())
            Fail(line_, "text after the closing quote of a field");
        return f;
    }

    std::string s_;
    std::string file_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

bool IsValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes that the lead byte announces.
        const std::size_t extra = c < 0x80             ? 0
                                  : (c & 0xE0) == 0xC0 ? 1
                                  : (c & 0xF0) == 0xE0 ? 2
                                  : (c & 0xF8) == 0xF0 ? 3
                                                       : 4;
        if (extra == 4 || (extra == 1 && c < 0xC2) || i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

// ---- SQLite ----

struct Column {
    std::string name;
    bool numeric = false;  // INTEGER, REAL or NUMERIC affinity
    bool asGiven = false;  // no declared type: a number is stored as a number, the rest as text
};

struct Table {
    std::string name;
    std::vector<Column> columns;
};

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// SQLite's affinity rules on the declared type (upper-cased).
bool NumericAffinity(std::string type) {
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (Contains(type, "INT")) return true;
    if (Contains(type, "CHAR") || Contains(type, "CLOB") || Contains(type, "TEXT")) return false;
    if (type.empty() || Contains(type, "BLOB")) return false;
    return true;
}

std::vector<Table> DeclaredTables(const orv::sqlite::Connection& db) {
    std::vector<Table> tables;
    {
        orv::sqlite::Statement q =
            db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
        while (q.Step()) tables.push_back({q.Text(0), {}});
    }
    orv::sqlite::Statement cols =
        db.Prepare("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    for (Table& t : tables) {
        cols.Reset();
        cols.Bind(1, t.name);
        while (cols.Step()) t.columns.push_back({cols.Text(0), NumericAffinity(cols.Text(1))});
    }
    return tables;
}

std::string QuoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// A strict decimal number: sign, digits, optional fraction and exponent, nothing else.
bool ParseNumber(const std::string& s, bool& integral, long long& i, double& d) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    i = std::strtoll(s.c_str(), &end, 10);
    if (*end == '\0' && errno == 0) {
        integral = true;
        return true;
    }
    d = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(d)) return false;
    // strtod also takes hexadecimal, "inf" and "nan": only plain decimals are numbers here.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    integral = false;
    return true;
}

void BindField(orv::sqlite::Statement& st, int index, const Field& f, const Column& col,
               CsvReader& csv, int line) {
    if (f.text.empty() && !f.quoted) {
        st.BindNull(index);
        return;
    }
    if (!IsValidUtf8(f.text)) csv.Fail(line, "column " + col.name + ": the text is not UTF-8");
    bool integral = false;
    long long i = 0;
    double d = 0;
    if (col.asGiven && !f.quoted && ParseNumber(f.text, integral, i, d)) {
        if (integral)
            st.Bind(index, static_cast<std::int64_t>(i));
        else
            st.Bind(index, d);
        return;
    }
    if (!col.numeric) {
        st.Bind(index, std::string_view(f.text));
        return;
    }
    if (!ParseNumber(f.text, integral, i, d))
        csv.Fail(line, "column " + col.name + ": '" + f.text + "' is not a number");
    if (integral)
        st.Bind(index, static_cast<std::int64_t>(i));
    else
        st.Bind(index, d);
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ",") + n;
    return s;
}

void LoadCsv(const orv::sqlite::Connection& db, const Table& table, const fs::path& file) {
    CsvReader csv(ReadWholeFile(file), file.string());
    Record rec;
    if (!csv.Next(rec)) csv.Fail(1, "the file is empty; its first line must name the columns");

    std::vector<std::string> expected, header;
    for (const Column& c : table.columns) expected.push_back(c.name);
    for (const Field& f : rec.fields) header.push_back(f.text);
    if (header != expected)
        csv.Fail(1, "the header " + JoinNames(header) + " does not match the columns of table " +
                        table.name + ": " + JoinNames(expected));

    std::string sql = "INSERT INTO " + QuoteIdentifier(table.name) + " VALUES (";
    for (std::size_t k = 0; k < table.columns.size(); ++k) sql += k ? ",?" : "?";
    sql += ")";
    // The table and its columns come from the repository's own schema.sql, never from input.
    orv::sqlite::Statement insert = db.Prepare(sql.c_str(), "cannot prepare '" + sql + "'");

    while (csv.Next(rec)) {
        if (rec.fields.size() != table.columns.size())
            csv.Fail(rec.line, std::to_string(rec.fields.size()) +
                                   (rec.fields.size() == 1 ? " field" : " fields") +
                                   ", but table " + table.name + " has " +
                                   std::to_string(table.columns.size()) + " columns");
        insert.Reset();
        for (std::size_t k = 0; k < rec.fields.size(); ++k)
            BindField(insert, static_cast<int>(k) + 1, rec.fields[k], table.columns[k], csv,
                      rec.line);
        try {
            insert.Run();
        } catch (const orv::sqlite::SqliteError& e) {
            csv.Fail(rec.line, e.cause());
        }
    }
}

// Every CSV must belong to a table: a misspelt file name would otherwise be skipped quietly.
void CheckNoStrayCsv(const fs::path& dir, const std::vector<Table>& tables) {
    std::set<std::string> names;
    for (const Table& t : tables) names.insert(t.name + ".csv");
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path p = entry.path();
        if (p.extension() == ".csv" && !names.count(p.filename().string()))
            throw BuildError(p.string() + ": no table of that name in schema.sql");
    }
}

// A system's table goes into SystemData, one row per cell, so that the program reads every
// system's data with one fixed query. Its columns are the names on the CSV's first line; a
// field that is a number is stored as a number, the rest as text.
void LoadSystemCsv(const orv::sqlite::Connection& db, const fs::path& file) {
    static const char* const kCreate =
        "CREATE TABLE IF NOT EXISTS SystemData (TableName TEXT, RowNumber INTEGER, "
        "ColumnName TEXT, Value)";
    static const char* const kInsert = "INSERT INTO SystemData VALUES (?1, ?2, ?3, ?4)";
    db.Exec(kCreate);
    const std::string table = file.stem().string();
    CsvReader csv(ReadWholeFile(file), file.string());
    Record rec;
    if (!csv.Next(rec)) csv.Fail(1, "the file is empty; its first line must name the columns");
    std::vector<Column> columns;
    std::set<std::string> seen;
    for (const Field& f : rec.fields) {
        if (f.text.empty()) csv.Fail(1, "a column without a name");
        if (!IsValidUtf8(f.text)) csv.Fail(1, "a column name that is not UTF-8");
        if (!seen.insert(f.text).second) csv.Fail(1, "the column " + f.text + " is named twice");
        columns.push_back({f.text, false, true});
    }
    orv::sqlite::Statement insert = db.Prepare(kInsert);
    std::int64_t row = 0;
    while (csv.Next(rec)) {
        ++row;
        if (rec.fields.size() != columns.size())
            csv.Fail(rec.line, std::to_string(rec.fields.size()) +
                                   (rec.fields.size() == 1 ? " field" : " fields") + ", but " +
                                   std::to_string(columns.size()) + " columns are named");
        for (std::size_t k = 0; k < rec.fields.size(); ++k) {
            insert.Reset();
            insert.Bind(1, std::string_view(table));
            insert.Bind(2, row);
            insert.Bind(3, std::string_view(columns[k].name));
            BindField(insert, 4, rec.fields[k], columns[k], csv, rec.line);
            insert.Run();
        }
    }
}

void Build(const fs::path& dir, const fs::path& out) {
    const fs::path schemaFile = dir / "schema.sql";
    const std::string schema = ReadWholeFile(schemaFile);
    const orv::sqlite::Connection db =
        orv::sqlite::Connection::Open(out, orv::sqlite::Access::Create, out.string(),
                                      "cannot be created");
    orv::sqlite::Transaction build = db.Begin();
    try {
        db.Exec(schema.c_str());
    } catch (const orv::sqlite::SqliteError& e) {
        throw BuildError(schemaFile.string() + ": " + e.cause());
    }
    const std::vector<Table> tables = DeclaredTables(db);
    if (tables.empty()) throw BuildError(schemaFile.string() + ": declares no table");
    CheckNoStrayCsv(dir, tables);
    for (const Table& t : tables) {
        const fs::path csv = dir / (t.name + ".csv");
        if (!fs::exists(csv))
            throw BuildError(csv.string() + ": missing; every table of schema.sql needs its CSV");
        LoadCsv(db, t, csv);
    }
    const fs::path systems = dir / "systems";
    if (fs::is_directory(systems)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(systems))
            if (entry.path().extension() == ".csv") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& csv : files) LoadSystemCsv(db, csv);
    }
    build.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: build_db <data-dir> <out.db>\n";
        return 2;
    }
    const fs::path dir = argv[1];
    const fs::path out = argv[2];
    const fs::path temp = out.string() + ".tmp" + std::to_string(getpid());
    std::error_code ec;
    try {
        fs::remove(temp, ec);
        Build(dir, temp);
        fs::rename(temp, out);
    } catch (const std::exception& e) {
        fs::remove(temp, ec);
        std::cerr << "build_db: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
