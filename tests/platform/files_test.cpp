/*
 * Runs the file functions on a real directory tree and checks which file a typed name reaches and
 * which code a failure leaves in lastIoResult(). The program side holds names in CP437, in any
 * case, with backslashes or a drive letter; the disk side holds them in UTF-8 with their own case.
 * Opening, listing, renaming and changing directory have to translate between the two, so the
 * tests look at the disk through std::filesystem as well. The fixture builds the tree anew for
 * each test and clears the drive map, which would otherwise outlive it.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/file.h"
#include "platform/file_names.h"

namespace qx::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test runs going on at the same time apart.
        root = fs::temp_directory_path() / ("qx_files_" + std::to_string(::getpid()));
        // The directory and one file have mixed case on purpose, so that names typed in other
        // cases are found only by a search that ignores case.
        fs::create_directories(root / "Data");
        std::ofstream(root / "Data" / "Tour.SUR") << "survey";
        std::ofstream(root / "Data" / "visits.dat") << "db";
        std::ofstream(root / "Data" / "notes") << "x";
        base = root.string() + "/";
    }
    void TearDown() override {
        clearDriveMap();
        fs::remove_all(root);
    }
    fs::path root;
    std::string base;
};

TEST_F(FilesTest, NamesMatchExistingFilesIgnoringCase) {
    struct Case {
        std::string typed, resolved;
    } cases[] = {
        {base + "data/tour.sur", base + "Data/Tour.SUR"},
        {base + "DATA\\TOUR.SUR", base + "Data/Tour.SUR"},
        {base + "data/New.sur", base + "Data/New.sur"},  // a new name keeps its case
        {base + "nodir/x.sur", base + "nodir/x.sur"},
    };
    // The parts of a path are matched one after the other: "data" becomes "Data" even though
    // New.sur does not exist, while under the unknown "nodir" the rest stays as typed.
    for (const Case& c : cases) EXPECT_EQ(resolvePath(c.typed), c.resolved) << c.typed;
    EXPECT_TRUE(fileExists(base + "DATA/TOUR.SUR"));
    EXPECT_EQ(lastIoResult(), 0);
    EXPECT_FALSE(fileExists(base + "data"));  // a directory is no file
    EXPECT_EQ(lastIoResult(), 2);
}

TEST_F(FilesTest, DriveLettersMapToDirectories) {
    // No drive is mapped yet, so c: leads to the root directory.
    EXPECT_EQ(resolvePath("c:\\tmp"), "/tmp");
    mapDrive('d', base + "Data");
    EXPECT_EQ(resolvePath("D:\\TOUR.SUR"), base + "Data/Tour.SUR");
    // Without a slash after the colon the name still lands in the mapped directory, with a
    // separator put in.
    EXPECT_EQ(resolvePath("d:visits.dat"), base + "Data/visits.dat");
}

TEST_F(FilesTest, WildcardsAndDirectoryListing) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.sur", "Tour.SUR", true}, {"*.sur", "tour.dat", false}, {"*.*", "notes", true},
        {"t?ur.*", "TOUR.SUR", true}, {"*.d*", "visits.dat", true}, {"a*b", "ab", true}, {"a*b", "abc", false},
    };
    // As in DOS, "*.*" also takes names without a dot. A star may stand for nothing, as in "a*b"
    // with "ab", but the pattern has to cover the whole name, so "abc" fails.
    for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
    std::vector<DirEntry> entries;
    ASSERT_TRUE(listDirectory(base + "data", "*.sur", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Tour.SUR");
    EXPECT_EQ(entries[0].size, 6);
    EXPECT_FALSE(listDirectory(base + "missing", "*.*", entries));
    EXPECT_EQ(lastIoResult(), 2);
}

TEST(FileErrors, ErrnoBecomesDosCodes) {
    struct Case {
        int err;
        // The same errno can mean different codes: ENOSPC is 101 while writing and 251 otherwise.
        bool writing;
        int code;
    } cases[] = {{ENOENT, false, 2},  {ENOTDIR, false, 3}, {EACCES, false, 5}, {EPERM, true, 5},
                 {EROFS, true, 150},  {ENOSPC, true, 101}, {ENOSPC, false, 251}, {EAGAIN, true, 33}};
    for (const Case& c : cases) EXPECT_EQ(dosErrorFromErrno(c.err, c.writing), c.code) << c.err;
}

TEST_F(FilesTest, FileReadsWritesAndReportsMissingFiles) {
    File f;
    EXPECT_FALSE(f.open(base + "nothere.dat", File::Mode::Read));
    EXPECT_EQ(lastIoResult(), 2);
    // Here the directory is missing and not just the file, which gives 3 where the open above gave
    // 2.
    EXPECT_FALSE(f.open(base + "nodir/x.dat", File::Mode::Create));
    EXPECT_EQ(lastIoResult(), 3);
    ASSERT_TRUE(f.open(base + "DATA/new.dat", File::Mode::Create));
    EXPECT_EQ(f.write("hello", 5), 5);
    EXPECT_EQ(f.size(), 5);
    ASSERT_TRUE(f.seek(1));
    char buf[8] = {};
    // Eight bytes are asked for, but only four follow offset 1. A read that meets the end gives
    // what there is, and the zeroed buffer ends the string for the comparison below.
    EXPECT_EQ(f.read(buf, 8), 4);
    EXPECT_STREQ(buf, "ello");
    EXPECT_TRUE(f.close());
    std::string all;
    EXPECT_TRUE(readWholeFile(base + "data/NEW.DAT", all));
    EXPECT_EQ(all, "hello");
}

// A FIFO with no writer is refused for reading at once (access denied)
// instead of waiting for one for ever (the alarm ends a test that waits).
TEST_F(FilesTest, AFifoIsNoFileToRead) {
    const std::string fifo = base + "pipe.sur";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    File f;
    ::alarm(10);
    // The result is kept in a variable so that the alarm can be called off before anything is
    // checked.
    const bool opened = f.open(fifo, File::Mode::Read);
    ::alarm(0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(lastIoResult(), 5);
    EXPECT_FALSE(f.isOpen());
}

}  // namespace
}  // namespace qx::platform

namespace qx::platform {
namespace {

TEST(FileNames, ProgramNamesAreCp437AndDiskNamesUtf8) {
    struct Case {
        const char* what;
        // A hex escape in a literal takes in all hex digits that follow it, and b and e are such
        // digits. That is why "ber" is written with \x62\x65 in one column and starts a new
        // literal in the other.
        std::string program, disk;
    } cases[] = {
        {"ASCII stays", "Tour.SUR", "Tour.SUR"},
        {"an accented letter", "caf\x82.txt", "caf\xC3\xA9.txt"},
        {"letters and signs of the upper half", "\x9A\x62\x65r \x9C\xE1", "\xC3\x9C" "ber \xC2\xA3\xC3\x9F"},
        {"a box character", "\xC4", "\xE2\x94\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameToDisk(c.program), c.disk) << c.what;
        EXPECT_EQ(nameFromDisk(c.disk), c.program) << c.what;
    }
    // A byte that starts no UTF-8 character is kept; a character CP437 lacks shows as "?".
    EXPECT_EQ(nameFromDisk("caf\x82.txt"), "caf\x82.txt");
    // Six bytes but two characters, so two question marks: the replacement goes by character and
    // not by byte.
    EXPECT_EQ(nameFromDisk("\xE6\x97\xA5\xE6\x9C\xAC.txt"), "??.txt");
    EXPECT_EQ(nameFromDisk("\xE2\x98\xBA"), "?");  // a glyph CP437 shows for a control byte
    // Case is ignored for accented letters too: \x82 and \x90 are the small and the capital e with
    // an acute accent. The accent itself counts, so a plain e is another name.
    EXPECT_TRUE(sameNameIgnoringCase("caf\x82.TXT", "CAF\x90.txt"));
    EXPECT_FALSE(sameNameIgnoringCase("caf\x82.txt", "cafe.txt"));
}

TEST_F(FilesTest, ANameTypedPickedAndShownIsTheSameFileOnDisk) {
    const std::string dir = base + "Data/";
    // Typed in CP437, created in UTF-8.
    File f;
    ASSERT_TRUE(f.open(dir + "caf\x82.txt", File::Mode::Create));
    f.close();
    EXPECT_TRUE(fs::exists(root / "Data" / "caf\xC3\xA9.txt"));
    EXPECT_FALSE(fs::exists(root / "Data" / "caf\x82.txt"));
    // Names already on disk: UTF-8, one CP437 lacks, and an old one that is not UTF-8.
    std::ofstream(root / "Data" / "\xE6\x97\xA5.txt") << "far east";
    // A lone \x94 is not valid UTF-8, so this name is listed with its byte unchanged.
    std::ofstream(root / "Data" / "old\x94.txt") << "old";
    std::vector<DirEntry> found;
    ASSERT_TRUE(listDirectory(dir, "*.txt", found));
    std::vector<std::string> names;
    for (const DirEntry& e : found) names.push_back(e.name);
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"?.txt", "caf\x82.txt", "old\x94.txt"}));
    // Each listed name opens its own file, in any case.
    for (const std::string& name : {std::string("?.txt"), std::string("CAF\x90.TXT"), std::string("OLD\x99.TXT")}) {
        EXPECT_TRUE(fileExists(dir + name)) << name;
        std::string text;
        EXPECT_TRUE(readWholeFile(dir + name, text)) << name;
    }
    std::string text;
    // The question mark is matched against the name as it is listed, which leads back to the file
    // whose real character CP437 lacks.
    ASSERT_TRUE(readWholeFile(dir + "?.txt", text));
    EXPECT_EQ(text, "far east");
    // The resolved path is still in CP437 but has the case of the file on disk, so \x90 turns into
    // \x82.
    EXPECT_EQ(resolvePath(dir + "CAF\x90.TXT"), dir + "caf\x82.txt");
    // Directories too: the current one is shown in CP437.
    fs::create_directory(root / "Data" / "\xC3\xA9t\xC3\xA9");
    // The current directory belongs to the whole process. It is put back at the end, before
    // TearDown() deletes the tree it would otherwise point into.
    const fs::path before = fs::current_path();
    ASSERT_TRUE(changeDirectory(dir + "\x82t\x82"));
    EXPECT_EQ(currentDirectory(), dir + "\x82t\x82/");
    // Both names are relative, so they are looked up from the directory entered above, one level
    // below Data.
    ASSERT_TRUE(renameFile("../caf\x82.txt", "../th\x82.txt"));
    EXPECT_TRUE(fs::exists(root / "Data" / "th\xC3\xA9.txt"));
    fs::current_path(before);
}

}  // namespace
}  // namespace qx::platform
