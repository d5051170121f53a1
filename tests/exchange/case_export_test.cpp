// Exported files hold the marked fields of the active cases, and other
// programs read them: Python's csv module the ASCII file, spreadsheets the
// worksheet (each where installed).
#include <gtest/gtest.h>

#include "support/external_readers.h"

#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/open_database.h"
#include "exchange/case_export.h"
#include "exchange/import_target.h"
#include "exchange/wk1_import.h"
#include "exchange/wk1_records.h"
#include "exchange_test_util.h"

namespace qx::exchange {
namespace {

using test::field;

// SEX C 1 (coded), AGE N 5.2, VISIT D 8, NOTES C 30 (comment), SKIP C 1;
// four cases, the third all blank, the fourth deleted.
class ExportFixture : public ::testing::Test {
protected:
    // Writes the file record by record through one handle, closes it, and only then opens it the
    // way the program does, so the exports under test read cases that came from disk. A failed
    // ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        path_ = test::makeDatabase(dir_, "SAMPLE.DAT",
                                   {field("SEX", 'C', 1), field("AGE", 'N', 5, 2), field("VISIT", 'D', 8),
                                    field("NOTES", 'C', 30), field("SKIP", 'C', 1)});
        platform::File f;
        ASSERT_TRUE(f.open(path_, platform::File::Mode::ReadWrite));
        db::HeaderInfo info;
        ASSERT_TRUE(db::readHeaderFromFile(f, info, nullptr));
        db::RecordLayout layout = db::layoutOf(info);
        const std::vector<std::vector<std::string>> rows = {{"1", "12.50", "20030517", "fine, \"really\"", "x"},
                                                            {"2", "", "", "", ""},
                                                            {" ", "", "", "", "y"},
                                                            {"1", "7", "19991231", "gone", ""}};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto rec = db::blankRecord(layout);
            // Each row gives text for the first five fields only. The integrity field comes after
            // them in info.fields and keeps what blankRecord put there.
            for (std::size_t k = 0; k < rows[r].size(); ++k) db::putFieldText(rec, info.fields[k], rows[r][k]);
            // The first byte of a record is its deletion flag. The fourth case stays in the file
            // with all its values, so an export that ignored the flag would show "gone".
            if (r == 3) rec[0] = db::DeletedFlag;
            ASSERT_TRUE(db::appendRecord(f, layout, rec, {2026, 1, 15}, nullptr));
        }
        f.close();
        ASSERT_TRUE(db::openDatabase(handle_, path_, db::OpenMode::Secondary));
        ASSERT_TRUE(db::loadCases(handle_));
        // No survey is read here, so the question types are set by hand in field order, from 1 for
        // SEX to 3 for SKIP. The tests below expect the first four fields in an export and SKIP
        // left out.
        const int types[] = {1, 21, 41, 31, 3};
        for (std::size_t k = 0; k < 5; ++k) handle_.fields[k].questionType = types[k];
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so the handle may be one that
    // never opened. It runs before the members are destroyed, while dir_ still exists.
    void TearDown() override { db::closeDatabase(handle_); }

    // Returns the file's raw bytes, so line ends and zero bytes compare exactly. The check on the
    // code is an EXPECT because a fatal assertion cannot stand in a function that returns a value.
    // A second export under the same name has to replace the first one.
    std::string exportTo(const std::string& name, ExportOptions options) {
        ExportOutcome out = writeExport(handle_, dir_.path(name), options);
        EXPECT_EQ(out.code, 0);
        written_ = out.written;
        auto bytes = test::readBytes(dir_.path(name));
        return {bytes.begin(), bytes.end()};
    }

    test::ScratchDir dir_;
    std::string path_;
    db::DatabaseHandle handle_;
    // The count reported by the latest exportTo call.
    std::uint32_t written_ = 0;
};

