#include "weekly/view_options.h"

#include <cstdio>

namespace orv {

std::string VariantHeading(const ViewOptions& options) {
    if (options.turtleCenter == TurtleCenter::Kun) return "";
    std::string line = "Mysterious Turtle palace five: ";
    line += TurtleCenterText(options.turtleCenter);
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

std::string TimeBasisLine(const WeekBasis& basis) {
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
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return IsoDateText(t.date) + " " + text;
}

}  // namespace orv
