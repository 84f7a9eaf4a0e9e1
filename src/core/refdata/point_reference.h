#pragma once
// The reference of each acupoint as a practitioner reads it: characters, pinyin with tones,
// English name, channel, category among the transport, source, connecting and confluent
// points, the phase of a transport point and the vessel of a confluent point.
//
// Failure contract: LoadPointReferences throws orv::Error(Kind::Data) naming the table, the
// row (counted from 1), the column and the value for every malformed row, e.g.
//   "table AcuPoint, row 7, column Phase: 'Wod' is not one of Wood, Fire, Earth, Metal, Water".

#include <string>
#include <vector>

namespace orv {

class SqliteDb;

struct PointReference {
    std::string code;         // "ST36"
    std::string pinyin;       // "Zusanli", as every view writes it
    std::string pinyinTones;  // "Zúsānlǐ"
    std::string simplified;   // "足三里"
    std::string traditional;  // "足三里"
    std::string english;      // "Leg Three Li"
    std::string channel;      // "Stomach"
    std::vector<std::string> categories;  // {"Shu-Stream", "Yuan-Source"}, in stored order
    std::string phase;        // "Earth"; empty when the point is no transport point
    std::string vessel;       // "Chong Mai"; empty when the point is no confluent point

    std::string FullName() const { return code + " " + pinyin; }  // "ST36 Zusanli"
    std::string CategoryText() const;                             // "Shu-Stream; Yuan-Source"

    friend bool operator==(const PointReference&, const PointReference&) = default;
};

// The rows of table AcuPoint in stored order. The columns are found by name, so columns the
// reference does not use may stand anywhere.
std::vector<PointReference> LoadPointReferences(SqliteDb& db);

// Pinyin with its tone marks taken off ("Zúsānlǐ" -> "Zusanli", "ǚ" -> "u").
std::string StripToneMarks(const std::string& pinyinWithTones);

}  // namespace orv
