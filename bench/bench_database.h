#pragma once
// The database a benchmark reads: --db PATH, else BUILD/bin/chronoac.db beside the bench
// folder the program runs from.

#include <cstring>
#include <filesystem>

namespace orv::bench {

inline std::filesystem::path DatabaseArgument(int argc, char** argv) {
    std::filesystem::path db = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
                               "bin" / "chronoac.db";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--db") == 0) db = argv[i + 1];
    }
    return db;
}

}  // namespace orv::bench
