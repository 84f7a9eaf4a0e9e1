/*
 * Reads the AcuPoint table into PointReference values and checks each row against itself on the
 * way. LoadPointReferences makes sure that the columns exist, then has ReadRow build one point per
 * row and refuses a code that occurs twice. ReadRow takes its cells through RowReader and compares
 * the ones that depend on each other: code with channel, toned with plain pinyin, category with
 * phase and vessel. The first fault throws a DataError naming the place, so a caller gets the
 * whole list or none of it.
 */
#include "refdata/point_reference.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>

#include "common/error.h"
#include "common/input_text.h"
#include "refdata/sqlite_db.h"

namespace orv {

namespace {

constexpr const char* kTable = "AcuPoint";
// Ordered by rowid so that the points, and the row numbers in messages, follow a fixed order.
constexpr const char* kAcuPointAllSql = "SELECT * FROM AcuPoint ORDER BY rowid";

// The code's letters name the channel; a row whose Channel says otherwise is misaligned.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kChannels{{
    {"LU", "Lung"},
    {"LI", "Large Intestine"},
    {"ST", "Stomach"},
    {"SP", "Spleen"},
    {"HT", "Heart"},
    {"SI", "Small Intestine"},
    {"BL", "Bladder"},
    {"KI", "Kidney"},
    {"PC", "Pericardium"},
    {"TE", "San Jiao"},
    {"GB", "Gallbladder"},
    {"LR", "Liver"},
}};

// The five transport points carry a phase; the others do not.
constexpr std::array<std::string_view, 5> kTransport{"Jing-Well", "Ying-Spring", "Shu-Stream",
                                                     "Jing-River", "He-Sea"};
// Together with kTransport these are the accepted categories. "Confluent" also decides whether a
// row must name a vessel.
constexpr std::array<std::string_view, 3> kOtherCategories{"Yuan-Source", "Luo-Connecting",
                                                           "Confluent"};
constexpr std::array<std::string_view, 5> kPhases{"Wood", "Fire", "Earth", "Metal", "Water"};
constexpr std::array<std::string_view, 8> kVessels{"Du Mai",       "Ren Mai",      "Chong Mai",
                                                   "Dai Mai",      "Yin Qiao Mai", "Yang Qiao Mai",
                                                   "Yin Wei Mai",  "Yang Wei Mai"};

// An exact comparison: "he-sea" is not found in kTransport.
template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& set, std::string_view s) {
    return std::find(set.begin(), set.end(), s) != set.end();
}

template <std::size_t N>
std::string ListOf(const std::array<std::string_view, N>& set) {
    std::string out;
    for (std::string_view s : set) {
        if (!out.empty()) out += ", ";
        out += s;
    }
    return out;
}

// Removes blanks at both ends and nothing else; a tab stays. RowReader::Text uses it to detect
// stray blanks, ReadRow to drop the one after each ";".
std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// Reads the cells of one row and puts table, row and column into each error. It keeps a reference
// to the result, which must outlive it, and counts rows from 1, as the messages do.
class RowReader {
  public:
    RowReader(const QueryResult& r, std::size_t rowNumber) : r_(r), row_(rowNumber) {}

    std::string Where(const char* column) const {
        return "table " + std::string(kTable) + ", row " + std::to_string(row_) + ", column " +
               column;
    }

    // A text cell; empty (NULL or "") allowed only where optional.
    std::string Text(const char* column, bool optional = false) const {
        const Value& v = Cell(column);
        // A number is refused and not converted, so a cell stored with the wrong type does not
        // pass as text.
        if (v.IsNumber()) throw DataError(Where(column) + ": " + v.AsText() + " is not a text");
        std::string s = v.AsText();
        if (s.empty() && !optional) throw DataError(Where(column) + " is empty");
        // Tested before the check for outer blanks, because that message shows the text as it
        // stands while this one goes through QuotedInput.
        if (!IsPrintableText(s))
            throw DataError(Where(column) + ": " + QuotedInput(s) + " holds a control character");
        if (s != Trim(s)) {
            throw DataError(Where(column) + ": '" + s + "' has a space at its start or end");
        }
        return s;
    }

  private:
    const Value& Cell(const char* column) const {
        const auto& names = r_.columnNames;
        const auto it = std::find(names.begin(), names.end(), column);
        // LoadPointReferences checks the columns before it reads any row.
        return r_.rows[row_ - 1][static_cast<std::size_t>(it - names.begin())];
    }