TEST_F(ExportFixture, AsciiLinesHoldTheMarkedFieldsOfActiveCases) {
    ExportOptions options;
    options.nameRow = true;
    // A text with a comma or quotes is quoted and its inner quotes are doubled, while an empty
    // field becomes a single space. The blank third case and the deleted fourth give no line.
    EXPECT_EQ(exportTo("out.asc", options),
              "SEX,AGE,VISIT,NOTES\r\n"
              "1,12.50,20030517,\"fine, \"\"really\"\"\"\r\n"
              "2, , , \r\n");
    EXPECT_EQ(written_, 2u);
    // Clearing the mark takes AGE out of the columns without touching the database file.
    handle_.fields[1].marked = 0;
    options.nameRow = false;
    options.codeNames = true;
    // The hook turns code 1 into a name and answers an empty string for the rest. The second case
    // shows what follows from that: its code 2 is written as it is.
    options.codeName = [](const db::FieldDef&, const std::string& code) { return code == "1" ? "male, adult" : ""; };
    EXPECT_EQ(exportTo("out.asc", options), "male, adult,20030517,\"fine, \"\"really\"\"\"\r\n2, , \r\n");
}

TEST_F(ExportFixture, ExportedFieldsAreTheMarkedOnes) {
    // The lambda asks exportedFields anew on each call, so each expectation below sees the marks
    // as they are at that moment.
    auto names = [&] {
        std::string out;
        for (const db::FieldDef& f : exportedFields(handle_)) out += f.name + " ";
        return out;
    };
    EXPECT_EQ(names(), "SEX AGE VISIT NOTES ");  // neither SKIP nor the integrity field
    handle_.fields[0].marked = 0;
    handle_.fields[2].marked = 0;
    EXPECT_EQ(names(), "AGE NOTES ");
    for (db::FieldDef& f : handle_.fields) f.marked = 0;
    EXPECT_EQ(names(), "");  // "Not enough fieldnames"
}

TEST_F(ExportFixture, PythonCsvReadsTheAsciiFile) {
    std::string py = qx::test::pythonWithModule("csv");
    if (py.empty()) GTEST_SKIP() << "no Python";
    ExportOptions options;
    options.nameRow = true;
    exportTo("out.asc", options);
    int status = 0;
    // Opening with newline='' leaves the CR LF pairs to the csv module, and 2>&1 brings Python's
    // error text into the failure message. The empty fields of the second case come back as one
    // space each.
    std::string out = qx::test::runCommand(
        py + " -c \"import csv,sys; [print('|'.join(r)) for r in csv.reader(open(sys.argv[1], newline=''))]\" " +
            dir_.path("out.asc") + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "SEX|AGE|VISIT|NOTES\n1|12.50|20030517|fine, \"really\"\n2| | | \n");
}

TEST_F(ExportFixture, WorksheetCells) {
    ExportOptions options;
    options.format = ExportFormat::Wk1;
    std::string sheet = exportTo("out.wk1", options);
    std::vector<std::uint8_t> bytes(sheet.begin(), sheet.end());
    ASSERT_EQ(checkWk1(bytes), Wk1Check::Sound);
    // BOF, then RANGE 0, 0, 4 fields - 1, 3 active cases + 1 (the blank case is active).
    EXPECT_EQ(sheet.substr(6, 12), std::string("\x06\x00\x08\x00\x00\x00\x00\x00\x03\x00\x04\x00", 12));
    // The file closes with the end record, type 1 and length 0, and nothing follows it.
    EXPECT_EQ(sheet.substr(sheet.size() - 4), std::string("\x01\x00\x00\x00", 4));
    std::vector<std::string> cells;
    forEachWk1Cell(bytes, [&](const Wk1Cell& c) {
        cells.push_back(std::to_string(c.column) + "," + std::to_string(c.row) + (c.isNumber ? " n " : " l ") + c.text);
        return true;
    });
    // Row 0 holds the names and the cases start in row 1. The date 20030517 becomes the day number
    // 37758, which is 1232 days after 36526 for 20000101. Empty fields get no cell, so the second
    // case has only its SEX, and the blank case shows only in the RANGE.
    EXPECT_EQ(cells, (std::vector<std::string>{"0,0 l SEX", "1,0 l AGE", "2,0 l VISIT", "3,0 l NOTES", "0,1 n 1",
                                               "1,1 n 12.5", "2,1 n 37758", "3,1 l fine, \"really\"", "0,2 n 2"}));
    // The format byte follows the four bytes of type and length, and 0xF9 is 249. If the search
    // found nothing, npos + 4 would wrap round to 3, a zero byte of the BOF record, and the check
    // would fail.
    EXPECT_EQ(static_cast<unsigned char>(sheet[sheet.find(std::string("\x0e\x00\x0d\x00", 4) + "\xf9") + 4]), 249);
}

