/*
 * Checks that planned faults make the file functions fail in the way and at the moment asked for.
 * A plan comes from a text, from the environment variable QUORIX_FAULTS or from fields set
 * directly, and the file functions look it up through the shared faultPlan(). A fault normally
 * uses itself up, while a persistent one stays until resetFaults(). Because the plan is shared,
 * the fixture resets it before and after each test, and it gives each test a directory of its own.
 */
#include "platform/fault_injection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/file.h"
#include "platform/files.h"

namespace qx::platform {
namespace {

namespace fs = std::filesystem;

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetFaults();
        // The random number keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("qx_faults_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        name = (dir / "out.bin").string();
    }
    void TearDown() override {
        resetFaults();
        fs::remove_all(dir);
    }
    // Gives the number of bytes written, which is below 10 when the write is cut short, or -1 when
    // nothing could be written.
    std::int64_t writeTen(File& f) { return f.write("0123456789", 10); }
    fs::path dir;
    std::string name;
};

TEST_F(FaultTest, Specs) {
    struct Case {
        const char* text;
        bool ok;
        // -1 stands for no such fault, because 0 is a real setting: freespace=0 reports a full
        // disk and shortwrite=0 stops the very first write.
        std::int64_t free, shortWrite;
        int share;
        bool persistent;
    } cases[] = {
        {"", true, -1, -1, 0, false},
        {"freespace=100", true, 100, -1, 0, false},
        {"shortwrite=2000", true, -1, 2000, 0, false},
        {"freespace=0, shortwrite=5,persistent", true, 0, 5, 0, true},
        {"share=3", true, -1, -1, 3, false},
        {"lock=2,freespace=9", true, 9, -1, 0, false},
        {"freespace=-1", false, -1, -1, 0, false},
        {"freespace", false, -1, -1, 0, false},
        {"diskfull=1", false, -1, -1, 0, false},
        {"shortwrite=12x", false, -1, -1, 0, false},
        {"divzero,nomemory,shortwrite=3,crash", true, -1, 3, 0, false},
    };
    for (const Case& c : cases) {
        FaultPlan p;
        EXPECT_EQ(parseFaultSpec(c.text, p), c.ok) << c.text;
        // The fields are compared for refused texts as well: "shortwrite=12x" must leave -1 behind
        // and not the 12 read before the x.
        EXPECT_EQ(p.freeSpaceOverride, c.free) << c.text;
        EXPECT_EQ(p.shortWriteAfterBytes, c.shortWrite) << c.text;
        EXPECT_EQ(p.openFailures, c.share) << c.text;
        EXPECT_EQ(p.persistent, c.persistent) << c.text;
        const bool faults = std::string(c.text).find("divzero") != std::string::npos;
        EXPECT_EQ(p.divisionByZero, faults) << c.text;
        EXPECT_EQ(p.memoryExhausted, faults) << c.text;
        EXPECT_EQ(p.crashOnShortWrite, faults) << c.text;
    }
}

