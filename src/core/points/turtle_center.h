#pragma once
// Which pair of points the centre palace (palace five) of the Mysterious Turtle opens.
// The centre has no trigram of its own, and schools lend it one of two:
// - kun: the Kun palace's pair, KI6 Zhaohai with LU7 Lieque, always (the default, and what the
//   turtle table's row 5 holds);
// - yang-kun-yin-gen: Kun on a yang day (odd day stem), Gen (PC6 Neiguan with SP4 Gongsun,
//   the turtle table's row 8) on a yin day (even day stem);
// - by-sex: Kun for a man, Gen for a woman.

#include <optional>
#include <string_view>

namespace orv {

enum class TurtleCenter { Kun, YangKunYinGen, BySex };
enum class PatientSex { Male, Female };

// "kun", "yang-kun-yin-gen", "by-sex" in any case; nullopt for any other text.
std::optional<TurtleCenter> ParseTurtleCenter(std::string_view text);
std::string_view TurtleCenterText(TurtleCenter center);
// "male", "female" in any case; nullopt for any other text.
std::optional<PatientSex> ParsePatientSex(std::string_view text);
std::string_view PatientSexText(PatientSex sex);

// The rows of the turtle table (LingGui) that hold the two trigram pairs the centre borrows.
inline constexpr int kTurtleCenterNumber = 5;  // palace five; its row holds the Kun pair
inline constexpr int kTurtleGenRow = 8;        // PC6 Neiguan; SP4 Gongsun

// The row of the turtle table to read for turtleNumber (1..9) on a day with stem dayStem
// (1..10). Numbers other than 5 read their own row; 5 reads row 5 (Kun) or row 8 (Gen).
// Throws Error(Input) when center is BySex and sex is not given, Error(Range) when
// turtleNumber or dayStem is outside its range.
int TurtleTableRow(int turtleNumber, int dayStem, TurtleCenter center,
                   std::optional<PatientSex> sex);

}  // namespace orv
