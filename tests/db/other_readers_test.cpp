// A database this program writes, read by other dBase readers where one is
// installed (dbfread for Python, GDAL's ogrinfo); skipped otherwise.
#include <gtest/gtest.h>

#include "support/external_readers.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/header_writer.h"
#include "db/record_io.h"
#include "db_test_util.h"

namespace qx::db {
namespace {

using qx::test::pythonWithDbfread;
using qx::test::runCommand;

using test::field;

// Writes SEX C 1, AGE N 3, VISIT D 8, NOTES C 20 and the integrity field,
// with two live cases and one deleted.
std::string writeSample(const test::ScratchDir& dir) {
    // withEndMarkField puts the integrity field last, so a record is 1 flag byte + 1 + 3 + 8 + 20
    // + 1 = 34 bytes.
    auto fields = withEndMarkField({field("SEX", 'C', 1), field("AGE", 'N', 3), field("VISIT", 'D', 8),
                                    field("NOTES", 'C', 20)});
    std::vector<std::uint8_t> header;
    EXPECT_EQ(buildHeader(fields, {2003, 5, 17}, header), LayoutProblem::None);
    std::string name = dir.path("SAMPLE.DAT");
    EXPECT_TRUE(test::writeBytes(name, header));
    platform::File f;
    EXPECT_TRUE(f.open(name, platform::File::Mode::ReadWrite));
    HeaderInfo info;
    // The layout and the field positions used below come from the header read back from disk, not
    // from the list it was built from.
    EXPECT_TRUE(readHeaderFromFile(f, info, nullptr));
    RecordLayout layout = layoutOf(info);
    struct Row {
        const char *sex, *age, *visit, *notes;
        bool deleted;
    };
    // The deleted row stands between two live ones, and the last row leaves NOTES empty, so its
    // field stays blank.
    const Row rows[] = {{"M", "42", "20030517", "first visit", false},
                        {"F", "7", "19991231", "gone", true},
                        {"F", "100", "20240229", "", false}};
    for (const Row& r : rows) {
        auto rec = blankRecord(layout);
        putFieldText(rec, info.fields[0], r.sex);
        putFieldText(rec, info.fields[1], r.age);
        putFieldText(rec, info.fields[2], r.visit);
        putFieldText(rec, info.fields[3], r.notes);
        // The first byte of a record is its deletion flag; the fields start right after it.
        if (r.deleted) rec[0] = DeletedFlag;
        EXPECT_TRUE(appendRecord(f, layout, rec, {2003, 5, 17}, nullptr));
    }
    // Closed before the name is handed back, because the callers let another process read the
    // file.
    f.close();
    return name;
}

TEST(OtherReaders, DbfreadReadsWhatWeWrite) {
    std::string py = pythonWithDbfread();
    if (py.empty()) GTEST_SKIP() << "dbfread is not installed";
    test::ScratchDir dir;
    std::string name = writeSample(dir);
    // load=True makes dbfread keep the live and the deleted records in two lists. The script cuts
    // the last value off each row and prints it as a number with ord, while the length of
    // field_names still counts it: four names, then 5.
    std::string script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp437', load=True)\n"
        "print(','.join(t.field_names[:-1]), len(t.field_names))\n"
        "for r in t.records: print('|'.join(str(v) for v in list(r.values())[:-1]), ord(list(r.values())[-1]))\n"
        "for r in t.deleted: print('deleted', '|'.join(str(v) for v in list(r.values())[:-1]))\n";
    // The script goes through a file, so its quotes need no escaping on the command line.
    std::string scriptFile = dir.path("read.py");
    ASSERT_TRUE(test::writeBytes(scriptFile, std::vector<std::uint8_t>(script.begin(), script.end())));
    int status = 0;
    // With stderr joined to stdout, a Python traceback ends up in the failure message.
    std::string out = runCommand(py + " " + scriptFile + " " + name + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    // The deleted row comes last because the script walks t.deleted after t.records. The space
    // before 187 is print's separator, so the empty NOTES of the third row gives "2024-02-29|
    // 187".
    EXPECT_EQ(out,
              "SEX,AGE,VISIT,NOTES 5\n"
              "M|42|2003-05-17|first visit 187\n"
              "F|100|2024-02-29| 187\n"
              "deleted F|7|1999-12-31|gone\n");
}

TEST(OtherReaders, OgrinfoReadsWhatWeWrite) {
    int status = 0;
    runCommand("ogrinfo --version >/dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "ogrinfo is not installed";
    test::ScratchDir dir;
    std::string name = writeSample(dir);
    std::string dbf = dir.path("sample.dbf");  // GDAL goes by the extension
    // The same bytes under a second name; nothing is converted.
    ASSERT_TRUE(test::writeBytes(dbf, test::readBytes(name)));
    std::string out = runCommand("ogrinfo -ro -al " + dbf + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    // ogrinfo prints much more than this, so the test looks for pieces of its output; the four
    // values are those of the first row.
    EXPECT_NE(out.find("Feature Count: "), std::string::npos) << out;
    EXPECT_NE(out.find("SEX (String) = M"), std::string::npos) << out;
    EXPECT_NE(out.find("AGE (Integer) = 42"), std::string::npos) << out;
    EXPECT_NE(out.find("VISIT (Date) = 2003/05/17"), std::string::npos) << out;
    EXPECT_NE(out.find("NOTES (String) = first visit"), std::string::npos) << out;
}

}  // namespace
}  // namespace qx::db
