// `quorix --export` as a user runs it: the example read back by programs
// no one here wrote, and every refusal a message, exit 1 and no file.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "program_under_test.h"
#include "../db/db_test_util.h"
#include "db/header_writer.h"
#include "db/record_io.h"
#include "db/shared_file.h"
#include "platform/file.h"
#include "support/external_readers.h"
#include "support/station_processes.h"

namespace qx::exporter {
namespace {

namespace fs = std::filesystem;

using app::testing::binary;
using app::testing::slurp;

struct ProgramRun {
    int status = -1;
    std::string err;
};

class ExportRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(binary())) GTEST_SKIP() << "no program at " << binary();
        dir = fs::temp_directory_path() / ("qx_export_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(QX_EXAMPLES_DIR) / "tourism.sur", dir / "tourism.sur");
        fs::copy_file(fs::path(QX_EXAMPLES_DIR) / "tourism.dat", dir / "tourism.dat");
        fs::copy_file(fs::path(QX_EXAMPLES_DIR) / "tourhelp.txt", dir / "tourhelp.txt");
    }
    void TearDown() override {
        if (!dir.empty()) {
            ::chmod(dir.c_str(), 0755);
            fs::remove_all(dir);
        }
    }
    // `prefix` goes before the program (an environment, another user).
    ProgramRun run(const std::string& args, const std::string& prefix = "") {
        const std::string cmd =
            "cd '" + dir.string() + "' && " + prefix + " '" + binary() + "' " + args + " >/dev/null 2>'" +
            (dir / "..").string() + "/" + dir.filename().string() + ".err' </dev/null";
        const int raw = std::system(cmd.c_str());
        ProgramRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = slurp(dir.string() + ".err");
        fs::remove(dir.string() + ".err");
        return r;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

const std::vector<std::string> Inputs = {"tourhelp.txt", "tourism.dat", "tourism.sur"};

// Every value and label of the 287 active cases, read back by PSPP, R's
// haven and pandas (each where installed) and Python's csv module, checked
// by check_export.py against dbfread's reading of the database and its own
// of the survey.
TEST_F(ExportRun, TheExampleReadsBackInEveryFormat) {
    const std::string python = test::pythonWithModule("dbfread");
    if (python.empty()) GTEST_SKIP() << "no Python with dbfread";
    struct Reading {
        const char* out;
        const char* reader;  // the checker's environment: which reader it takes
    };
    // The Stata and SAS files are read by haven (pandas where R is absent)
    // and by pandas again, so both readers are held to every value.
    const Reading readings[] = {{"t.sav", ""},
                                {"t.zsav", ""},
                                {"t.por", ""},
                                {"t.csv", ""},
                                {"t.dta", ""},
                                {"t.dta", "QX_EXPORT_READER=pandas"},
                                {"t.xpt", ""},
                                {"t.xpt", "QX_EXPORT_READER=pandas"}};
    int checked = 0;
    for (const Reading& reading : readings) {
        const std::string out = reading.out;
        SCOPED_TRACE(out + " " + reading.reader);
        ProgramRun r = run("--export " + out + " tourism.sur");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("287 cases, 54 variables"), std::string::npos) << r.err;
        int status = 0;
        const std::string said =
            test::runCommand("cd '" + dir.string() + "' && " + reading.reader + " " + python + " '" +
                                 QX_EXPORT_CHECKER + "' " + out + " tourism.sur tourism.dat 2>&1",
                             &status);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) continue;
        EXPECT_EQ(status, 0) << said;
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no reader of the exported files is installed";
}

TEST_F(ExportRun, AQueryFileSelectsTheCasesAndTheFields) {
    std::ofstream(dir / "harbour.que") << "\r\n.MARKINGS export\r\n SITE ACTIV+ NIGHTS\r\n\r\n"
                                          "QUERY harbour Visitors met at the harbour\r\n   IF SITE IS Harbour\r\n";
    ProgramRun all = run("--export all.csv tourism.sur tourism.dat");
    ASSERT_EQ(all.status, 0) << all.err;
    ProgramRun r = run("--export h.csv tourism.sur tourism.dat --query harbour.que");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream whole(dir / "all.csv");
    std::string line;
    std::getline(whole, line);
    int harbour = 0;
    // SITE is the fifth column (after CASE, DATE, TIME and INTERV, none holding a comma).
    auto site = [](const std::string& row) {
        std::size_t at = 0;
        for (int k = 0; k < 4 && at != std::string::npos; ++k) at = row.find(',', at + 1);
        return at == std::string::npos ? std::string() : row.substr(at + 1, row.find(',', at + 1) - at - 1);
    };
    while (std::getline(whole, line)) harbour += site(line) == "H";
    std::ifstream some(dir / "h.csv");
    std::getline(some, line);
    EXPECT_EQ(line, "SITE,NIGHTS,ACTIV_S,ACTIV_W,ACTIV_C,ACTIV_B,ACTIV_F,ACTIV_M,ACTIV_E,ACTIV_R,ACTIV_H\r");
    int rows = 0;
    while (std::getline(some, line)) {
        ++rows;
        EXPECT_EQ(line.substr(0, 2), "H,");
    }
    EXPECT_GT(harbour, 0);
    EXPECT_EQ(rows, harbour);
    EXPECT_NE(r.err.find(std::to_string(rows) + " cases, 11 variables"), std::string::npos) << r.err;
    // Standard error is no terminal here: no progress bar.
    EXPECT_EQ(r.err.find('\r'), std::string::npos);
}

// A database of text fields holding `records`, each record its deletion
// flag and then the fields' bytes.
void writeDatabase(const fs::path& path, const std::vector<std::pair<std::string, int>>& fields,
                   const std::vector<std::string>& records) {
    std::vector<db::FieldDef> defs;
    for (const auto& [name, width] : fields) defs.push_back(db::test::field(name, 'C', width));
    std::vector<std::uint8_t> bytes;
    const db::DateStamp today{2026, 12, 24};
    ASSERT_EQ(db::buildHeader(defs, today, bytes), db::LayoutProblem::None);
    db::stampHeader(std::span<std::uint8_t>(bytes).first(8), bytes[0], today, static_cast<std::uint32_t>(records.size()));
    for (const std::string& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    bytes.push_back(0x1A);
    ASSERT_TRUE(db::test::writeBytes(path.string(), bytes));
}

// All-that-apply answers are SPSS multiple-dichotomy sets, as PSPP lists
// them; long names are named by the short ones the file gives them.
TEST_F(ExportRun, AllThatApplyAnswersAreResponseSetsInSpssFiles) {
    int status = 0;
    test::runCommand("command -v pspp >/dev/null", &status);
    if (status != 0) GTEST_SKIP() << "PSPP is not installed";
    std::ofstream(dir / "long.sur") << "LONGACTIVS+ Which of these?\r\nA = Alpha\r\nB = Beta\r\n\r\n"
                                       "SEX Sex\r\n1 = Male\r\n2 = Female\r\n";
    writeDatabase(dir / "long.dat", {{"LONGACTIVS", 2}, {"SEX", 2}}, {" AB 1", "  A 2", " B  1"});
    struct Case {
        const char* args;
        std::vector<std::string> shown;  // in the order PSPP lists them
    };
    const Case cases[] = {
        {"--export t.sav tourism.sur",
         {"$ACTIV", "Which of these have you done", "Dichotomies", "ACTIV_S", "ACTIV_W", "ACTIV_C", "ACTIV_B",
          "ACTIV_F", "ACTIV_M", "ACTIV_E", "ACTIV_R", "ACTIV_H", "$SOURCE", "How did you hear", "Dichotomies",
          "SOURCE_T", "SOURCE_F", "SOURCE_G", "SOURCE_A", "SOURCE_B", "SOURCE_O"}},
        {"--export t.sav long.sur long.dat", {"$LONGACTIVS", "Which of these?", "Dichotomies", "LONGACTIVS_A", "LONGACTIVS_B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::ofstream(dir / "sets.sps") << "GET FILE='t.sav'.\nMRSETS /DISPLAY NAME=ALL.\n";
        const std::string said =
            test::runCommand("cd '" + dir.string() + "' && pspp -O format=txt sets.sps 2>&1", &status);
        EXPECT_EQ(said.find("warning"), std::string::npos) << said;
        std::size_t at = 0;
        for (const std::string& s : c.shown) {
            at = said.find(s, at);
            ASSERT_NE(at, std::string::npos) << s << " in\n" << said;
        }
    }
}

// On a terminal standard error shows the bar, ending full with the cases
// per second; the summary line follows it.
TEST_F(ExportRun, ATerminalShowsTheProgressBar) {
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execl(binary().c_str(), binary().c_str(), "--export", "t.sav", "tourism.sur", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string shown;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
    ::close(master);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
    const std::size_t bar = shown.find("\r[" + std::string(40, '#') + "] 100% ");
    ASSERT_NE(bar, std::string::npos) << shown;
    const std::size_t rate = shown.find(" cases/s", bar);
    const std::size_t summary = shown.find("quorix: t.sav: 287 cases, 54 variables");
    EXPECT_NE(rate, std::string::npos) << shown;
    EXPECT_NE(summary, std::string::npos) << shown;
    EXPECT_LT(rate, summary) << shown;
}

// What cannot be exported: a message naming the file, exit 1, no OUT.
TEST_F(ExportRun, EveryRefusalIsAMessageAndLeavesNoFile) {
    std::ofstream(dir / "broken.sur") << "Q1 (N 30) n\nQ2+ all\nA=a\nA=b\n";
    std::ofstream(dir / "other.sur") << "NOTHERE Not in the database\nY = Yes\n";
    std::ofstream(dir / "bad.que") << "QUERY q\n   IF NOSUCH IS Yes\n";
    struct Case {
        const char* args;
        const char* prefix;
        const char* message;
    };
    const Case cases[] = {
        {"--export t.sav broken.sur tourism.dat", "", "broken.sur:1: Max width allowed = 20"},
        {"--export t.sav other.sur tourism.dat", "", "tourism.dat: Field names do not match"},
        {"--export t.sav tourism.sur missing.dat", "", "missing.dat: File not found"},
        {"--export t.sav tourism.sur tourism.sur", "", "tourism.sur: Not a valid database"},
        {"--export t.sav tourism.sur --query bad.que", "", "bad.que:2: Error in the line"},
        {"--export t.txt tourism.sur", "", "t.txt: the name must end in"},
        {"--export t.sav tourism.sur", "QUORIX_FAULTS=shortwrite=1000,persistent", "t.sav: Disk write error"},
        {"--export t.csv tourism.sur", "QUORIX_FAULTS=shortwrite=1000,persistent", "t.csv: Disk write error"},
        {"--export t.dta tourism.sur", "QUORIX_FAULTS=shortwrite=100000,persistent", "t.dta: Disk write error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = run(c.args, c.prefix);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        std::vector<std::string> left = files();
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [](const std::string& n) { return n == "broken.sur" || n == "other.sur" || n == "bad.que"; }),
                   left.end());
        EXPECT_EQ(left, Inputs);
    }
}

// A station editing a case holds its record locked, and another has the
// database open: the export reads every case all the same.
TEST_F(ExportRun, StationsAtWorkDoNotStopAnExport) {
    const std::string database = (dir / "tourism.dat").string();
    int locked[2], done[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::vector<pid_t> station = test::startStations(2, [&](int number) {
        ::close(locked[0]);
        ::close(done[1]);
        platform::File f;
        if (!db::openShared(f, database)) return 1;
        db::RegionLock lock;
        if (number == 0) {
            db::HeaderInfo header;
            if (!db::readHeaderFromFile(f, header, nullptr)) return 2;
            const int at = header.headerLength + 99 * header.recordLength;
            if (!db::lockRecordRegion(f, at, header.recordLength, lock)) return 3;
        }
        const char go = 1;
        if (::write(locked[1], &go, 1) != 1) return 4;
        char end = 0;
        if (::read(done[0], &end, 1) < 0) return 5;  // holds on until the export is over
        db::unlockRecordRegion(f, lock);
        return 0;
    });
    ::close(locked[1]);
    ::close(done[0]);
    ASSERT_EQ(station.size(), 2u);
    char go = 0;
    ASSERT_EQ(::read(locked[0], &go, 1), 1);
    ASSERT_EQ(::read(locked[0], &go, 1), 1);
    ::close(locked[0]);
    ProgramRun r = run("--export t.sav tourism.sur");
    ::close(done[1]);
    EXPECT_EQ(test::waitForStations(station), (std::vector<int>{0, 0}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("287 cases"), std::string::npos) << r.err;
}

// A folder the user may not write to; as root, the run is made as nobody.
TEST_F(ExportRun, AReadOnlyFolderIsRefused) {
    std::string prefix;
    if (::geteuid() == 0) {
        int status = 0;
        test::runCommand("command -v setpriv >/dev/null", &status);
        if (status != 0) GTEST_SKIP() << "running as root without setpriv";
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
        ::chmod(dir.parent_path().c_str(), 01777);
    }
    ::chmod(dir.c_str(), 0555);
    ProgramRun r = run("--export t.sav tourism.sur", prefix);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.sav: Access denied"), std::string::npos) << r.err;
    EXPECT_EQ(files(), Inputs);
}

}  // namespace
}  // namespace qx::exporter
