#pragma once
// The table SolarTerm of chronoac.db, loaded on its own (only the views that show terms and
// pillars need it).
//
// Failure contract: throws Error(Data) naming the table, the row (counted from 1) and the
// value for a missing table, no rows, a longitude that is not a multiple of 15 below 360, a
// moment that is not "YYYY-MM-DDTHH:MM+HH:MM[:SS]", or terms that do not follow one another.

#include <filesystem>

#include "calendar/solar_terms.h"

namespace orv {

SolarTermTable LoadSolarTermTable(const std::filesystem::path& databaseFile);

}  // namespace orv
