#pragma once
// Writing a whole file so that readers see either the old file or the complete new one.

#include <filesystem>
#include <string_view>

namespace orv {

// Writes content to a new temporary file beside target (same folder, so the rename stays on
// one file system), flushes it to disk and renames it over target. The new file gets the
// usual permissions (0666 less the umask). On any failure the temporary file is removed,
// target is left as it was (absent, or its old content) and Error(Input) is thrown naming
// target and the system's reason ("cannot write \"/x/week.ics\": No such file or directory").
void WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace orv
