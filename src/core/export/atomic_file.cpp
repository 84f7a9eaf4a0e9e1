#include "export/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/error.h"

namespace orv {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, int err) {
    throw InputError("cannot write \"" + target.string() + "\": " + std::strerror(err));
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    if (target.empty() || !target.has_filename()) Fail(target, EISDIR);
    // A fresh name per attempt; O_EXCL never takes over a file someone else made.
    const std::string base =
        (target.parent_path() / ("." + target.filename().string() + ".tmp-")).string() +
        std::to_string(getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = base + std::to_string(attempt);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail(target, errno);
    }
    auto abandon = [&](int err) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        Fail(target, err);
    };
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) abandon(errno);
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) abandon(errno);
    if (std::rename(temp.c_str(), target.c_str()) != 0) abandon(errno);
}

}  // namespace orv
