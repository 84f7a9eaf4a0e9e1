#include "export/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "common/error.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of data to fd; false with errno set when it could not.
bool WriteAll(int fd, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A path through /dev/fd, /dev/stdout or /proc/<pid>/fd names a file the process already has
// open: written into where it stands, never replaced.
bool NamesAnOpenFile(const fs::path& target) {
    const std::string s = target.lexically_normal().string();
    return s.starts_with("/dev/") || s.starts_with("/proc/");
}

// Where a file that does not exist yet is made: a link that names nothing yet is followed
// to the name it gives, as every program writing through it would.
fs::path NewFileName(const fs::path& target, std::error_code& ec) {
    fs::path p = target;
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) return {};
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return fs::weakly_canonical(p, ec);
}

}  // namespace

void OutputFile::Fail(int err) const {
    Fail(std::string(std::strerror(err)));
}

void OutputFile::Fail(const std::string& why) const {
    if (!label_.empty())
        throw InputError(label_ + " " + target_.string() + ": cannot be written (" + why + ")");
    throw InputError("cannot write \"" + target_.string() + "\": " + why);
}

OutputFile::OutputFile(const fs::path& target, const KeptFiles& kept, std::string label)
    : target_(target), label_(std::move(label)) {
    if (target.empty()) Fail("no file name");
    if (!target.has_filename()) Fail(EISDIR);
    struct stat st {};
    existed_ = ::stat(target.c_str(), &st) == 0;
    if (!existed_ && errno != ENOENT) Fail(errno);
    if (existed_) {
        if (S_ISDIR(st.st_mode)) Fail(EISDIR);
        stream_ = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) ||
                  (S_ISREG(st.st_mode) && NamesAnOpenFile(target));
        if (!stream_ && !S_ISREG(st.st_mode))
            Fail("not a regular file, a FIFO or a character device; not written");
        for (const auto& k : kept.files) {
            struct stat own {};
            if (::stat(k.path.c_str(), &own) == 0 && Same(st, own))
                Fail("it is " + k.what + ", not written over");
        }
    }
    std::error_code ec;
    replace_ = existed_ ? fs::canonical(target, ec) : NewFileName(target, ec);
    if (ec) replace_ = target;  // a stream such as /dev/stdout need not have a path
    struct stat folder {};
    const fs::path parent = replace_.has_parent_path() ? replace_.parent_path() : fs::path(".");
    if (::stat(parent.c_str(), &folder) == 0) {
        for (const auto& k : kept.folders) {
            struct stat own {};
            if (::stat(k.path.c_str(), &own) == 0 && Same(folder, own))
                Fail("it is in " + k.what + ", where nothing is written");
        }
    } else if (!stream_) {
        Fail(errno);
    }

    mode_t mode = 0;
    if (existed_ && !stream_) {
        // Replacing a file the user made read-only would undo their choice.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::access(target.c_str(), W_OK) != 0)
            Fail("it is read-only; not replaced");
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string pattern;
    if (stream_) {
        const char* tmp = std::getenv("TMPDIR");
        const fs::path dir = tmp && fs::path(tmp).is_absolute() ? fs::path(tmp) : fs::path("/tmp");
        pattern = (dir / "orvanta-output.XXXXXX").string();
    } else {
        pattern = (parent / ("." + replace_.filename().string() + ".XXXXXX")).string();
    }
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) Fail(errno);
    temp_ = pattern;
    // The permissions (and, for root replacing another user's file, the owner) it will keep.
    mode_ = mode;
    if (::fchmod(fd, mode) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
        Fail(err);
    }
    if (existed_ && !stream_ && ::geteuid() == 0) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        }  // kept by root's own id then; the content is what matters
    }
    ::close(fd);
}

OutputFile::~OutputFile() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void OutputFile::Write(std::string_view content) {
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(errno);
    if (!WriteAll(fd, content.data(), content.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        Fail(err);
    }
    if (::close(fd) != 0) Fail(errno);
}

void OutputFile::Commit() {
    if (stream_) {
        // A FIFO waits here for its reader, as it does for every program writing into it.
        const int in = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) Fail(errno);
        struct stat st {};
        const bool regular = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        const int out =
            ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : 0));
        if (out < 0) {
            const int err = errno;
            ::close(in);
            Fail(err);
        }
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(in, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || !WriteAll(out, buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0)))) {
                const int err = errno;
                ::close(in);
                ::close(out);
                Fail(err);
            }
            if (n == 0) break;
        }
        ::close(in);
        if (::close(out) != 0) Fail(errno);
        return;
    }
    // rename replaces the name, never what a link put there meanwhile points to, so the
    // checks made at the start still hold for every file they kept.
    // Another program may have written the temporary file anew (the PDF renderer does).
    ::chmod(temp_.c_str(), mode_);
    if (std::rename(temp_.c_str(), replace_.c_str()) != 0) Fail(errno);
    temp_.clear();
}

void WriteOutputFile(const fs::path& target, std::string_view content, const KeptFiles& kept) {
    OutputFile out(target, kept);
    out.Write(content);
    out.Commit();
}

void WriteFileAtomically(const fs::path& target, std::string_view content) {
    WriteOutputFile(target, content, KeptFiles{});
}

}  // namespace orv