    const QueryResult& r_;
    std::size_t row_;
};

// "ST36 Zusanli": two to three capital letters and a number, one space, the pinyin.
bool SplitPointName(const std::string& text, std::string& code, std::string& pinyin) {
    // Splits at the first space; a second one would land in pinyin and fail the letters test
    // there. code and pinyin are filled before the checks, so they mean nothing when the result is
    // false.
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    code = text.substr(0, space);
    pinyin = text.substr(space + 1);
    std::size_t letters = 0;
    while (letters < code.size() && std::isupper(static_cast<unsigned char>(code[letters])))
        ++letters;
    // For "ST36" letters is 2 and the digits begin at index 2. A code of capitals alone has no
    // number and is refused here.
    if (letters < 2 || letters == code.size()) return false;
    for (std::size_t i = letters; i < code.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(code[i]))) return false;
    // Refuses "ST036" as well as "ST0", so a point has one spelling and the duplicate check can
    // compare codes as text.
    if (code[letters] == '0') return false;
    if (pinyin.empty()) return false;
    for (char c : pinyin)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return std::isupper(static_cast<unsigned char>(pinyin[0]));
}

// "ST36" is cut before its first digit and "ST" gives "Stomach". The result is a view of constant
// data, so it stays valid after code is gone; it is empty when the letters name no channel.
std::string_view ChannelOfCode(std::string_view code) {
    const std::size_t digits = code.find_first_of("0123456789");
    const std::string_view letters = code.substr(0, digits);
    for (const auto& [abbr, name] : kChannels)
        if (abbr == letters) return name;
    return {};
}

PointReference ReadRow(const QueryResult& r, std::size_t rowNumber) {
    const RowReader row(r, rowNumber);
    PointReference p;
    const std::string name = row.Text("PointName");
    if (!SplitPointName(name, p.code, p.pinyin)) {
        throw DataError(row.Where("PointName") + ": '" + name +
                        "' is not a code and a pinyin name such as 'ST36 Zusanli'");
    }
    p.channel = row.Text("Channel");
    const std::string_view channel = ChannelOfCode(p.code);
    if (channel.empty()) {
        throw DataError(row.Where("PointName") + ": '" + name + "' does not start with a channel code");
    }
    // The channel is stored twice in a row, as text and in the code, and both must agree: "Spleen"
    // beside ST36 is an error.
    if (p.channel != channel) {
        throw DataError(row.Where("Channel") + ": '" + p.channel + "' but " + p.code +
                        " is a point of the " + std::string(channel) + " channel");
    }
    p.pinyinTones = row.Text("PinyinTones");
    // The toned spelling must reduce to the plain one letter by letter, capitals included:
    // "Zúsānlǐ" gives "Zusanli".
    if (StripToneMarks(p.pinyinTones) != p.pinyin) {
        throw DataError(row.Where("PinyinTones") + ": '" + p.pinyinTones +
                        "' does not spell the pinyin '" + p.pinyin + "'");
    }
    p.simplified = row.Text("Simplified");
    p.traditional = row.Text("Traditional");
    p.english = row.Text("English");

    const std::string categories = row.Text("Category");
    bool transport = false;
    bool confluent = false;
    std::set<std::string> seen;
    std::size_t start = 0;
    // With "He-Sea; Confluent" the first part ends at 6 and start becomes 7; no further ";" is
    // found, so end is clamped to the length 17 and start becomes 18, which ends the loop. The <=
    // lets a trailing ";" yield an empty part, which is then refused as an unknown category.
    while (start <= categories.size()) {
        const std::size_t end = std::min(categories.find(';', start), categories.size());
        const std::string c = Trim(std::string_view(categories).substr(start, end - start));
        if (!OneOf(kTransport, c) && !OneOf(kOtherCategories, c)) {
            throw DataError(row.Where("Category") + ": '" + c + "' is not one of " +
                            ListOf(kTransport) + ", " + ListOf(kOtherCategories) +
                            " (several are separated by \"; \")");
        }
        // Comes before the transport test, so a repeated "He-Sea" is reported as named twice and
        // not as two transport points.
        if (!seen.insert(c).second) {
            throw DataError(row.Where("Category") + ": '" + c + "' is named twice");
        }
        if (OneOf(kTransport, c)) {
            if (transport) {
                throw DataError(row.Where("Category") + ": '" + categories +
                                "' names two transport points");
            }
            transport = true;
        }
        confluent = confluent || c == "Confluent";
        p.categories.push_back(c);
        start = end + 1;
    }

    p.phase = row.Text("Phase", true);
    if (!p.phase.empty() && !OneOf(kPhases, p.phase)) {
        throw DataError(row.Where("Phase") + ": '" + p.phase + "' is not one of " + ListOf(kPhases));
    }
    // Phase and transport point go together: this test and the next refuse a row that has one
    // without the other. Vessel and "Confluent" are tied in the same way below.
    if (transport && p.phase.empty()) {
        throw DataError(row.Where("Phase") + " is empty but " + p.code + " is a transport point");
    }
    if (!transport && !p.phase.empty()) {
        throw DataError(row.Where("Phase") + ": '" + p.phase + "' but " + p.code +
                        " is no transport point");
    }
    p.vessel = row.Text("Vessel", true);
    if (!p.vessel.empty() && !OneOf(kVessels, p.vessel)) {
        throw DataError(row.Where("Vessel") + ": '" + p.vessel + "' is not one of " +
                        ListOf(kVessels));
    }
    if (confluent && p.vessel.empty()) {
        throw DataError(row.Where("Vessel") + " is empty but " + p.code + " is a confluent point");
    }
    if (!confluent && !p.vessel.empty()) {
        throw DataError(row.Where("Vessel") + ": '" + p.vessel + "' but " + p.code +
                        " is no confluent point");
    }
    return p;
}

}  // namespace

