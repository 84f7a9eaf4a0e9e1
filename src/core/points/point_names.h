#pragma once
// Finding a point by what a user types, the one-line reference a tooltip shows, and the
// names setting that decides how a view writes a point.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/point_reference.h"
#include "words/language.h"

namespace orv {

// How a view writes a point: "ST36 Zusanli" (pinyin, the default and the texts every view has
// always written), "ST36 足三里" (hanzi) or "ST36 Zusanli 足三里" (both).
enum class PointNames { Pinyin, Hanzi, Both };

// "pinyin", "hanzi" or "both", in any case; nullopt for any other text.
std::optional<PointNames> ParsePointNames(std::string_view text);
std::string_view PointNamesText(PointNames names);  // "pinyin", "hanzi", "both"

// A look-up over the loaded references; it points into them, so they must outlive it.
class PointIndex {
  public:
    explicit PointIndex(const std::vector<PointReference>& points);

    // Every point the text names: a code ("st36"), a full name ("ST36 Zusanli"), a pinyin with
    // or without tone marks ("zusanli", "Zúsānlǐ") or the characters ("足三里", "足三里"), in any
    // case and with spaces around ignored. Empty when nothing matches; more than one only when
    // a pinyin or characters are shared by several points.
    std::vector<const PointReference*> Find(std::string_view text) const;

    // The point of a code, exactly as written ("ST36"); nullptr when there is none.
    const PointReference* ByCode(std::string_view code) const;

    const std::vector<PointReference>& points() const { return points_; }

  private:
    const std::vector<PointReference>& points_;
};

// The point's reference on one line, as a tooltip shows it:
//   "ST36 Zúsānlǐ 足三里 · Leg Three Li · Stomach channel · He-Sea (Earth)"
//   "PC6 Nèiguān 内关 [內關] · Inner Pass · Pericardium channel · Luo-Connecting, Confluent (Yin Wei Mai)"
// The traditional characters follow in brackets only where they differ from the simplified.
std::string ReferenceLine(const PointReference& point);

// How a view writes the point (code, pinyin) under the names setting. With Pinyin, and for a
// code the index does not know, the text is "code pinyin" exactly as before. The characters
// are the simplified ones, the traditional under Language::Traditional.
std::string PointDisplayText(const PointIndex& index, std::string_view code,
                             std::string_view pinyin, PointNames names,
                             Language language = Language::English);
// The point's characters in the language's script.
const std::string& PointCharacters(const PointReference& p, Language language);

}  // namespace orv