// A worksheet written here comes back in: 12.50 as 12.5, the date as stored.
TEST_F(ExportFixture, WorksheetImportsBack) {
    ExportOptions options;
    options.format = ExportFormat::Wk1;
    std::string sheet = exportTo("out.wk1", options);
    // The fields stand in another order than in the exported sheet, so the import has to match
    // columns by the names in row 0 and not by position.
    std::string path = test::makeDatabase(dir_, "BACK.DAT",
                                          {field("NOTES", 'C', 30), field("VISIT", 'D', 8), field("AGE", 'N', 5, 2),
                                           field("SEX", 'C', 1)});
    ImportTarget target;
    ASSERT_TRUE(target.open(path));
    ImportOutcome out = importWk1Cells(target, std::vector<std::uint8_t>(sheet.begin(), sheet.end()), {});
    ASSERT_TRUE(target.close());
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.written, 2u);
    test::Stored s = test::readStored(path);
    EXPECT_EQ(s.header.storedRecordCount(), 2u);
    // The NOTES text has 14 characters and is padded with 16 blanks to its width of 30. Fields
    // without a cell in the sheet stay blank.
    EXPECT_EQ(s.rows, (std::vector<std::vector<std::string>>{
                          {"fine, \"really\"" + std::string(16, ' '), "20030517", "12.5 ", "1"},
                          {std::string(30, ' '), "        ", "     ", "2"}}));
}

TEST_F(ExportFixture, AFailedExportLeavesNoFile) {
    ExportOptions options;
    // The folders in this path do not exist, so the output file cannot be created.
    ExportOutcome out = writeExport(handle_, dir_.path("no/such/dir/out.asc"), options);
    EXPECT_NE(out.code, 0);
    EXPECT_FALSE(platform::fileExists(dir_.path("no/such/dir/out.asc")));
}

// A spreadsheet program opens the worksheet with every value in its cell.
TEST_F(ExportFixture, SpreadsheetsReadTheWorksheet) {
    int status = 0;
    // command -v exits with 0 when the program is found. ssconvert is preferred, and soffice is
    // used only when convert is still empty.
    qx::test::runCommand("command -v ssconvert >/dev/null 2>&1", &status);
    std::string convert;
    if (status == 0) convert = "ssconvert " + dir_.path("out.wk1") + " " + dir_.path("out.csv");
    qx::test::runCommand("command -v soffice >/dev/null 2>&1", &status);
    // The cd makes out.csv land in the scratch folder, and the changed HOME keeps the office
    // profile there too, away from the user's own.
    if (convert.empty() && status == 0)
        convert = "cd " + dir_.path("") + " && HOME=" + dir_.path("") + " soffice --headless --convert-to csv out.wk1";
    if (convert.empty()) GTEST_SKIP() << "neither Gnumeric's ssconvert nor LibreOffice is installed";
    ExportOptions options;
    options.format = ExportFormat::Wk1;
    exportTo("out.wk1", options);
    std::string log = qx::test::runCommand(convert + " 2>&1", &status);
    ASSERT_EQ(status, 0) << log;
    auto csv = test::readBytes(dir_.path("out.csv"));
    std::string text(csv.begin(), csv.end());
    // The search takes pieces of text and not whole lines, since the programs may write dates and
    // quotes differently. It stops at "fine, " because the quotes that follow are doubled in CSV.
    EXPECT_NE(text.find("SEX,AGE,VISIT,NOTES"), std::string::npos) << text;
    EXPECT_NE(text.find("12.5"), std::string::npos) << text;
    EXPECT_NE(text.find("fine, "), std::string::npos) << text;
}

}  // namespace
}  // namespace qx::exchange
