// The WK1 records as written and read, and the worksheet another program wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/wk1_records.h"
#include "exchange_test_util.h"

namespace qx::exchange {
namespace {

// Copies by range and not as a C string, since the records are full of zero bytes.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Collects the cells in the order they stand in the file. The callback has to return true for the
// reading to go on.
std::vector<Wk1Cell> cellsOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<Wk1Cell> cells;
    forEachWk1Cell(bytes, [&](const Wk1Cell& c) {
        cells.push_back(c);
        return true;
    });
    return cells;
}

TEST(Wk1Records, WrittenRecordsHaveTheirLayout) {
    std::string out;
    putWk1Bof(out);
    putWk1Range(out, 2, 11);
    putWk1Label(out, 1, 0, "AGE");
    putWk1Number(out, 2, 3, 12.5, Wk1DateFormat);
    putWk1Eof(out);
    // The lengths are given because the literals hold zero bytes. The label's length 0Ah is 10:
    // one byte of format, two each for column and row, the quote before the text, three letters
    // and the closing zero. The number's 0Dh is 13, the same first five bytes and an eight-byte
    // double, low byte first, so 12.5 ends in 29 40.
    const std::string expected = std::string("\x00\x00\x02\x00\x06\x04", 6) +
                                 std::string("\x06\x00\x08\x00\x00\x00\x00\x00\x02\x00\x0b\x00", 12) +
                                 std::string("\x0f\x00\x0a\x00\xff\x01\x00\x00\x00\"AGE\x00", 14) +
                                 std::string("\x0e\x00\x0d\x00\xf9\x02\x00\x03\x00\x00\x00\x00\x00\x00\x00\x29\x40", 17) +
                                 std::string("\x01\x00\x00\x00", 4);
    EXPECT_EQ(out, expected);
}

TEST(Wk1Records, CellsReadBackAsWritten) {
    std::string out;
    putWk1Bof(out);
    putWk1Label(out, 0, 0, "NAME");
    putWk1Label(out, 0, 1, "text, with \"quotes\"");
    putWk1Number(out, 1, 1, -0.000001, Wk1PlainFormat);
    putWk1Number(out, 2, 1, 36526, Wk1DateFormat);
    putWk1Eof(out);
    auto bytes = bytesOf(out);
    ASSERT_EQ(checkWk1(bytes), Wk1Check::Sound);
    auto cells = cellsOf(bytes);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].text, "NAME");
    EXPECT_EQ(cells[1].text, "text, with \"quotes\"");
    EXPECT_EQ(cells[1].row, 1);
    // Small numbers come back in plain decimals and not with an exponent.
    EXPECT_EQ(cells[2].text, "-0.000001");
    EXPECT_TRUE(cells[2].isNumber);
    EXPECT_EQ(cells[3].text, "36526");
    EXPECT_EQ(cells[3].column, 2);
}

TEST(Wk1Records, NumberTexts) {
    // Texts have at most six decimals, so 0.1234567 is rounded to 0.123457. Zeros at the end of
    // the decimals go, but those of 100 stay.
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"}, {-7, "-7"}, {0, "0"}, {100, "100"}, {1234.5, "1234.5"}, {0.1234567, "0.123457"}, {99999, "99999"}};
    for (auto [value, text] : cases) EXPECT_EQ(wk1NumberText(value), text) << value;
}

TEST(Wk1Records, ChecksFindWhatIsWrong) {
    std::string sound;
    putWk1Bof(sound);
    putWk1Label(sound, 0, 0, "A");
    std::string formula = sound + std::string("\x10\x00\x03\x00\x01\x02\x03", 7);
    // The label record still announces its full length, but two of its bytes are gone.
    std::string cut = sound.substr(0, sound.size() - 2);
    // This number record is complete by its own length of 5, yet a number cell needs 13.
    std::string shortCell = sound + std::string("\x0e\x00\x05\x00\xff\x00\x00\x01\x00", 9);
    // The length bytes E8 03 are 1000, low byte first, and all of them are there. So the sheet is
    // sound, although reading the cells passes over this label.
    std::string longSkipped = sound + std::string("\x0f\x00\xe8\x03", 4) + std::string(1000, 'x');
    // None of the sheets built on sound has an end record, so its absence alone is not damage. The
    // single byte 0Fh is, as a record starts with four bytes of type and length.
    const std::pair<std::string, Wk1Check> cases[] = {
        {sound, Wk1Check::Sound},
        {std::string("\x00\x00\x03\x00\x06\x04\x00", 7), Wk1Check::NotWk1},
        {"PK\x03\x04 not a worksheet", Wk1Check::NotWk1},
        {"", Wk1Check::NotWk1},
        {formula, Wk1Check::HasFormulas},
        {cut, Wk1Check::Damaged},
        {sound + "\x0f", Wk1Check::Damaged},
        {shortCell, Wk1Check::Damaged},
        {longSkipped, Wk1Check::Sound},
    };
    int i = 0;
    for (const auto& [bytes, verdict] : cases) EXPECT_EQ(checkWk1(bytesOf(bytes)), verdict) << "case " << i++;
    EXPECT_EQ(cellsOf(bytesOf(longSkipped)).size(), 1u);  // the long label is skipped
}

TEST(Wk1Records, ReadsTheWorksheetAnotherProgramWrote) {
    auto bytes = test::readBytes(test::fixturePath("sheetjs_people.wk1"));
    ASSERT_EQ(checkWk1(bytes), Wk1Check::Sound);
    auto cells = cellsOf(bytes);
    ASSERT_EQ(cells.size(), 44u);  // 11 rows of 4
    // Cells come row by row, four to a row, so cell 4 starts the first person and cell 40 is
    // column 0 of row 10.
    EXPECT_EQ(cells[0].text, "NAME");
    EXPECT_EQ(cells[3].text, "BORN");
    EXPECT_EQ(cells[4].text, "Alice");
    EXPECT_EQ(cells[5].text, "12");
    EXPECT_EQ(cells[6].text, "3.5");
    EXPECT_EQ(cells[7].text, "1961-04-23");
    EXPECT_EQ(cells[40].text, "Judy");
    EXPECT_EQ(cells[40].row, 10);
}

}  // namespace
}  // namespace qx::exchange
