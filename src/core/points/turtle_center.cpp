/*
 * Converts the palace five variant and the patient's sex to and from their setting texts, and
 * picks the table row for a turtle number. The parsers return nullopt for unknown text and leave
 * the refusal to the caller, while TurtleTableRow throws on bad input.
 */
#include "points/turtle_center.h"

#include <string>

#include "common/error.h"
#include "common/input_text.h"

namespace orv {

std::optional<TurtleCenter> ParseTurtleCenter(std::string_view text) {
    const std::string t = AsciiLower(text);
    if (t == "kun") return TurtleCenter::Kun;
    if (t == "yang-kun-yin-gen") return TurtleCenter::YangKunYinGen;
    if (t == "by-sex") return TurtleCenter::BySex;
    return std::nullopt;
}

std::string_view TurtleCenterText(TurtleCenter center) {
    switch (center) {
        case TurtleCenter::Kun: return "kun";
        case TurtleCenter::YangKunYinGen: return "yang-kun-yin-gen";
        case TurtleCenter::BySex: return "by-sex";
    }
    // Reached only by a value outside the enumerators.
    return "kun";
}

std::optional<PatientSex> ParsePatientSex(std::string_view text) {
    const std::string t = AsciiLower(text);
    if (t == "male") return PatientSex::Male;
    if (t == "female") return PatientSex::Female;
    return std::nullopt;
}

std::string_view PatientSexText(PatientSex sex) {
    return sex == PatientSex::Male ? "male" : "female";
}

int TurtleTableRow(int turtleNumber, int dayStem, TurtleCenter center,
                   std::optional<PatientSex> sex) {
    if (turtleNumber < 1 || turtleNumber > 9) {
        throw RangeError("turtle number " + std::to_string(turtleNumber) + " is outside 1..9");
    }
    if (dayStem < 1 || dayStem > 10) {
        throw RangeError("day stem " + std::to_string(dayStem) + " is outside 1..10");
    }
    // Checked before the number is looked at, so by-sex without a sex is refused for every turtle
    // number, not just the centre one. The dereference of sex below relies on it.
    if (center == TurtleCenter::BySex && !sex) {
        throw InputError("the palace five variant by-sex needs the patient's sex (male or female)");
    }
    // The variant matters for the centre number alone; any other number is its own row.
    if (turtleNumber != kTurtleCenterNumber) return turtleNumber;
    bool gen = false;
    switch (center) {
        case TurtleCenter::Kun: gen = false; break;
        // Day stem 4 leaves no remainder and takes the Gen row; day stem 7 stays on the centre
        // row.
        case TurtleCenter::YangKunYinGen: gen = dayStem % 2 == 0; break;  // even stems are yin
        case TurtleCenter::BySex: gen = *sex == PatientSex::Female; break;
    }
    return gen ? kTurtleGenRow : kTurtleCenterNumber;
}

}  // namespace orv
