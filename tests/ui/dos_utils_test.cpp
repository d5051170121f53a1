/*
 * Exercises region locking, the local-disk check and the free-space query on a real temporary
 * file. The fixture opens that file through two handles, so one process can play two stations: the
 * first takes a region and the second runs into it. The second open needs the file to exist, so
 * creation comes first.
 */
#include "ui/dos_utils.h"

#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "support/quick_waits.h"
#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;

class DosUtilsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The process id keeps test runs that overlap in time off each other's file.
        path = (std::filesystem::temp_directory_path() / ("qx_lock_" + std::to_string(::getpid()))).string();
        ASSERT_TRUE(a.open(path, platform::File::Mode::Create));
        ASSERT_TRUE(b.open(path, platform::File::Mode::ReadWrite));
    }
    void TearDown() override {
        a.close();
        b.close();
        std::filesystem::remove(path);
    }
    std::string path;
    platform::File a, b;
};

// The pauses are real time (another station must finish), not the run's
// virtual clock.
TEST_F(DosUtilsTest, LockHeldByAnotherHandleIsRetriedTwentyTimesThenReported) {
    qx::test::QuickWaitClock& waits = qx::test::useQuickWaits();
    ASSERT_EQ(lockRegion(a, 100, 50, true), 0);
    std::int64_t before = platform::services().clock->monotonicCs();
    // Bytes 120 to 129 lie inside the held 100 to 149.
    EXPECT_EQ(lockRegion(b, 120, 10, true), 33);
    // Twenty retries of 20 each make 400 on the quick clock and nothing on the service clock.
    EXPECT_EQ(waits.waitedCs(), 20 * 20);
    EXPECT_EQ(platform::services().clock->monotonicCs(), before);
    EXPECT_EQ(row(25, 72, 77), "20 Net");
    EXPECT_EQ(lockRegion(b, 150, 10, true), 0);  // next to it is free
    EXPECT_EQ(lockRegion(a, 100, 50, false), 0);
    EXPECT_EQ(lockRegion(b, 120, 10, true), 0);  // free once unlocked
}

TEST_F(DosUtilsTest, ClosedFilesAndLocalDisks) {
    platform::File closed;
    EXPECT_EQ(lockRegion(closed, 0, 10, true), 0);
    EXPECT_TRUE(isLocalHandle(a));
    platform::setForceShared(true);
    EXPECT_FALSE(isLocalHandle(a));
    platform::setForceShared(false);
    EXPECT_GT(diskFree(path), 0);
    EXPECT_GT(diskFree(""), 0);
}

}  // namespace
}  // namespace qx::ui
