#pragma once
// The program folder: where the reference database, the report templates, the help pages
// and the settings file live. It is the folder of the running executable in the build tree,
// or <prefix>/share/orvanta when installed; never the current directory.

#include <filesystem>

namespace orv {

// The folder of the running executable (from /proc/self/exe). Throws Error(Data) when that
// link cannot be read (no /proc), rather than answering with the current folder.
std::filesystem::path ExecutableFolder();

// The first of exeFolder and exeFolder/../share/orvanta that holds chronoac.db; exeFolder
// when neither does (the caller then reports the missing database by its full path).
std::filesystem::path ProgramFolderFor(const std::filesystem::path& exeFolder);

inline std::filesystem::path ProgramFolder() { return ProgramFolderFor(ExecutableFolder()); }

}  // namespace orv
