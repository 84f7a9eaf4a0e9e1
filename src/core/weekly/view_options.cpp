/*
 * Builds the one-line texts that say under which rules and on which time a week was computed, in
 * English or in either Chinese script. Each function works from its arguments alone and returns a
 * new string. Language is decided first: Chinese text is put together whole in its own branch,
 * with full-width punctuation, while the English branches borrow some words from helpers such as
 * TurtleCenterText and TimeBasisText.
 */
#include "weekly/view_options.h"

#include <cstdio>

namespace orv {

namespace {

// "灵龟八法中宫：阳日寄坤，阴日寄艮", "…：按性别（女，寄艮）".
std::string ChineseVariantHeading(const ViewOptions& options) {
    const bool t = options.language == Language::Traditional;
    std::string line = t ? "靈龜八法中宮：" : "灵龟八法中宫：";
    if (options.turtleCenter == TurtleCenter::YangKunYinGen)
        return line + (t ? "陽日寄坤，陰日寄艮" : "阳日寄坤，阴日寄艮");
    // Kun has already returned in VariantHeading, so whatever is not YangKunYinGen is worded as
    // by-sex; without a sex the line ends here, with no bracket.
    line += t ? "按性別" : "按性别";
    if (options.sex) {
        line += *options.sex == PatientSex::Male ? "（男，寄坤）" : "（女，寄艮）";
    }
    return line;
}

}  // namespace

std::string VariantHeading(const ViewOptions& options) {
    // Tested before the language, so the default centre gives an empty heading in Chinese too.
    if (options.turtleCenter == TurtleCenter::Kun) return "";
    if (IsChinese(options.language)) return ChineseVariantHeading(options);
    std::string line = "Mysterious Turtle palace five: ";
    line += TurtleCenterText(options.turtleCenter);
    // A sex set alongside another centre is left out, since only BySex depends on it.
    if (options.turtleCenter == TurtleCenter::BySex && options.sex) {
        line += " (";
        line += PatientSexText(*options.sex);
        line += ")";
    }
    return line;
}

std::string TimeBasisText(TimeBasis basis) {
    switch (basis) {
        case TimeBasis::Clock: return "clock time";
        case TimeBasis::MeanSolar: return "mean solar time";
        case TimeBasis::TrueSolar: return "true solar time";
    }
    return {};
}

std::string TimeBasisLine(const WeekBasis& basis, Language language) {
    if (IsChinese(language)) {
        // "时间基准：真太阳时，地点 Europe/Madrid（40°24′00″ N 3°41′00″ W）；子正换日（夜子时属当日）"
        const bool t = language == Language::Traditional;
        std::string line = t ? "時間基準：" : "时间基准：";
        switch (basis.basis) {
            case TimeBasis::Clock: line += t ? "標準時間（鐘錶時間）" : "标准时间（钟表时间）"; break;
            case TimeBasis::MeanSolar: line += t ? "平太陽時" : "平太阳时"; break;
            case TimeBasis::TrueSolar: line += t ? "真太陽時" : "真太阳时"; break;
        }
        if (basis.place) {
            const std::string where = CoordinatesText(*basis.place);
            // A place whose name is empty or equals its coordinate text shows the coordinates
            // once, without brackets.
            const bool named = !basis.place->name.empty() && basis.place->name != where;
            line += std::string(t ? "，地點 " : "，地点 ") +
                    (named ? basis.place->name + "（" + where + "）" : where);
        }
        if (basis.zi == ZiConvention::Early)
            line += t ? "；子初換日（23:00 起算次日）" : "；子初换日（23:00 起算次日）";
        else
            line += t ? "；子正換日（夜子時屬當日）" : "；子正换日（夜子时属当日）";
        return line;
    }
    std::string line = "Time basis: " + TimeBasisText(basis.basis);
    if (basis.place) {
        line += " at ";
        const std::string where = CoordinatesText(*basis.place);
        const bool named = !basis.place->name.empty() && basis.place->name != where;
        line += named ? basis.place->name + " (" + where + ")" : where;
    }
    line += "; Zi convention: " + std::string(ZiConventionName(basis.zi));
    return line;
}

std::string SolarTimeText(const LocalDateTime& t) {
    // "09:43:12" takes 9 bytes with its terminator; snprintf would cut a longer text to fit.
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return IsoDateText(t.date) + " " + text;
}

}  // namespace orv