TEST_F(FaultTest, ShortWritesOneOffAndPersistent) {
    struct Case {
        bool persistent;
        // The limit counts bytes over all writes together. With 25, two writes of 10 pass and the
        // third gets the 5 that remain. With a one-off 0 the first write fails, the fault is then
        // spent, and the next two bring the size to 20. A persistent 15 gives 10, then 5, then -1
        // from there on.
        std::int64_t limit;
        std::int64_t first, second, third;  // results of three writes of 10 bytes
        std::int64_t size;
    } cases[] = {
        {false, 25, 10, 10, 5, 25},
        {false, 0, -1, 10, 10, 20},
        {true, 15, 10, 5, -1, 15},
    };
    for (const Case& c : cases) {
        // The last plan may be persistent or not yet used up, so it is cleared before the file is
        // created again.
        resetFaults();
        faultPlan().persistent = c.persistent;
        faultPlan().shortWriteAfterBytes = c.limit;
        File f;
        ASSERT_TRUE(f.open(name, File::Mode::Create));
        std::int64_t got[3];
        int codes[3];
        for (int i = 0; i < 3; ++i) {
            got[i] = writeTen(f);
            // Read straight after its write, since the next write sets a new result.
            codes[i] = lastIoResult();
        }
        EXPECT_EQ(got[0], c.first);
        EXPECT_EQ(got[1], c.second);
        EXPECT_EQ(got[2], c.third);
        // A write cut short reports 101 just like one that wrote nothing, so the caller can't take
        // 5 of 10 bytes for success.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(codes[i], got[i] == 10 ? 0 : 101) << i;
        EXPECT_EQ(f.size(), c.size);
    }
    // The chosen errno maps as a write error does.
    resetFaults();
    faultPlan().shortWriteAfterBytes = 0;
    // Without a chosen errno the failed writes above gave 101; a read-only file system gives 150
    // instead.
    faultPlan().writeErrno = EROFS;
    File f;
    ASSERT_TRUE(f.open(name, File::Mode::Create));
    EXPECT_EQ(writeTen(f), -1);
    EXPECT_EQ(lastIoResult(), 150);
}

TEST_F(FaultTest, FreeSpaceAndSharingViolations) {
    std::int64_t real = freeSpace(dir.string());
    faultPlan().freeSpaceOverride = 300;
    EXPECT_EQ(freeSpace(dir.string()), 300);
    // Used up once read: the real figure comes back (other tests may be
    // writing meanwhile, so it need not equal the first reading).
    std::int64_t after = freeSpace(dir.string());
    EXPECT_TRUE(after != 300 || real == 300) << after;
    // Reading the value once put the field back to -1, its unset state.
    EXPECT_EQ(faultPlan().freeSpaceOverride, -1);
    faultPlan().freeSpaceOverride = 7;
    faultPlan().persistent = true;
    EXPECT_EQ(freeSpace(dir.string()), 7);
    EXPECT_EQ(freeSpace("/"), 7);

    resetFaults();
    std::ofstream(name) << "x";
    // This is a count of opens that fail: two are refused with 162 and the third goes through to
    // the real file.
    faultPlan().openFailures = 2;
    File f;
    EXPECT_FALSE(f.open(name, File::Mode::Read));
    EXPECT_EQ(lastIoResult(), 162);
    EXPECT_FALSE(f.open(name, File::Mode::Read));
    EXPECT_TRUE(f.open(name, File::Mode::Read));

    ASSERT_TRUE(f.open(name, File::Mode::ReadWrite));
    faultPlan().lockFailures = 1;
    // lockRange() hands back the code itself, 33 for a refused lock and 0 for success, so
    // lastIoResult() is not needed here.
    EXPECT_EQ(f.lockRange(0, 1, true), 33);
    EXPECT_EQ(f.lockRange(0, 1, true), 0);
    EXPECT_EQ(f.lockRange(0, 1, false), 0);
}

TEST_F(FaultTest, TheEnvironmentVariable) {
    ::setenv("QUORIX_FAULTS", "freespace=100", 1);
    EXPECT_TRUE(loadFaultsFromEnvironment());
    EXPECT_EQ(faultPlan().freeSpaceOverride, 100);
    // Without this reset the 100 from the first text would still be in the plan, and the check for
    // -1 below could not show that "nonsense" set nothing.
    resetFaults();
    ::setenv("QUORIX_FAULTS", "nonsense", 1);
    EXPECT_FALSE(loadFaultsFromEnvironment());
    EXPECT_EQ(faultPlan().freeSpaceOverride, -1);
    ::unsetenv("QUORIX_FAULTS");
    // A variable that is not set counts as success; only a text that can't be parsed gives false.
    EXPECT_TRUE(loadFaultsFromEnvironment());
}

}  // namespace
}  // namespace qx::platform
