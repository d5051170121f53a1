// The variables a survey's fields become, for each question type, and the
// values read from their bytes: no file is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "export/cell_value.h"
#include "export/table_writer.h"
#include "export/variable_map.h"
#include "survey/batch_check.h"
#include "survey/database_fields.h"

namespace qx::exporter {
namespace {

namespace fs = std::filesystem;

// The fields a database made from `text` has, matched with its questions.
struct Compiled {
    survey::SurveyModel model;
    // In the order the survey lists its fields, so a test can pick one by index, as `c.fields[1]`
    // for the second.
    std::vector<db::FieldDef> fields;
};

// Builds the fields by hand: the survey text goes through a temporary file, named by process id so
// that parallel test runs don't collide, and the fields are then laid end to end. No database is
// created.
Compiled compile(const std::string& text) {
    const fs::path file = fs::temp_directory_path() / ("qx_varmap_" + std::to_string(::getpid()) + ".sur");
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
    // the compiler opens it.
    std::ofstream(file) << text;
    survey::BatchResult r = survey::compileSurveyQuietly(file.string());
    fs::remove(file);
    EXPECT_TRUE(r.errors.empty());
    Compiled c{r.model, {}};
    // Positions count from 1, and the record's first byte comes before every field, so the first
    // field starts at 2. A field at position p is found at offset p - 1 of the record.
    int position = 2;
    for (const survey::DatabaseField& f : survey::databaseFields(c.model)) {
        db::FieldDef d;
        d.name = f.name;
        d.dbType = f.type;
        d.width = f.width;
        d.position = position;
        // Questions are numbered from 1 here, items from 0.
        d.question = static_cast<int>(f.item) + 1;
        position += f.width;
        c.fields.push_back(d);
    }
    return c;
}

TEST(VariableMap, EachQuestionTypeBecomesItsKindOfVariable) {
    Compiled c = compile(
        "SEX Sex of the visitor\n1 = Male\n2 = Female_visitor here\n"
        "SITE Where\nH = Harbour\nOT = Old_town\n"
        "RATE (W) Rating\n1 = Poor\n2 = Good\nX = Cannot_say\n"
        "LIKES+ Likes\nA = Art\nB = Beach\n"
        "AGE (N 3) Age\n0 0 = None\n1 120 = Years\n"
        "WHEN (D) Date\nAT (T) Time\nNOTE (C 10) Note\n");
    VariableMap m = mapVariables(c.model, c.fields, true);
    struct Expected {
        const char* name;
        VariableKind kind;
        const char* label;
        std::size_t labels;
    };
    // Eight questions give nine variables, as LIKES+ becomes one flag for each response. SITE is
    // text because its codes are letters, while RATE stays a number in spite of its X. AGE has one
    // label: the range 0 to 0 names a single value, 1 to 120 does not.
    const Expected expected[] = {
        {"SEX", VariableKind::Number, "Sex of the visitor", 2}, {"SITE", VariableKind::Text, "Where", 2},
        {"RATE", VariableKind::Number, "Rating", 3},           {"LIKES_A", VariableKind::Flag, "Art", 0},
        {"LIKES_B", VariableKind::Flag, "Beach", 0},           {"AGE", VariableKind::Number, "Age", 1},
        {"WHEN", VariableKind::Date, "Date", 0},               {"AT", VariableKind::Time, "Time", 0},
        {"NOTE", VariableKind::Text, "Note", 0},
    };
    // Fatal on a mismatch, since the loop and the checks after it index into the variables.
    ASSERT_EQ(m.variables.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(m.variables[k].name, expected[k].name);
        EXPECT_EQ(m.variables[k].kind, expected[k].kind);
        EXPECT_EQ(m.variables[k].label, expected[k].label);
        EXPECT_EQ(m.variables[k].labels.size(), expected[k].labels);
    }
    // Responses as the form shows them: the first word, underscores as blanks.
    EXPECT_EQ(m.variables[0].labels[1].label, "Female visitor");
    EXPECT_EQ(m.variables[0].labels[1].number, 2);
    EXPECT_EQ(m.variables[1].labels[1].code, "OT");
    EXPECT_EQ(m.variables[1].labels[1].label, "Old town");
    // X answers without a score: missing, as 9 or the tag a.
    const ValueLabel& x = m.variables[2].labels[2];
    EXPECT_TRUE(x.missing);
    EXPECT_EQ(x.number, 9);
    EXPECT_EQ(x.tag, 'a');
    EXPECT_EQ(m.variables[5].labels[0].label, "None");
    ASSERT_EQ(m.sets.size(), 1u);
    EXPECT_EQ(m.sets[0].name, "LIKES");
    // The set refers to its flags by their index in `m.variables`: LIKES_A is 3 and LIKES_B is 4.
    EXPECT_EQ(m.sets[0].variables, (std::vector<std::size_t>{3, 4}));
}

TEST(VariableMap, MissingCodesStandBeyondEveryScoreAndUnmarkedFieldsAreLeftOut) {
    Compiled c = compile("S (W) Score\n1 = One\n10 = Ten\nX = Cannot\nXX = Refused\nN (N 2) n\n");
    // Takes the mark off N, the second field; S keeps its own.
    c.fields[1].marked = 0;
    VariableMap m = mapVariables(c.model, c.fields, true);
    ASSERT_EQ(m.variables.size(), 1u);
    // The highest score, 10, has two digits, so the missing codes count down from 99: X gets 99
    // and XX gets 98. The tags count up instead, a and then b.
    EXPECT_EQ(m.variables[0].labels[2].number, 99);
    EXPECT_EQ(m.variables[0].labels[3].number, 98);
    EXPECT_EQ(m.variables[0].labels[3].tag, 'b');
    // With false as the last argument the marks are ignored and N comes back.
    EXPECT_EQ(mapVariables(c.model, c.fields, false).variables.size(), 2u);
}

TEST(CellValue, FieldBytesBecomeValuesAndBlankIsMissing) {
    Compiled c = compile("L+ Likes\nA = Art\nB = Beach\nC = Cafes\nW (W) Rate\n1 = Low\nX = Cannot\n"
                         "N (N 6) Amount\nD (D) Day\nT (T) Time\nM (C 4) Note\n");
    VariableMap m = mapVariables(c.model, c.fields, true);
    // Fields: L (3) at 2, W (2) at 5, N (6) at 7, D (8) at 13, T (6) at 21, M (4) at 27.
    struct Row {
        const char* record;
        std::size_t variable;
        Cell::State state;
        double number;
        const char* text;
    };
    // L holds "AC ", so its flag for A is 1 and its flag for B is 0; only a wholly blank L makes a
    // flag missing. 1995-06-01 is day 9282 from 1970, and 10:12:24 is 36000 + 720 + 24 = 36744
    // seconds. The last rows hold letters in N, month 13 and the time 24:60:00, all read as
    // missing.
    const Row rows[] = {
        {" AC X  12.5019950601101224\x82t  ", 0, Cell::State::Value, 1, ""},
        {" AC X  12.5019950601101224\x82t  ", 1, Cell::State::Value, 0, ""},
        {" AC X  12.5019950601101224\x82t  ", 3, Cell::State::MissingCode, 0, ""},
        {" AC X  12.5019950601101224\x82t  ", 4, Cell::State::Value, 12.5, ""},
        {" AC X  12.5019950601101224\x82t  ", 5, Cell::State::Value, 9282, ""},
        {" AC X  12.5019950601101224\x82t  ", 6, Cell::State::Value, 36744, ""},
        {" AC X  12.5019950601101224\x82t  ", 7, Cell::State::Value, 0, "\xC3\xA9t"},
        {"                             ", 0, Cell::State::Missing, 0, ""},
        {"                             ", 4, Cell::State::Missing, 0, ""},
        {"    1   abc 19951301246000    ", 3, Cell::State::Value, 1, ""},
        {"    1   abc 19951301246000    ", 4, Cell::State::Missing, 0, ""},
        {"    1   abc 19951301246000    ", 5, Cell::State::Missing, 0, ""},
        {"    1   abc 19951301246000    ", 6, Cell::State::Missing, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.record) + " / " + m.variables[r.variable].name);
        Cell cell;
        readCell(m.variables[r.variable], reinterpret_cast<const std::uint8_t*>(r.record), cell);
        EXPECT_EQ(cell.state, r.state);
        // Number and text are compared for real values only; in the other rows they are fillers.
        if (r.state != Cell::State::Value) continue;
        if (m.variables[r.variable].numeric()) EXPECT_EQ(cell.number, r.number);
        else EXPECT_EQ(cell.text, r.text);
    }
    // Numbers in the N field (6 bytes at 7), each read as strtod reads it.
    const char* numbers[] = {"  -.5 ", "    5.", "   +12", "   0.3", "123456", " 1e3  ", " 0.001"};
    for (const char* n : numbers) {
        SCOPED_TRACE(n);
        std::string record(30, ' ');
        // Position 7 is offset 6. Each sample must be exactly six characters, or the record would
        // change length.
        record.replace(6, 6, n);
        Cell cell;
        readCell(m.variables[4], reinterpret_cast<const std::uint8_t*>(record.data()), cell);
        EXPECT_EQ(cell.state, Cell::State::Value);
        // Compared exactly, not within a tolerance: 0.3 and 0.001 have no exact binary form, so
        // even a last-bit difference from strtod fails.
        EXPECT_EQ(cell.number, std::strtod(n, nullptr));
    }
    // strtod alone would accept the start of some of these, 1.2 from "1.2.3" and 12 from "12 3".
    // The field has to be a number as a whole.
    for (const char* n : {"1.2.3 ", "  -   ", " 12 3 ", "  .   "}) {
        SCOPED_TRACE(n);
        std::string record(30, ' ');
        record.replace(6, 6, n);
        Cell cell;
        readCell(m.variables[4], reinterpret_cast<const std::uint8_t*>(record.data()), cell);
        EXPECT_EQ(cell.state, Cell::State::Missing);
    }
    // A text takes as many bytes of UTF-8 as its value will: é takes two.
    const auto* text = reinterpret_cast<const std::uint8_t*>(" AC X  12.5019950601101224\x82t  ");
    // Two bytes for é and one for t; the trailing blanks don't count.
    EXPECT_EQ(textCellBytes(m.variables[7], text), 3u);
    EXPECT_EQ(textCellBytes(m.variables[7], reinterpret_cast<const std::uint8_t*>(std::string(30, ' ').c_str())), 0u);
    // A reference, so each call below builds on what the earlier ones left in the variable.
    Variable& amount = m.variables[4];
    noteShownDecimals(amount, "    7 ", 6);
    EXPECT_EQ(amount.width, 6);
    EXPECT_EQ(amount.decimals, 0);
    noteShownDecimals(amount, " 12.50", 6);
    EXPECT_EQ(amount.width, 6);
    // The trailing zero counts: 12.50 is shown with two decimals.
    EXPECT_EQ(amount.decimals, 2);
    noteShownDecimals(amount, "-1.125", 6);
    EXPECT_EQ(amount.decimals, 3);
    noteShownDecimals(amount, "  1.5 ", 6);
    // Decimals only grow: 1.5 after -1.125 leaves them at 3.
    EXPECT_EQ(amount.decimals, 3);
}

TEST(CellValue, CivilDaysRoundTrip) {
    EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
    // Ten years of 365 days and the leap days of 1960, 1964 and 1968: 3650 + 3.
    EXPECT_EQ(daysFromCivil(1960, 1, 1), -3653);
    // The Gregorian rules are carried back before the calendar's adoption, so this date, skipped
    // in the change, still has a day number.
    EXPECT_EQ(daysFromCivil(1582, 10, 14), -141428);
    int y = 0, mo = 0, d = 0;
    civilFromDays(daysFromCivil(2000, 2, 29), y, mo, d);
    // Packs year, month and day into one number so that a single comparison checks all three. 2000
    // is a leap year because 400 divides it.
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20000229);
}

