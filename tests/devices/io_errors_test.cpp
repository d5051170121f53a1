// I/O error messages, the pending-result check, opening shared files with
// their retries, and the pre-write check.
#include <string>

#include "device_fixture.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "support/quick_waits.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
using IoErrorTest = DeviceTest;

// Each case queues one blank to dismiss the box that reportIoError puts up with the message and
// the file name. Code 0 goes through the same box as a success message and must not ring the bell.
// Codes 4 and 250 both come out as the general "Operation error".
TEST_F(IoErrorTest, Messages) {
    struct Case {
        int code;
        const char* message;
    } cases[] = {
        {0, "File saved"}, {2, "File not found"}, {3, "Path not found"}, {5, "Access denied"},
        {12, "Invalid file access"}, {33, "File Lock error"}, {100, "Disk read error"}, {101, "Disk write error"},
        {150, "Disk is write protected"}, {152, "Drive not ready"}, {160, "Device write fault"},
        {162, "File Share error"}, {251, "Disk full"}, {252, "Database damaged"}, {4, "Operation error"},
        {250, "Operation error"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ioErrorMessage(c.code), c.message) << c.code;
        // Recorded screens pile up over the whole test, so without clearing them shown() could be
        // satisfied by the box of an earlier case.
        rec->screens.clear();
        int before = bells();
        key(' ');
        reportIoError(c.code, "DATA.TXT");
        EXPECT_TRUE(shown(c.message)) << c.code;
        EXPECT_TRUE(shown("DATA.TXT")) << c.code;
        EXPECT_EQ(bells() - before, c.code == 0 ? 0 : 1) << c.code;
    }
}

// checkIo answers true when there is an error. It moves the pending result into lastIoError() and
// leaves zero behind, so the same failure is not reported twice. No key is queued for the zero
// result: a box there would run out of input and fail the test.
TEST_F(IoErrorTest, CheckIoTakesThePendingResult) {
    platform::lastIoResult() = 0;
    EXPECT_FALSE(checkIo("a"));
    platform::lastIoResult() = 5;
    key(' ');
    EXPECT_TRUE(checkIo("a"));
    EXPECT_EQ(lastIoError(), 5);
    EXPECT_EQ(platform::lastIoResult(), 0);
    EXPECT_TRUE(shown("Access denied"));
}

TEST_F(IoErrorTest, SharingViolationsAreRetriedWithTheNetCounter) {
    put(dir / "shared.dat", "data");
    platform::File f;
    // Waits are in hundredths of a second, 20 for each retry: 3 violations wait 60. With 25, the
    // first 20 retries wait 400, the 21st failure asks instead of pausing, and after Yes the
    // failures 22 to 25 add 80, which makes 480.
    struct Case {
        const char* what;
        int violations;
        std::vector<std::uint8_t> keys;
        bool opened;
        std::int64_t waited;
        const char* counter;  // row 25 from column 72 afterwards
    } cases[] = {
        {"three violations", 3, {}, true, 60, "3 Net"},
        {"twenty are waited out", 20, {}, true, 400, "20 Net"},
        {"then Try again? Yes: 20 more tries", 25, {'y'}, true, 480, nullptr},
        {"and No", 21, {'n'}, false, 400, nullptr},
    };
    for (const Case& c : cases) {
        platform::faultPlan().openFailures = c.violations;
        rec->screens.clear();
        for (std::uint8_t k : c.keys) key(k);
        // Another station holds the file: the pauses are real time, not the
        // run's own (virtual) clock.
        const std::int64_t virtualBefore = platform::services().clock->monotonicCs();
        // The expected waits are totals for one case, not running sums, so the count has to start
        // afresh on every pass. The local reference hides the fixture's pointer of the same name.
        qx::test::QuickWaitClock& waits = qx::test::useQuickWaits();
        EXPECT_EQ(openSharedRead(base + "shared.dat", f), c.opened) << c.what;
        EXPECT_EQ(waits.waitedCs(), c.waited) << c.what;
        EXPECT_EQ(platform::services().clock->monotonicCs(), virtualBefore) << c.what;
        EXPECT_EQ(shown("Try again?"), !c.keys.empty()) << c.what;
        EXPECT_FALSE(shown("File Share error")) << c.what;
        if (c.counter) {
            // A row in screenText() takes 81 characters, 80 cells and the newline, so 24 * 81 + 71
            // is column 72 of row 25.
            EXPECT_EQ(testing::screenText().substr(24 * 81 + 71, std::string(c.counter).size()), c.counter);
        }
        f.close();
        platform::resetFaults();
    }

    // The text variant gives up after the twenty retries and says why.
    platform::faultPlan().openFailures = 21;
    platform::TextReader reader;
    key(' ');
    EXPECT_FALSE(openSharedText(base + "shared.dat", reader));
    EXPECT_TRUE(shown("File Share error"));
    // Twenty failures are the most that can be survived: the first try and 19 retries fail, and
    // the twentieth retry opens the file.
    platform::faultPlan().openFailures = 20;
    ASSERT_TRUE(openSharedText(base + "shared.dat", reader));
    std::string line;
    EXPECT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "data");
}

TEST_F(IoErrorTest, OtherOpenErrorsAreReported) {
    platform::File f;
    platform::TextReader reader;
    key(' ');
    EXPECT_FALSE(openSharedRead(base + "missing.dat", f));
    EXPECT_TRUE(shown("File not found"));
    rec->screens.clear();
    key(' ');
    EXPECT_FALSE(openSharedText(base + "nodir/missing.txt", reader));
    EXPECT_TRUE(shown(ioErrorMessage(2)) || shown(ioErrorMessage(3)));
}

// Like checkIo, checkWritable answers true for trouble. It leaves the reason in lastIoResult() and
// shows no box, which is why no key is queued. Free space equal to the bytes asked for is enough:
// 99 for 100 fails with 251, while 100 passes.
TEST_F(IoErrorTest, CheckWritable) {
    put(dir / "db.dat", "x");
    EXPECT_TRUE(checkWritable(base + "none.dat", 10));
    EXPECT_EQ(platform::lastIoResult(), 2);
    platform::faultPlan().freeSpaceOverride = 99;
    EXPECT_TRUE(checkWritable(base + "db.dat", 100));
    EXPECT_EQ(platform::lastIoResult(), 251);
    platform::faultPlan().freeSpaceOverride = 100;
    EXPECT_FALSE(checkWritable(base + "db.dat", 100));
    EXPECT_EQ(platform::lastIoResult(), 0);
}

}  // namespace
}  // namespace qx::devices
