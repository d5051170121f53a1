// Exports made by several writers at once, one stretch of cases each, are
// byte for byte the file one writer makes, wherever the stretches part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "export/export_command.h"
#include "platform/services.h"

namespace qx::exporter {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StretchedExport : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        dir = fs::temp_directory_path() / ("qx_stretched_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* name : {"tourism.sur", "tourism.dat", "tourhelp.txt"})
            fs::copy_file(fs::path(QX_EXAMPLES_DIR) / name, dir / name);
        std::ofstream(dir / "harbour.que") << "QUERY harbour Visitors met at the harbour\r\n   IF SITE IS Harbour\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The file's bytes, or the messages when the export failed.
    std::string exported(const std::string& out, bool query, unsigned threads, std::uint32_t casesPerRun) {
        ExportRequest r;
        r.out = (dir / out).string();
        r.survey = (dir / "tourism.sur").string();
        r.database = (dir / "tourism.dat").string();
        if (query) r.query = (dir / "harbour.que").string();
        r.threads = threads;
        r.casesPerRun = casesPerRun;
        r.created = 1797000000;
        std::string err;
        if (runExport(r, err) != 0) return "failed: " + err;
        return contents(dir / out);
    }

    fs::path dir;
};

TEST_F(StretchedExport, IsTheFileOneWriterMakes) {
    struct Sharing {
        unsigned threads;
        std::uint32_t casesPerRun;
    };
    // A case a run; runs that part anywhere (7 does not divide 287); one
    // run of every case; more runs than a wave holds.
    const Sharing sharings[] = {{2, 1}, {3, 7}, {8, 5}, {4, 287}, {4, 1000}};
    // The other formats have one writer, but the widths of their values
    // are still found by several workers.
    for (const char* out : {"t.sav", "t.dta", "t.zsav", "t.por", "t.xpt", "t.csv"}) {
        for (bool query : {false, true}) {
            SCOPED_TRACE(std::string(out) + (query ? " with the query" : ""));
            const std::string whole = exported(out, query, 1, 0);
            ASSERT_EQ(whole.rfind("failed", 0), std::string::npos) << whole;
            for (const Sharing& s : sharings) {
                SCOPED_TRACE(std::to_string(s.threads) + " threads, " + std::to_string(s.casesPerRun) + " cases a run");
                EXPECT_TRUE(exported(out, query, s.threads, s.casesPerRun) == whole);
            }
        }
    }
}

}  // namespace
}  // namespace qx::exporter
