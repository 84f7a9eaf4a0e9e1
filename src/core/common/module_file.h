#pragma once
// A module file checked before it is loaded: the dynamic loader maps what the file's headers
// promise, and a file cut short ends the process with SIGBUS on the first page that is not
// there. A module is loaded only when it is a regular file of plausible size holding a whole
// shared object for this machine.

#include <filesystem>
#include <string>
#include <string_view>

namespace orv {

// Empty when file is a regular file of 4 KB to 256 MB holding an ELF shared object of the
// running program's class, byte order and machine whose program and section headers and
// loaded segments all lie within the file; otherwise what is wrong with it
// ("is 1000 bytes long, cut short: its section headers end at byte 26824"). `what` names
// the module in the message ("not the size of a calendar writer").
std::string SharedObjectProblem(const std::filesystem::path& file, std::string_view what);

// A module of this program: a shared object whose entry function returns its table, and
// whose table begins with its version (an int). It is loaded by its full path only: beside
// the program (the build tree and its tests), else in lib/orvanta of an installed prefix;
// never through the library search path, which may name the current folder. The first of
// the two that exists is the one meant: a fault of it is told, not passed over.
struct ProgramModule {
    const void* table = nullptr;  // the entry's table, of the version asked for
    std::string failure;          // why there is none: "cannot load the <what> <file>: ..."
};
ProgramModule LoadProgramModule(const char* file, const char* entry, int version,
                                std::string_view what);

}  // namespace orv
