#include "common/program_folder.h"

#include <system_error>

#include "common/error.h"

namespace orv {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without its own path the program would take its database, templates and renderer
    // from whatever folder it was started in; it stops instead.
    if (ec || !exe.is_absolute()) {
        throw DataError("cannot find the program folder: /proc/self/exe cannot be read (" +
                        (ec ? ec.message() : "not an absolute path") +
                        "); the current folder is never used in its place");
    }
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
