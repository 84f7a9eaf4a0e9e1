#pragma once
// The one way the programs write a file the user names (a calendar file, a PDF): a regular
// file is replaced whole or not at all and keeps its permissions; anything else is written
// into as a stream (a FIFO, a character device such as /dev/null or /dev/stdout) or refused
// (a folder, a block device, a socket); and the program's own files are never written.
//
// Failure contract: every refusal and every failed write throws Error(Input) of the form
// "cannot write \"<target>\": <reason>" and leaves the target as it was (absent, or its old
// content) with no temporary file beside it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Files and folders that are never written, whatever name reaches them (directly, through
// a symbolic link or a hard link: they are compared by device and inode). A file in a kept
// folder is refused too, new or not.
struct KeptFiles {
    struct Entry {
        std::filesystem::path path;
        std::string what;  // "the reference database"
    };
    std::vector<Entry> files;
    std::vector<Entry> folders;
};

// One file being written. The constructor checks the target and decides how it is written;
// the content goes to temporary() (by this process or by another program), and Commit puts
// it in place: renamed over a regular or new target, copied into a stream. Without Commit
// the temporary file is removed and the target stays as it was.
class OutputFile {
  public:
    // label, when given, names the kind of file in messages instead: "PDF file <target>:
    // cannot be written (<reason>)".
    OutputFile(const std::filesystem::path& target, const KeptFiles& kept, std::string label = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // An empty file that already has the permissions the result will have: beside the
    // target when it is replaced (so the rename stays on one file system), in the temporary
    // folder when the target is a stream.
    const std::string& temporary() const { return temp_; }
    bool IsStream() const { return stream_; }

    // The whole content into temporary(), flushed to disk.
    void Write(std::string_view content);
    void Commit();

  private:
    [[noreturn]] void Fail(int err) const;
    [[noreturn]] void Fail(const std::string& why) const;

    std::filesystem::path target_;  // as named, for messages
    std::string label_;
    std::filesystem::path replace_;  // the file the rename replaces (links followed)
    std::string temp_;
    bool stream_ = false;
    bool existed_ = false;
    unsigned mode_ = 0;  // the permissions the result gets
};

// The content into target as OutputFile writes it.
void WriteOutputFile(const std::filesystem::path& target, std::string_view content,
                     const KeptFiles& kept);

// WriteOutputFile with nothing kept. A new file gets the usual permissions (0666 less the
// umask), a replaced one keeps its own.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace orv