// Joins with the separator that ReadRow splits on, so a list read from the table comes out in the
// same order.
std::string PointReference::CategoryText() const {
    std::string out;
    for (const auto& c : categories) {
        if (!out.empty()) out += "; ";
        out += c;
    }
    return out;
}

// Compares the start of the remaining text with each marked vowel and, on a match, skips all its
// bytes and writes one plain letter. The umlaut is dropped along with the tone, so "ǜ" gives "u".
std::string StripToneMarks(const std::string& pinyinWithTones) {
    // Each marked vowel, in UTF-8, and the plain letter it stands on.
    static const std::array<std::pair<std::string_view, char>, 34> kMarked{{
        {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'},
        {"è", 'e'}, {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ó", 'o'},
        {"ǒ", 'o'}, {"ò", 'o'}, {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'}, {"ǖ", 'u'},
        {"ǘ", 'u'}, {"ǚ", 'u'}, {"ǜ", 'u'}, {"ü", 'u'}, {"Ā", 'A'}, {"Á", 'A'}, {"Ǎ", 'A'},
        {"À", 'A'}, {"Ē", 'E'}, {"É", 'E'}, {"Ě", 'E'}, {"È", 'E'}, {"Ō", 'O'},
    }};
    std::string out;
    std::string_view s = pinyinWithTones;
    while (!s.empty()) {
        bool replaced = false;
        for (const auto& [marked, plain] : kMarked) {
            if (s.starts_with(marked)) {
                out += plain;
                s.remove_prefix(marked.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // Unmatched bytes are copied one at a time, so a character not in the table passes
            // through whole.
            out += s.front();
            s.remove_prefix(1);
        }
    }
    return out;
}

std::vector<PointReference> LoadPointReferences(SqliteDb& db) {
    const QueryResult r = db.Read(kTable, kAcuPointAllSql);
    // Must come before the first ReadRow, since RowReader looks up columns without testing for a
    // miss. Additional columns are ignored.
    for (const char* column : {"PointName", "Channel", "PinyinTones", "Simplified", "Traditional",
                               "English", "Category", "Phase", "Vessel"}) {
        if (std::find(r.columnNames.begin(), r.columnNames.end(), column) == r.columnNames.end())
            throw DataError("table AcuPoint: column " + std::string(column) + " is missing");
    }
    std::vector<PointReference> points;
    std::set<std::string> codes;
    for (std::size_t row = 1; row <= r.rows.size(); ++row) {
        PointReference p = ReadRow(r, row);
        // insert reports false when the code is already there; the row named is the later of the
        // two.
        if (!codes.insert(p.code).second) {
            throw DataError("table AcuPoint, row " + std::to_string(row) + ", column PointName: " +
                            p.code + " is listed twice");
        }
        points.push_back(std::move(p));
    }
    return points;
}

}  // namespace orv
