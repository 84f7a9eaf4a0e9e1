// The settings file is read and written only where it is a regular file of settings' size in
// a folder the user owns: a link onto a device, a FIFO or a folder is never waited on and
// never replaced, and the settings of that run are simply not kept.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "test_support.h"
#include "user_settings.h"

namespace orv::app::test {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, OnlyARegularFileOfSettingsSizeIsReadOrWritten) {
    orv::test::TempDir dir;
    const fs::path conf = dir.path() / "Orvanta" / "orvanta.conf";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string problem;  // empty: used; else a part of the message
    } cases[] = {
        {"not there yet, nor its folder", [] {}, ""},
        {"a regular file",
         [&] {
             fs::create_directories(conf.parent_path());
             std::ofstream(conf) << "[Window]\n";
         },
         ""},
        {"a link to a regular file",
         [&] {
             fs::create_directories(conf.parent_path());
             std::ofstream(dir.path() / "real.conf") << "[Window]\n";
             fs::create_symlink(dir.path() / "real.conf", conf);
         },
         ""},
        {"a link to /dev/zero",
         [&] {
             fs::create_directories(conf.parent_path());
             fs::create_symlink("/dev/zero", conf);
         },
         "it is not a regular file (a device, a FIFO or a folder)"},
        {"a FIFO",
         [&] {
             fs::create_directories(conf.parent_path());
             ASSERT_EQ(::mkfifo(conf.c_str(), 0600), 0);
         },
         "it is not a regular file"},
        {"a folder", [&] { fs::create_directories(conf); }, "it is not a regular file"},
        {"a file of 2 MB",
         [&] {
             fs::create_directories(conf.parent_path());
             std::ofstream(conf) << "[Window]\nGeometry=" << std::string(2 << 20, 'x') << "\n";
         },
         "more than settings ever take (at most 1048576)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(conf.parent_path());
        fs::remove(dir.path() / "real.conf");
        c.make();
        const auto type = fs::symlink_status(conf).type();
        const std::string problem = SettingsFileProblem(QString::fromStdString(conf.string()));
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find("The settings file " + conf.string() + " is not used: "),
                      std::string::npos)
                << problem;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
        {
            // Never blocks (a FIFO without a writer would), and writing keeps nothing there.
            UserSettings user(QString::fromStdString(conf.string()));
            user.SetFrameGeometry("geometry");
            EXPECT_EQ(user.FrameGeometry(), QByteArray("geometry"));  // for this run
            std::vector<std::string> problems;
            user.KeptViewSettings(&problems);
            EXPECT_EQ(problems.size(), c.problem.empty() ? 0u : 1u);
        }
        EXPECT_EQ(
            fs::symlink_status(conf).type(),
            c.problem.empty() && type == fs::file_type::not_found ? fs::file_type::regular : type);
        if (c.problem.empty()) {
            EXPECT_EQ(UserSettings(QString::fromStdString(conf.string())).FrameGeometry(),
                      QByteArray("geometry"));
        }
    }
    EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
}

}  // namespace
}  // namespace orv::app::test
