// examples/tourism.dat read by another dBase reader, dbfread for Python,
// where it is installed (skipped otherwise): the same cases, fields and
// values as this program reads.
#include <gtest/gtest.h>

#include "support/external_readers.h"

#include <cstdio>
#include <fstream>

#include "database_image.h"
#include "tool_run.h"

namespace qx::example {
namespace {

using qx::test::pythonWithDbfread;
using qx::test::runCommand;

// One line per live case as dbfread prints it: blank numbers and dates as
// nothing, dates as YYYY-MM-DD.
std::string expectedListing(const std::vector<std::uint8_t>& bytes, int* deleted) {
    // A header that readHeader refuses leaves recordCount at 0, so the listing is then cut to its
    // line of names and the comparison fails.
    test::DatabaseImage image = test::readImage(bytes);
    std::string names, lines;
    // The integrity field is left out here and in the rows, as the script drops its last column
    // with [:-1].
    for (const db::FieldDef& f : image.header.fields)
        if (!db::isEndMarkName(f.name)) names += (names.empty() ? "" : ",") + f.name;
    for (std::uint32_t n = 1; n <= image.recordCount; ++n) {
        auto rec = image.record(bytes, n);
        // dbfread keeps deleted records in a list of their own, so they are counted here and get
        // no line. The count is added to, not reset: the caller starts it at 0.
        if (rec[0] == db::DeletedFlag) {
            ++*deleted;
            continue;
        }
        auto values = test::trimmedFields(image, rec);
        std::string line;
        for (const db::FieldDef& f : image.header.fields) {
            if (db::isEndMarkName(f.name)) continue;
            std::string v = values[f.name];
            // Stored as YYYYMMDD: 19950703 becomes 1995-07-03, the way Python prints a date.
            if (f.dbType == 'D' && !v.empty()) v = v.substr(0, 4) + "-" + v.substr(4, 2) + "-" + v.substr(6, 2);
            line += (line.empty() ? "" : "|") + v;
        }
        lines += line + "\n";
    }
    return names + "\n" + lines;
}

TEST(ExampleDataElsewhere, DbfreadReadsTheSameCases) {
    std::string py = pythonWithDbfread();
    if (py.empty()) GTEST_SKIP() << "dbfread is not installed";
    test::ScratchDirectory dir;
    const std::string script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp437', load=True)\n"
        "print(len(t.records), len(t.deleted), t.date)\n"
        "print(','.join(t.field_names[:-1]))\n"
        "for r in t.records:\n"
        "    v = list(r.values())\n"
        "    assert v[-1] == '\\u00bb', v[-1]\n"
        "    print('|'.join('' if x is None else str(x) for x in v[:-1]))\n";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before Python starts.
    std::ofstream(dir / "read.py") << script;
    const std::string data = test::examplePath("tourism.dat");
    int status = 0;
    // Standard error is joined to the output, so a Python traceback shows in the failure message
    // below.
    std::string out = runCommand(py + " '" + dir / "read.py" + "' '" + data + "' 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    int deleted = 0;
    std::string listing = expectedListing(test::fileBytes(data), &deleted);
    // With 12 deleted records the first line must read "288 12 1995-08-31".
    EXPECT_EQ(out, std::to_string(300 - deleted) + " " + std::to_string(deleted) + " 1995-08-31\n" + listing);
}

}  // namespace
}  // namespace qx::example
