#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/file.h"

namespace qx::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qx_files_" + std::to_string(::getpid()));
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
    for (const Case& c : cases) EXPECT_EQ(resolvePath(c.typed), c.resolved) << c.typed;
    EXPECT_TRUE(fileExists(base + "DATA/TOUR.SUR"));
    EXPECT_EQ(lastIoResult(), 0);
    EXPECT_FALSE(fileExists(base + "data"));  // a directory is no file
    EXPECT_EQ(lastIoResult(), 2);
}

TEST_F(FilesTest, DriveLettersMapToDirectories) {
    EXPECT_EQ(resolvePath("c:\\tmp"), "/tmp");
    mapDrive('d', base + "Data");
    EXPECT_EQ(resolvePath("D:\\TOUR.SUR"), base + "Data/Tour.SUR");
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
    EXPECT_FALSE(f.open(base + "nodir/x.dat", File::Mode::Create));
    EXPECT_EQ(lastIoResult(), 3);
    ASSERT_TRUE(f.open(base + "DATA/new.dat", File::Mode::Create));
    EXPECT_EQ(f.write("hello", 5), 5);
    EXPECT_EQ(f.size(), 5);
    ASSERT_TRUE(f.seek(1));
    char buf[8] = {};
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
    const bool opened = f.open(fifo, File::Mode::Read);
    ::alarm(0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(lastIoResult(), 5);
    EXPECT_FALSE(f.isOpen());
}

}  // namespace
}  // namespace qx::platform
