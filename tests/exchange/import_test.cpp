// Imports append their cases as the entry form does: every value in its
// field, the header's count right after the import, other readers seeing
// every case.
#include <gtest/gtest.h>

#include "support/external_readers.h"

#include <string>
#include <vector>

#include "exchange/ascii_import.h"
#include "exchange/import_target.h"
#include "exchange/wk1_import.h"
#include "exchange/wk1_records.h"
#include "exchange_test_util.h"
#include "platform/fault_injection.h"

namespace qx::exchange {
namespace {

using test::field;

// The position and the lines sit behind shared pointers, so copies of the returned function go on
// from the same line instead of starting over. At the end it returns false and leaves the caller's
// string as it was.
LineSource linesOf(std::vector<std::string> lines) {
    auto at = std::make_shared<std::size_t>(0);
    auto held = std::make_shared<std::vector<std::string>>(std::move(lines));
    return [at, held](std::string& line) {
        if (*at >= held->size()) return false;
        line = (*held)[(*at)++];
        return true;
    };
}

// Pairs what the import reported with what is really on disk, so a test can hold one against the
// other.
struct Imported {
    ImportOutcome outcome;
    test::Stored stored;
};

// Runs one whole import: it creates DEST.DAT, opens it, checks its tail, imports the lines, closes
// it and reads the file back. The checks are EXPECTs because a function with a return value cannot
// use ASSERT. The file name is fixed, so each import needs a scratch folder of its own.
Imported importLines(const test::ScratchDir& dir, std::vector<db::FieldDef> fields, AsciiLayout layout,
                     std::vector<std::string> lines, AsciiImportHooks hooks = {}) {
    std::string path = test::makeDatabase(dir, "DEST.DAT", std::move(fields));
    ImportTarget target;
    Imported out;
    EXPECT_TRUE(target.open(path));
    EXPECT_EQ(target.checkTail(), 0);
    out.outcome = importAsciiLines(target, layout, linesOf(std::move(lines)), hooks);
    // The target is closed before the file is read back, so the rows and the count are those the
    // import left on disk.
    EXPECT_TRUE(target.close());
    out.stored = test::readStored(path);
    return out;
}

TEST(AsciiImport, HeaderCountIsRewritten) {
    test::ScratchDir dir;
    // The first line holds field names and is no case, which leaves three cases from four lines.
    Imported r = importLines(dir, test::peopleFields(), AsciiLayout::Comma,
                             {"NAME,COUNT", "Alice,12", "Bob,-7", "Carol,0"});
    EXPECT_EQ(r.outcome.written, 3u);
    EXPECT_EQ(r.stored.rows.size(), 3u);
    // Other readers count the cases from here, not from the file size.
    EXPECT_EQ(r.stored.header.storedRecordCount(), 3u);
}

// One input and the rows it must leave; the text in what goes into the trace of a failure.
struct MapCase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> rows;  // NAME, AGE, TOWN as stored
};

TEST(AsciiImport, ColumnsFindTheirFields) {
    // The stored texts are padded to the widths 6, 3 and 5, and a field without a column stays
    // blank. With the header TOWN,NAME,AGE the line Oslo,Ann,30 is stored as Ann, 30, Oslo. A line
    // holding only a comma makes no case, but "Ann," makes one with a blank AGE. A first line that
    // names no field is itself imported.
    const std::vector<MapCase> cases = {
        {"header in another order", {"TOWN,NAME,AGE", "Oslo,Ann,30"}, {{"Ann   ", "30 ", "Oslo "}}},
        {"unknown column ignored", {"NAME,SHOE,AGE", "Ann,44,30"}, {{"Ann   ", "30 ", "     "}}},
        {"empty header cell keeps columns", {"NAME,,AGE", "Ann,x,30"}, {{"Ann   ", "30 ", "     "}}},
        {"lower-case header", {"name,age", "Ann,30"}, {{"Ann   ", "30 ", "     "}}},
        {"no header: first line is data", {"Ann,30,Oslo", "Bo,4"}, {{"Ann   ", "30 ", "Oslo "}, {"Bo    ", "4  ", "     "}}},
        {"empty lines and empty tokens import nothing", {"NAME,AGE", "", ",", "Ann,"}, {{"Ann   ", "   ", "     "}}},
        {"quoted comma", {"NAME,TOWN", "\"A, B\",\"X,Y\""}, {{"A, B  ", "   ", "X,Y  "}}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        Imported r = importLines(dir, {field("NAME", 'C', 6), field("AGE", 'N', 3), field("TOWN", 'C', 5)},
                                 AsciiLayout::Comma, c.lines);
        EXPECT_EQ(r.stored.rows, c.rows);
        EXPECT_EQ(r.stored.header.storedRecordCount(), c.rows.size());
    }
}

TEST(AsciiImport, FixedAndBlankLayouts) {
    test::ScratchDir dir;
    // The fixed layout knows no header line. With widths 3 and 2 the text NAME,AGE is cut into
    // "NAM" and "E,", and what is left of the line is dropped. The short line "Al" is filled up
    // with blanks.
    Imported fixed = importLines(dir, {field("NAME", 'C', 3), field("AGE", 'N', 2)}, AsciiLayout::Fixed,
                                 {"NAME,AGE", "Bob42", "Al"});
    EXPECT_EQ(fixed.stored.rows, (std::vector<std::vector<std::string>>{{"NAM", "E,"}, {"Bob", "42"}, {"Al ", "  "}}));
    test::ScratchDir dir2;
    // Several blanks in a row separate just once, so "Bob   42" gives two tokens and no empty one
    // between them.
    Imported blank = importLines(dir2, {field("NAME", 'C', 3), field("AGE", 'N', 2)}, AsciiLayout::Blank,
                                 {"Bob   42", "Al 7"});
    EXPECT_EQ(blank.stored.rows, (std::vector<std::vector<std::string>>{{"Bob", "42"}, {"Al ", "7 "}}));
}

TEST(AsciiImport, LongTokensAskTruncateSkipOrExit) {
    const std::vector<std::string> lines = {"NAME,AGE", "Alexandra,1", "Bo,2", "Christopher,3", "Di,4"};
    struct Answer {
        LongTokenChoice choice;
        std::vector<std::vector<std::string>> rows;
    };
    // NAME is 4 wide, so Alexandra and Christopher do not fit. Truncate keeps their first four
    // letters, SkipCase leaves out the whole case and goes on with the next line, and Exit at the
    // first long name leaves no case at all.
    const Answer answers[] = {
        {LongTokenChoice::Truncate, {{"Alex", "1"}, {"Bo  ", "2"}, {"Chri", "3"}, {"Di  ", "4"}}},
        {LongTokenChoice::SkipCase, {{"Bo  ", "2"}, {"Di  ", "4"}}},
        {LongTokenChoice::Exit, {}},
    };
    for (const Answer& a : answers) {
        test::ScratchDir dir;
        std::vector<std::string> asked;
        AsciiImportHooks hooks;
        // The hook gets the token at full length, before anything is cut from it.
        hooks.tooLong = [&](const db::FieldDef& f, const std::string& token) {
            asked.push_back(f.name + ":" + token);
            return a.choice;
        };
        Imported r = importLines(dir, {field("NAME", 'C', 4), field("AGE", 'N', 1)}, AsciiLayout::Comma, lines, hooks);
        EXPECT_EQ(r.stored.rows, a.rows);
        EXPECT_EQ(r.stored.header.storedRecordCount(), a.rows.size());
        EXPECT_EQ(asked.front(), "NAME:Alexandra");
    }
}

// Cases go in as runs of 64 KB; a run the disk cannot take is not in the
// file at all, and what came before stays with its count.
TEST(ImportTarget, AFailedRunLeavesNoPartOfIt) {
    test::ScratchDir dir;
    std::vector<std::string> lines;
    // The first line, "case 1", is not the name of the field A, so it counts as data and line n
    // becomes record n.
    for (int i = 1; i <= 3000; ++i) lines.push_back("case " + std::to_string(i));
    // The fault plan is shared state that outlasts the import. It is cleared before being set and
    // again after the import, or the limit would reach later tests too.
    platform::resetFaults();
    // The first run (2048 records of 32 bytes and the header's 8) fits; the second does not.
    platform::faultPlan().shortWriteAfterBytes = 70000;
    Imported r = importLines(dir, {field("A", 'C', 30)}, AsciiLayout::Comma, lines);
    platform::resetFaults();
    EXPECT_NE(r.outcome.code, 0);
    // Only cases of runs that went in completely are counted, so the outcome, the rows and the
    // header all say 2048.
    EXPECT_EQ(r.outcome.written, 2048u);
    EXPECT_EQ(r.stored.rows.size(), 2048u);
    EXPECT_EQ(r.stored.header.storedRecordCount(), 2048u);
    // A record is 32 bytes: the deletion flag, 30 for A and 1 for the integrity field. The exact
    // size shows that no piece of the failed run is left behind the last whole record.
    EXPECT_EQ(r.stored.size, r.stored.header.headerLength + 2048 * 32);
    EXPECT_EQ(r.stored.rows.back().front(), "case 2048" + std::string(21, ' '));
}

TEST(ImportTarget, DamagedTailIsRefusedBeforeAnything) {
    test::ScratchDir dir;
    std::string path = test::makeDatabase(dir, "DEST.DAT", {field("A", 'C', 2)});
    auto bytes = test::readBytes(path);
    // One whole record, then part of another that does not start with 1Ah.
    for (char c : std::string(" ab\xAF xy")) bytes.push_back(static_cast<std::uint8_t>(c));
    ASSERT_TRUE(test::writeBytes(path, bytes));
    ImportTarget target;
    ASSERT_TRUE(target.open(path));
    EXPECT_EQ(target.checkTail(), db::DatabaseDamaged);
    target.close();
    // This is the first byte of the partial record. With the end-of-file mark 1Ah there, the same
    // three bytes no longer count as damage.
    bytes[bytes.size() - 3] = 0x1A;
    ASSERT_TRUE(test::writeBytes(path, bytes));
    ASSERT_TRUE(target.open(path));
    EXPECT_EQ(target.checkTail(), 0);
    target.close();
}

TEST(Wk1Import, TheWorksheetAnotherProgramWroteImportsWhole) {
    test::ScratchDir dir;
    std::string path = test::makeDatabase(dir, "PEOPLE.DAT", test::peopleFields());
    ImportTarget target;
    ASSERT_TRUE(target.open(path));
    ASSERT_EQ(target.checkTail(), 0);
    auto bytes = test::readBytes(test::fixturePath("sheetjs_people.wk1"));
    std::vector<std::uint32_t> added;
    // The first hook, for unknown column names, is left empty because every column of this sheet
    // has a field. The second receives the running number of cases, so its last call must bring
    // the total of 10.
    ImportOutcome out = importWk1Cells(target, bytes, {nullptr, [&](std::uint32_t n) { added.push_back(n); }});
    ASSERT_TRUE(target.close());
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.written, 10u);
    EXPECT_EQ(added.back(), 10u);
    test::Stored s = test::readStored(path);
    EXPECT_EQ(s.header.storedRecordCount(), 10u);
    ASSERT_EQ(s.rows.size(), 10u);
    // Numbers are stored as text from the left of the field and padded to its width. The sheet
    // holds this date as the text 1961-04-23, which is stored without the hyphens.
    EXPECT_EQ(s.rows[0], (std::vector<std::string>{"Alice       ", "12    ", "3.5     ", "19610423"}));
    EXPECT_EQ(s.rows[8], (std::vector<std::string>{"Ivan        ", "99999 ", "0.01    ", "19700303"}));
    EXPECT_EQ(s.rows[9], (std::vector<std::string>{"Judy        ", "5     ", "5.55    ", "19990909"}));
}

TEST(Wk1Import, UnknownNamesAndNoMatch) {
    std::string sheet;
    putWk1Bof(sheet);
    putWk1Label(sheet, 0, 0, "SHOE");
    putWk1Label(sheet, 1, 0, "HAT");
    // A value in row 1 would make a case if one of the columns had a field, so the empty database
    // at the end is no accident of an empty sheet.
    putWk1Number(sheet, 0, 1, 44, Wk1PlainFormat);
    putWk1Eof(sheet);
    std::vector<std::uint8_t> bytes(sheet.begin(), sheet.end());
    // Going on asks about both columns and then ends with Wk1NoMatch, as no field is left to fill.
    // Refusing at SHOE ends with Wk1Cancelled before HAT is asked about. Either way no case is
    // written.
    for (bool goOn : {true, false}) {
        test::ScratchDir dir;
        std::string path = test::makeDatabase(dir, "PEOPLE.DAT", test::peopleFields());
        ImportTarget target;
        ASSERT_TRUE(target.open(path));
        std::vector<std::string> asked;
        ImportOutcome out = importWk1Cells(target, bytes, {[&](int column, const std::string& name) {
                                                              asked.push_back(std::to_string(column) + name);
                                                              return goOn;
                                                          },
                                                          nullptr});
        target.close();
        EXPECT_EQ(out.code, goOn ? Wk1NoMatch : Wk1Cancelled);
        EXPECT_EQ(asked, goOn ? (std::vector<std::string>{"0SHOE", "1HAT"}) : (std::vector<std::string>{"0SHOE"}));
        EXPECT_EQ(test::readStored(path).rows.size(), 0u);
    }
}

TEST(Wk1Import, DatesComeBackAsStored) {
    // The first value says whether the number or the text counts. Day 36526 is 20000101, and 22394
    // is 14132 days earlier, 19610423. A day that does not exist, another order of day and month,
    // or a negative number gives an empty text and not a wrong date.
    const std::tuple<bool, double, std::string, std::string> cases[] = {
        {true, 36526, "", "20000101"},   {true, 22394, "", "19610423"}, {false, 0, "1961-04-23", "19610423"},
        {false, 0, "1961-02-30", ""},    {false, 0, "23/04/1961", ""},  {true, -5, "", ""},
    };
    for (const auto& [isNumber, number, text, stored] : cases) EXPECT_EQ(storedDateOf(isNumber, number, text), stored);
}

// Every imported case is seen by other dBase readers, which trust the count.
TEST(AsciiImport, OtherReadersSeeEveryCase) {
    test::ScratchDir dir;
    Imported r = importLines(dir, test::peopleFields(), AsciiLayout::Comma,
                             {"NAME,COUNT,SCORE,BORN", "Alice,12,3.50,19610423", "Bob,-7,12.25,19751102"});
    ASSERT_EQ(r.outcome.written, 2u);
    int status = 0;
    // This call only finds out whether ogrinfo can be run, and its status decides about the skip.
    qx::test::runCommand("ogrinfo --version >/dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "ogrinfo is not installed";
    std::string dbf = dir.path("dest.dbf");  // GDAL goes by the extension
    ASSERT_TRUE(test::writeBytes(dbf, test::readBytes(dir.path("DEST.DAT"))));
    std::string out = qx::test::runCommand("ogrinfo -ro -al " + dbf + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Feature Count: 2"), std::string::npos) << out;
    // GDAL numbers the features of a dBase file from 0, so feature 1 is the second case. The layer
    // takes its name from the file, dest.
    EXPECT_NE(out.find("OGRFeature(dest):1"), std::string::npos) << out;
    EXPECT_NE(out.find("NAME (String) = Bob"), std::string::npos) << out;
    EXPECT_NE(out.find("BORN (Date) = 1975/11/02"), std::string::npos) << out;
}

}  // namespace
}  // namespace qx::exchange
