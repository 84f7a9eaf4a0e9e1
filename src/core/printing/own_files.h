#pragma once
// The files no output of the programs may replace: the reference database, the print store
// and whatever the program folder holds.

#include <filesystem>

#include "export/atomic_file.h"

namespace orv {

// database is the reference database in use (the program folder's, or one named by hand).
// The print store is left out when there is no folder for one.
KeptFiles ProgramsOwnFiles(const std::filesystem::path& programFolder,
                           const std::filesystem::path& executableFolder,
                           const std::filesystem::path& database);

}  // namespace orv
