// Writing the finished database: all of it or nothing, the old file kept
// when the write fails.
#include "file_output.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fault_injection.h"
#include "tool_run.h"

namespace qx::example {
namespace {

class FileOutputTest : public ::testing::Test {
protected:
    void TearDown() override { platform::resetFaults(); }
    test::ScratchDirectory dir;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(5000, 0xAF);
};

TEST_F(FileOutputTest, WritesTheWholeFileAndReplacesTheOldOne) {
    std::ofstream(dir / "x.dat") << "old";
    std::string problem;
    ASSERT_TRUE(writeWholeFile(dir / "x.dat", bytes, problem)) << problem;
    EXPECT_EQ(test::slurp(dir / "x.dat"), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(test::filesIn(dir), "x.dat");
}

TEST_F(FileOutputTest, AFailedWriteKeepsTheOldFileAndLeavesNoScratchFile) {
    std::ofstream(dir / "x.dat") << "old";
    platform::faultPlan().shortWriteAfterBytes = 1000;
    std::string problem;
    EXPECT_FALSE(writeWholeFile(dir / "x.dat", bytes, problem));
    // The message names the file and the error the file layer gave.
    EXPECT_EQ(problem.rfind(dir / "x.dat" + ": Disk", 0), 0u) << problem;
    EXPECT_EQ(test::slurp(dir / "x.dat"), "old");
    EXPECT_EQ(test::filesIn(dir), "x.dat");
}

TEST_F(FileOutputTest, AFailedWriteOfANewFileLeavesNothing) {
    platform::faultPlan().shortWriteAfterBytes = 10;
    std::string problem;
    EXPECT_FALSE(writeWholeFile(dir / "new.dat", bytes, problem));
    EXPECT_EQ(test::filesIn(dir), "");
}

}  // namespace
}  // namespace qx::example
