#include "weekly/view_options.h"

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

}  // namespace orv
