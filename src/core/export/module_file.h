#pragma once
// A module file checked before it is loaded: the dynamic loader maps what the file's headers
// promise, and a file cut short ends the process with SIGBUS on the first page that is not
// there. A module is loaded only when it is a regular file of plausible size holding a whole
// shared object for this machine.

#include <filesystem>
#include <string>

namespace orv {

// Empty when file is a regular file of 4 KB to 256 MB holding an ELF shared object of the
// running program's class, byte order and machine whose program and section headers and
// loaded segments all lie within the file; otherwise what is wrong with it
// ("is 1000 bytes long, cut short: its section headers end at byte 26824").
std::string SharedObjectProblem(const std::filesystem::path& file);

}  // namespace orv
