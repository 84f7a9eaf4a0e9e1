// Replays the committed fuzz corpus (fuzz/corpus/<target>/) through the same entry functions
// the fuzzers call, so that every input that once found a fault, or reached new code, is
// checked in every build, with or without clang and libFuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "fuzz_entries.h"
#include "refdata/reference_tables.h"
#include "test_support.h"
#include "views/current_points.h"

namespace orv::fuzz {

// Names the parameter in test listings (found by argument-dependent lookup).
void PrintTo(const FuzzTarget& target, std::ostream* os) {
    *os << target.name;
}

namespace {

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, EveryInputPassesTheChecks) {
    const auto folder = test::SourceDir() / "fuzz" / "corpus" / GetParam().name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus in " << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const std::string input = test::ReadFile(file);
        try {
            GetParam().run(input);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The database fuzzer starts from a template of valid tables; were it broken, every input
// would stop at the first defect and the fuzzer would never reach the views.
TEST(ReferenceDbFuzzTemplate, LoadsWithEveryTableFilled) {
    test::TempDir dir;
    const auto db = dir.path() / "template.db";
    WriteReferenceDb("", db.string());
    const ReferenceData data = LoadReferenceData(db);
    EXPECT_EQ(data.tables.BranchNames[12], "Hai");
    EXPECT_EQ(data.tables.TechniqueNames[6].AsText(), "Current Open Points");
    EXPECT_EQ(data.nazi.rows.size(), 12u);
    // 2/28/2006 lies past the last lunar month of the table (1/4/30 on 2/1/2006).
    EXPECT_EQ(data.lunar.RangeText(), "12/1/2004 to 2/27/2006");
    EXPECT_EQ(data.years, std::vector<int>{2005});
    // Reads every system's week and the month view's summary.
    EXPECT_NO_THROW(
        CurrentPoints(data, LocalDateTime{MakeDate(2005, 2, 12), 23, 30, 0}));
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay,
                         ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& target) {
                             return std::string(target.param.name);
                         });

}  // namespace
}  // namespace orv::fuzz
