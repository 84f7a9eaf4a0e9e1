#include "common/program_folder.h"

#include <system_error>

namespace orv {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::path(".");
    return exe.parent_path();
}

std::filesystem::path ProgramFolderFor(const std::filesystem::path& exeFolder) {
    std::error_code ec;
    if (std::filesystem::exists(exeFolder / "chronoac.db", ec)) return exeFolder;
    auto installed = (exeFolder / ".." / "share" / "orvanta").lexically_normal();
    if (std::filesystem::exists(installed / "chronoac.db", ec)) return installed;
    return exeFolder;
}

}  // namespace orv
