// Data entry by the built program as stations do it: two processes
// appending to one shared database at the same time, and a process killed
// in the middle of a long entry session. The file must hold whole records
// only, every case saved exactly once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "program_under_test.h"

namespace qx::app {
namespace {

namespace fs = std::filesystem;

using testing::binary;
using testing::slurp;

// CASE (N 5), STATION (C 1), NOTE (C 8): with the flag and the integrity
// byte 16 bytes a record.
constexpr char StationSurvey[] =
    ".TITLE Stations\n"
    "@CASE (N 5) Card number\n"
    "STATION (C 1) Station\n"
    "NOTE (C 8) Note\n";
constexpr std::size_t RecordLength = 16;
constexpr std::size_t CaseAt = 1, CaseWidth = 5, StationAt = 6, NoteAt = 7, NoteWidth = 8;

class EntryProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(binary())) GTEST_SKIP() << "no program at " << binary();
        dir = fs::temp_directory_path() / ("qx_entryrun_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        std::ofstream(dir / "station.sur") << StationSurvey;
        // The database is made the way a user makes it: Data > Create.
        std::ofstream(dir / "make.qks") << "\"c\" <Enter> <Esc>\n";
        pid_t maker = start("make.qks");
        ASSERT_EQ(finish(maker), 3);
        ASSERT_TRUE(fs::exists(dir / "station.dat"));
        headerLength = fs::file_size(dir / "station.dat");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // A key script that enters `cases` cards of station `s` and leaves.
    void writeEntryScript(const std::string& name, char s, int cases) {
        std::ofstream out(dir / name);
        out << "\"d\"\n";
        for (int n = 1; n <= cases; ++n) out << "\"" << s << "\" <Enter> \"" << s << n << "\" <Enter> <F10>\n";
        out << "<Esc>\n";
    }

    // Starts the program on the survey in the scratch directory.
    pid_t start(const std::string& script, bool shared = false) {
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(120);
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setenv("TERM", "dumb", 1);
            ::setenv("HOME", dir.c_str(), 1);
            ::setenv("QUORIX_START_TIME", "2026-01-15 10:00:00", 1);
            if (shared) ::setenv("QUORIX_SHARED", "1", 1);
            std::string program = binary();
            ::execl(program.c_str(), program.c_str(), "--script", script.c_str(), "station", static_cast<char*>(nullptr));
            ::_exit(121);
        }
        return pid;
    }
    // The exit status, or 128 + the signal that ended it.
    static int finish(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::uint64_t fileSize() const {
        std::error_code ec;
        auto size = fs::file_size(dir / "station.dat", ec);
        return ec ? 0 : size;
    }

    struct Record {
        int caseNumber = 0;
        char station = ' ';
        std::string note;
    };
    // Every record of the file, each checked to be whole and live.
    std::vector<Record> records() const {
        const std::string all = slurp(dir / "station.dat");
        std::vector<Record> out;
        EXPECT_EQ((all.size() - headerLength) % RecordLength, 0u) << "a partial record at the end";
        for (std::size_t at = headerLength; at + RecordLength <= all.size(); at += RecordLength) {
            const std::string r = all.substr(at, RecordLength);
            EXPECT_EQ(r.front(), ' ') << "record at " << at;
            EXPECT_EQ(static_cast<unsigned char>(r.back()), 0xAF) << "record at " << at;
            Record rec;
            rec.caseNumber = std::atoi(r.substr(CaseAt, CaseWidth).c_str());
            rec.station = r[StationAt];
            rec.note = r.substr(NoteAt, NoteWidth);
            while (!rec.note.empty() && rec.note.back() == ' ') rec.note.pop_back();
            out.push_back(rec);
        }
        return out;
    }

    fs::path dir;
    std::uint64_t headerLength = 0;
};

TEST_F(EntryProcesses, TwoStationsAppendingAtOnceBothKeepEveryCase) {
    constexpr int PerStation = 300;
    writeEntryScript("a.qks", 'A', PerStation);
    writeEntryScript("b.qks", 'B', PerStation);
    pid_t a = start("a.qks", true);
    pid_t b = start("b.qks", true);
    EXPECT_EQ(finish(a), 3);
    EXPECT_EQ(finish(b), 3);

    std::vector<Record> all = records();
    ASSERT_EQ(all.size(), 2u * PerStation);
    std::map<std::string, int> notes;
    std::vector<bool> numberSeen(all.size() + 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Record& r = all[i];
        // Each case carries the number of its place in the file.
        EXPECT_EQ(r.caseNumber, static_cast<int>(i + 1));
        EXPECT_TRUE(r.station == 'A' || r.station == 'B') << i;
        EXPECT_EQ(r.note.front(), r.station) << i;
        ++notes[r.note];
    }
    for (char s : {'A', 'B'})
        for (int n = 1; n <= PerStation; ++n) EXPECT_EQ(notes[s + std::to_string(n)], 1) << s << n;
}

TEST_F(EntryProcesses, AStationKilledWhileEnteringLeavesOnlyWholeCases) {
    constexpr int Cases = 20000;
    writeEntryScript("long.qks", 'K', Cases);
    // Killed at different points of the session; each time the file holds
    // the cases saved so far, whole, and the next run appends after them.
    std::uint64_t before = 0;
    for (int signal : {SIGKILL, SIGTERM, SIGKILL}) {
        before = records().size();
        pid_t p = start("long.qks");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fileSize() < headerLength + (before + 40) * RecordLength && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(p, signal);
        const int status = finish(p);
        EXPECT_TRUE(status == 128 + signal || status == 128 + SIGKILL || status == 128 + SIGTERM || status == 143)
            << "status " << status;
        std::vector<Record> all = records();
        ASSERT_GT(all.size(), before) << "no case was saved before the kill";
        ASSERT_LT(all.size(), before + Cases) << "the session ended before it was killed";
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].caseNumber, static_cast<int>(i + 1));
        // Each run types K1, K2, ... from the start: the cases of this run
        // are the first ones of its script, in order, none twice.
        for (std::size_t i = before; i < all.size(); ++i) EXPECT_EQ(all[i].note, 'K' + std::to_string(i - before + 1));
    }
}

}  // namespace
}  // namespace qx::app
