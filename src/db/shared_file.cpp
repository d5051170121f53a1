/*
 * Opens, reads, writes and locks database files that other stations may be using at the same time.
 * Sharing and lock violations are waited out in a counted series of attempts, while other errors
 * on opening or reading end the call at once. The open and read functions come in two forms over
 * one shared loop, one that shows the attempts and asks the user, and one that stays off the
 * screen. A save opens the file, locks a region, reads or writes, and gives the same RegionLock
 * back to unlockRecordRegion.
 */
#include "db/shared_file.h"

#include "db/record_io.h"
#include "platform/files.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::db {

using platform::File;
using platform::lastIoResult;

namespace {

constexpr int RetryCount = 20;
constexpr int RetryHundredths = 20;

// The pause between two attempts: real time, whatever clock the run keeps,
// since it is another station that has to finish.
void pause() { platform::waitForOtherProcess(RetryHundredths); }

// Padded to three places, as in "  7" or " 12", so the counter keeps its width on screen. The size
// test keeps the unsigned subtraction from wrapping.
std::string attemptText(int attempt) {
    std::string n = std::to_string(attempt);
    return std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n;
}

// The attempt counter other stations' locks make the user watch.
void showAttempt(int attempt, const char* word) {
    ui::writeText(72, 25, ui::color(ui::Role::Border), attemptText(attempt) + word);
    ui::presentScreen();
}

bool askTryAgain(const char* what) { return ui::choiceBox("@Yes", "@No", "", 2, 1, what, "Try again?") == 1; }

}  // namespace

namespace {

// A sharing violation or another station's lock is tried again 20 times;
// then the screen asks whether to go on (`ask`), the command line gives up.
bool openRetrying(File& file, const std::string& name, File::Mode mode, bool ask) {
    if (!platform::fileExists(name)) {
        // Code 2 is the DOS "file not found". A missing file fails here at once, without attempts
        // or a question.
        lastIoResult() = 2;
        return false;
    }
    // Each pass makes one open and up to 20 more; answering yes starts a new pass with the counter
    // back at 1.
    for (;;) {
        if (file.open(name, mode)) return true;
        for (int attempt = 1; lastIoResult() == ShareViolation && attempt <= RetryCount; ++attempt) {
            pause();
            if (ask) showAttempt(attempt, " NET");
            if (file.open(name, mode)) return true;
        }
        // The order of the tests matters: the question comes up only for a sharing violation, and
        // only when `ask` allows a box.
        if (lastIoResult() != ShareViolation || !ask || !askTryAgain("File Share error")) return false;
    }
}

bool readRetrying(File& file, void* buffer, std::int64_t position, std::int64_t count, bool ask) {
    for (;;) {
        if (!file.seek(position)) return false;
        std::int64_t got = file.read(buffer, count);
        // `got` is tested first because the code tells something about this read only when the
        // read has failed. Each new attempt seeks again, so it does not depend on where the failed
        // one left the file position.
        for (int attempt = 1; got < 0 && lastIoResult() == LockViolation && attempt <= RetryCount; ++attempt) {
            pause();
            if (ask) showAttempt(attempt, " Net");
            if (!file.seek(position)) return false;
            got = file.read(buffer, count);
        }
        if (got == count) {
            lastIoResult() = 0;
            return true;
        }
        // A short read is not tried again: no lock stood in the way, the bytes were just not
        // there.
        if (got >= 0) {
            lastIoResult() = ShortTransfer;
            return false;
        }
        if (lastIoResult() != LockViolation || !ask || !askTryAgain("File Lock error")) return false;
    }
}

}  // namespace

bool openShared(File& file, const std::string& name) { return openRetrying(file, name, File::Mode::ReadWrite, true); }

// Takes no lock itself; it waits for another station's lock to go away.
bool lockedRead(File& file, void* buffer, std::int64_t position, std::int64_t count) {
    return readRetrying(file, buffer, position, count, true);
}

bool openSharedForReading(File& file, const std::string& name) {
    return openRetrying(file, name, File::Mode::Read, false);
}

bool lockedReadWithoutScreen(File& file, void* buffer, std::int64_t position, std::int64_t count) {
    return readRetrying(file, buffer, position, count, false);
}

// Finds where the next record belongs, with the same tail test as appendRecords. With header 321,
// length 50 and size 472 an acceptable tail gives 471. `position` is set only when 0 is returned,
// and it stays right only while no other station appends.
int appendPosition(platform::File& file, const RecordLayout& layout, std::int64_t& position) {
    const std::int64_t size = file.size();
    if (size < 0) return platform::lastIoResult();
    const std::int64_t trailing = trailingBytes(layout, size);
    if (trailing != 0) {
        std::uint8_t two[2];
        if (!lockedRead(file, two, size - trailing - 1, 2)) return platform::lastIoResult();
        if (!tailAcceptable(layout, trailing, two[0], two[1])) return DatabaseDamaged;
    }
    position = size - trailing;
    return 0;
}

bool writeAtPosition(File& file, const void* buffer, std::int64_t position, std::int64_t count) {
    if (!file.seek(position)) return false;
    // Cleared so that an old code is not taken for the reason of a short write.
    lastIoResult() = 0;
    std::int64_t put = file.write(buffer, count);
    if (put == count) return true;
    if (lastIoResult() == 0) lastIoResult() = ShortTransfer;
    return false;
}

// Position 0 stands for the end of the file. True means the save may go on, not that a lock is
// held: for a file that is not open, or when locking fails with a code other than LockViolation,
// `lock.held` stays false.
bool lockRecordRegion(File& file, std::int64_t position, int length, RegionLock& lock) {
    lock = RegionLock{};
    if (!file.isOpen()) return true;
    int code = LockViolation;
    // Up to 20 rounds of 21 attempts, the first of each without a pause. The counter shown runs on
    // across rounds, up to 19 * 20 + 20 = 400. No question is asked at the end.
    for (int round = 0; round < RetryCount && code == LockViolation; ++round) {
        for (int attempt = 0; attempt <= RetryCount; ++attempt) {
            if (attempt > 0) {
                pause();
                showAttempt(round * RetryCount + attempt, " Net");
            }
            // The end of the file moves while other stations append.
            std::int64_t at = position;
            if (at == 0) {
                at = file.size();
                if (at < 0) return false;
            }
            code = file.lockRange(at, length, true);
            if (code == 0) {
                // The offset really locked is stored, since the end may have moved by the time of
                // the unlock.
                lock = RegionLock{true, at, length};
                lastIoResult() = 0;
                return true;
            }
            // Another code will not go away by waiting; it also ends the outer loop through its
            // condition.
            if (code != LockViolation) break;
        }
    }
    if (code == LockViolation) {
        lastIoResult() = LockViolation;
        return false;
    }
    // Without working locks (no file sharing) the save goes on unlocked.
    lastIoResult() = 0;
    return true;
}

void unlockRecordRegion(File& file, RegionLock& lock) {
    // The range must be the very one that was locked. Clearing `held` afterwards makes a second
    // call do nothing.
    if (lock.held && file.isOpen()) file.lockRange(lock.offset, lock.length, false);
    lock.held = false;
}

}  // namespace qx::db
