// The calendar writer module is checked before it is loaded: a damaged file is named with
// what is wrong with it instead of ending the process in the dynamic loader.

#include "common/module_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/program_folder.h"
#include "test_support.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

TEST(SharedObjectProblem, OnlyAWholeSharedObjectForThisMachinePasses) {
    test::TempDir dir;
    const fs::path real = ExecutableFolder() / "orvanta-ical.so";
    ASSERT_TRUE(fs::exists(real));
    const auto size = fs::file_size(real);
    const auto cut = [&](const char* name, std::uintmax_t bytes) {
        const fs::path f = dir.path() / name;
        fs::copy_file(real, f);
        fs::resize_file(f, bytes);
        return f;
    };
    const fs::path text = dir.path() / "text.so";
    std::ofstream(text) << std::string(8192, 'x');
    const fs::path fifo = dir.path() / "fifo.so";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const struct {
        fs::path file;
        std::string problem;  // empty: the file passes; else a part of the problem
    } cases[] = {
        {real, ""},
        {cut("1000.so", 1000), "is 1000 bytes long, not the size of a calendar writer"},
        {cut("half.so", size / 2), "bytes long, cut short: its "},
        {cut("less.so", size - 1), "bytes long, cut short: its section headers end at byte"},
        {text, "is not a shared object (no ELF header)"},
        {fifo, "is not a regular file"},
        {dir.path(), "is not a regular file"},
        {dir.path() / "missing.so", "cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string problem = SharedObjectProblem(c.file, "calendar writer");
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

}  // namespace
}  // namespace orv
