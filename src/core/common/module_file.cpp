/*
 * Decides whether a shared object is whole and meant for this machine, then loads it and hands out
 * the table its entry function returns. LoadProgramModule looks in two folders derived from the
 * executable's own and passes the first file found to SharedObjectProblem, which checks the file's
 * kind and size before Check reads its ELF headers. Only a file with no problem reaches dlopen.
 * Problems travel back as text, an empty string meaning none.
 */
#include "common/module_file.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/error.h"
#include "common/program_folder.h"

namespace orv {
namespace {

constexpr off_t kMinSize = 4096;
constexpr off_t kMaxSize = 256L << 20;

// pread may deliver fewer bytes than asked, so the loop goes on until the buffer is full. End of
// file before that counts as failure, so true means every byte of buf was filled.
bool ReadAt(int fd, void* buf, std::size_t size, off_t at) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, static_cast<char*>(buf) + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The ELF header of the running program: a module must match its class, order and machine.
bool OwnHeader(Elf64_Ehdr& own) {
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ReadAt(fd, &own, sizeof own, 0);
    ::close(fd);
    return ok;
}

std::string Cut(const char* what, unsigned long long end, off_t size) {
    return "is " + std::to_string(size) + " bytes long, cut short: its " + what + " end at byte " +
           std::to_string(end);
}

std::string Check(int fd, off_t size) {
    Elf64_Ehdr h{};
    if (!ReadAt(fd, &h, sizeof h, 0) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
        return "is not a shared object (no ELF header)";
    if (h.e_ident[EI_CLASS] != ELFCLASS64 || h.e_ident[EI_VERSION] != EV_CURRENT ||
        h.e_type != ET_DYN)
        return "is not a 64-bit ELF shared object";
    Elf64_Ehdr own{};
    // When the program's own header cannot be read, the comparison is left out and the remaining
    // checks still run.
    if (OwnHeader(own) &&
        (h.e_ident[EI_DATA] != own.e_ident[EI_DATA] || h.e_machine != own.e_machine))
        return "is a shared object for another machine";
    // The entry size must equal the struct's, because the table is read below straight into an
    // array of Elf64_Phdr.
    if (h.e_phentsize != sizeof(Elf64_Phdr) || h.e_phnum == 0)
        return "is not a loadable shared object (no program headers)";
    const auto within = [size](unsigned long long off, unsigned long long count,
                               unsigned long long each) {
        // The offset is tested first so that the unsigned subtraction cannot wrap. With size 1000,
        // offset 900 and two entries of 64 bytes, 128 exceeds the 100 left and the answer is
        // false.
        return off <= static_cast<unsigned long long>(size) &&
               count * each <= static_cast<unsigned long long>(size) - off;
    };
    if (!within(h.e_phoff, h.e_phnum, h.e_phentsize))
        return Cut("program headers", h.e_phoff + 1ULL * h.e_phnum * h.e_phentsize, size);
    // A count of 0 means no section table to check. 29 entries of 64 bytes at offset 24968 end at
    // byte 26824.
    if (h.e_shnum != 0 && !within(h.e_shoff, h.e_shnum, h.e_shentsize))
        return Cut("section headers", h.e_shoff + 1ULL * h.e_shnum * h.e_shentsize, size);
    std::vector<Elf64_Phdr> ph(h.e_phnum);
    if (!ReadAt(fd, ph.data(), ph.size() * sizeof(Elf64_Phdr), static_cast<off_t>(h.e_phoff)))
        return "cannot be read";
    for (const Elf64_Phdr& p : ph) {
        if (p.p_type != PT_LOAD && p.p_type != PT_DYNAMIC) continue;
        // p_filesz, not p_memsz: memory beyond the file's part is zero-filled and needs no bytes
        // in the file.
        if (!within(p.p_offset, 1, p.p_filesz))
            return Cut("loaded segments", p.p_offset + p.p_filesz, size);
    }
    return {};
}

}  // namespace

std::string SharedObjectProblem(const std::filesystem::path& file, std::string_view what) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so that fstat can turn it
    // down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
    } else if (st.st_size < kMinSize || st.st_size > kMaxSize) {
        problem =
            "is " + std::to_string(st.st_size) + " bytes long, not the size of a " + std::string(what);
    } else {
        problem = Check(fd, st.st_size);
    }
    ::close(fd);
    return problem;
}

ProgramModule LoadProgramModule(const char* file, const char* entry, int version,
                                std::string_view what) {
    namespace fs = std::filesystem;
    const std::string whatText(what);
    const auto failed = [&](const std::string& why) {
        return ProgramModule{nullptr, "cannot load the " + whatText + " " + file + ": " + why};
    };
    fs::path exe;
    try {
        exe = ExecutableFolder();
    } catch (const Error& e) {
        return failed(e.what());
    }
    // For a program in /usr/bin the second candidate is in /usr/lib/orvanta.
    const fs::path candidates[] = {exe / file,
                                   (exe / ".." / "lib" / "orvanta" / file).lexically_normal()};
    for (const fs::path& path : candidates) {
        std::error_code ec;
        if (!fs::exists(path, ec)) continue;
        const std::string name = path.string();
        if (const std::string problem = SharedObjectProblem(path, what); !problem.empty())
            return failed(name + " " + problem);
        // RTLD_NOW makes an unresolved function fail here, not at its first call.
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return failed(dlerror());
        using Entry = const void* (*)();
        const auto function = reinterpret_cast<Entry>(dlsym(handle, entry));
        const void* table = function ? function() : nullptr;
        const int found = table ? *static_cast<const int*>(table) : 0;
        // The handle stays open on success, since closing it could unmap the table.
        if (table && found == version) return {table, {}};
        dlclose(handle);
        if (!table) return failed(name + " is not Orvanta's " + whatText);
        return failed(name + " is a " + whatText + " of version " + std::to_string(found) +
                      "; this program needs version " + std::to_string(version));
    }
    return failed("not found in " + candidates[0].parent_path().string() + " or " +
                  candidates[1].parent_path().string());
}

}  // namespace orv
