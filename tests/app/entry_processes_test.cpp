// Data entry by the built program as stations do it: processes appending
// to one database at the same time (on a network drive, or users of one
// machine on its local disk), and a process killed in the middle of a long
// entry session. The file must hold whole records only, every case saved
// exactly once, and stay readable by other dBase readers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

#include "platform/file.h"
#include "platform/files.h"
#include "program_under_test.h"
#include "support/external_readers.h"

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

    // How many whole records of the file station s has written so far.
    int savedBy(char s) const {
        const std::string all = slurp(dir / "station.dat");
        int n = 0;
        for (std::size_t at = headerLength; at + RecordLength <= all.size(); at += RecordLength)
            if (all[at + StationAt] == s) ++n;
        return n;
    }

    // What other dBase readers make of the file: its number of live
    // records, or -1 (with why in *out) when the reader failed. -2 when
    // the reader is not installed.
    int dbfreadCount(std::string* out) const {
        std::string py = qx::test::pythonWithDbfread();
        if (py.empty()) return -2;
        int status = 0;
        *out = qx::test::runCommand(py + " -c 'import sys, dbfread; t = dbfread.DBF(sys.argv[1], encoding=\"cp437\", "
                                         "load=True); print(len(t.records), len(t.deleted))' " +
                                         (dir / "station.dat").string() + " 2>&1",
                                     &status);
        int live = -1, deleted = -1;
        if (status != 0 || std::sscanf(out->c_str(), "%d %d", &live, &deleted) != 2 || deleted != 0) return -1;
        return live;
    }
    int ogrinfoCount(std::string* out) const {
        int status = 0;
        qx::test::runCommand("ogrinfo --version >/dev/null 2>&1", &status);
        if (status != 0) return -2;
        fs::copy_file(dir / "station.dat", dir / "station.dbf", fs::copy_options::overwrite_existing);
        *out = qx::test::runCommand("ogrinfo -ro -so -al " + (dir / "station.dbf").string() + " 2>&1", &status);
        const std::size_t at = out->find("Feature Count: ");
        if (status != 0 || at == std::string::npos) return -1;
        return std::atoi(out->c_str() + at + 15);
    }

    fs::path dir;
    std::uint64_t headerLength = 0;
};

// Keeps every CPU of the machine busy while it lives, as a loaded server is.
class BusyCpus {
public:
    BusyCpus() {
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            spinners_.emplace_back([this] {
                volatile unsigned long x = 0;
                while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
            });
    }
    ~BusyCpus() {
        stop_ = true;
        for (std::thread& t : spinners_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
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

// Another station holds the end of the file for a while: the scripted
// program waits for it in real time and saves every case, whether or not
// the file counts as shared.
TEST_F(EntryProcesses, AStationWaitsInRealTimeForALockAnotherHolds) {
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "local disk");
        fs::remove(dir / "station.dat");
        std::ofstream(dir / "remake.qks") << "\"c\" <Enter> <Esc>\n";
        ASSERT_EQ(finish(start("remake.qks")), 3);
        platform::File other;
        ASSERT_TRUE(other.open((dir / "station.dat").string(), platform::File::Mode::ReadWrite));
        ASSERT_EQ(other.lockRange(static_cast<std::int64_t>(headerLength), 0, true), 0);
        writeEntryScript("w.qks", 'W', 3);
        pid_t p = start("w.qks", shared);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_EQ(fileSize(), headerLength) << "saved through the lock";
        other.lockRange(static_cast<std::int64_t>(headerLength), 0, false);
        EXPECT_EQ(finish(p), 3);
        std::vector<Record> all = records();
        ASSERT_EQ(all.size(), 3u);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(all[static_cast<std::size_t>(n - 1)].note, 'W' + std::to_string(n));
    }
}

// Users of one machine on its local disk, with no setting at all, every CPU
// busy: four stations entering at once keep every case, numbered by its
// place in the file, once each; with one station killed in the middle the
// others still keep every case, and of the killed one's cases only those it
// had not saved yet are missing.
TEST_F(EntryProcesses, FourStationsOnALocalDiskKeepEveryCaseEvenWhenOneIsKilled) {
    constexpr int PerStation = 500;
    constexpr int KilledStationCases = 20000;  // still entering when it is killed
    const std::string stations = "ABCD";
    for (int killed : {-1, 3}) {
        SCOPED_TRACE(killed < 0 ? "all four finish" : "station D killed");
        fs::remove(dir / "station.dat");
        std::ofstream(dir / "remake.qks") << "\"c\" <Enter> <Esc>\n";
        ASSERT_EQ(finish(start("remake.qks")), 3);
        std::vector<pid_t> pids;
        {
            BusyCpus busy;
            for (int i = 0; i < 4; ++i) {
                const std::string script = std::string(1, stations[static_cast<std::size_t>(i)]) + ".qks";
                writeEntryScript(script, stations[static_cast<std::size_t>(i)], i == killed ? KilledStationCases : PerStation);
            }
            for (int i = 0; i < 4; ++i) pids.push_back(start(std::string(1, stations[static_cast<std::size_t>(i)]) + ".qks"));
            if (killed >= 0) {
                // Killed in the middle of its session, once it has saved a few cases.
                const char s = stations[static_cast<std::size_t>(killed)];
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (savedBy(s) < 20 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ::kill(pids[static_cast<std::size_t>(killed)], SIGKILL);
            }
            for (int i = 0; i < 4; ++i) EXPECT_EQ(finish(pids[static_cast<std::size_t>(i)]), i == killed ? 128 + SIGKILL : 3) << i;
        }

        std::vector<Record> all = records();
        std::map<char, std::vector<int>> saved;  // each station's card numbers, in file order
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Record& r = all[i];
            ASSERT_EQ(r.caseNumber, static_cast<int>(i + 1));
            ASSERT_NE(stations.find(r.station), std::string::npos) << i;
            ASSERT_EQ(r.note.front(), r.station) << i;
            saved[r.station].push_back(std::atoi(r.note.c_str() + 1));
        }
        for (int i = 0; i < 4; ++i) {
            const char s = stations[static_cast<std::size_t>(i)];
            const std::vector<int>& cards = saved[s];
            // Each station's cases arrive in the order it saved them, none twice, none skipped.
            for (std::size_t k = 0; k < cards.size(); ++k) ASSERT_EQ(cards[k], static_cast<int>(k + 1)) << s;
            if (i == killed) {
                EXPECT_GT(cards.size(), 0u) << "killed before it saved a case";
                EXPECT_LT(cards.size(), static_cast<std::size_t>(KilledStationCases)) << "finished before it was killed";
            } else {
                EXPECT_EQ(cards.size(), static_cast<std::size_t>(PerStation)) << s;
            }
        }
        std::string out;
        const int dbfread = dbfreadCount(&out);
        if (dbfread != -2) {
            EXPECT_EQ(dbfread, static_cast<int>(all.size())) << out;
        }
        const int ogr = ogrinfoCount(&out);
        if (ogr != -2) {
            EXPECT_EQ(ogr, static_cast<int>(all.size())) << out;
        }
    }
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