TEST(LabelsFile, ListsWhatTheFormatCannotHold) {
    Compiled c = compile("SITE Where\nH = Harbour\nB = Beach,_sand\nW (W) Rate\n1 = Low\nX = Cannot\n");
    VariableMap m = mapVariables(c.model, c.fields, true);
    // A row with an empty value carries the variable's own label, and its responses follow. A
    // label with a comma is quoted.
    EXPECT_EQ(labelsCsv(m, Format::Csv),
              "variable,value,label,missing\r\nSITE,,Where,\r\nSITE,H,Harbour,\r\nSITE,B,\"Beach, sand\",\r\n"
              "W,,Rate,\r\nW,1,Low,\r\nW,X,Cannot,yes\r\n");
    // Stata labels numbers only, its missing code as a tag; SPSS keeps both.
    EXPECT_EQ(labelsCsv(m, Format::Dta),
              "variable,value,label,missing\r\nSITE,,Where,\r\nSITE,H,Harbour,\r\nSITE,B,\"Beach, sand\",\r\n");
    // With nothing to list, the header line still comes out.
    EXPECT_EQ(labelsCsv(m, Format::Sav), "variable,value,label,missing\r\n");
    // Here the missing response is listed by its tag in capitals, .A, where the CSV list gives the
    // survey's code X.
    EXPECT_NE(labelsCsv(m, Format::Xpt).find("W,.A,Cannot,yes"), std::string::npos);
}

}  // namespace
}  // namespace qx::exporter
