#include "tables_fixture.h"

#include <cmath>
#include <cstdio>

#include "tables/run_analysis.h"

namespace qx::tables::test {
namespace {

using analysis::RunKind;
using ui::Ascii::Enter;

// The cases of regionCases(), kept to compute what the tables must say.
class RunAnalysisTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        compile(RegionSurvey);
        rows = regionCases();
        openCases(rows);
        beginScreen();
    }
    // The output chooser's "save to file" with the name it offers.
    void toOfferedFile() {
        key('s');
        key(Enter);
    }
    std::string printedFile() const { return mainDb().baseName + ".TXT"; }
    // The viewer offers its own name for what it prints.
    static std::string viewerPrintFile() { return "test.TXT"; }
    std::vector<CaseRow> rows;
};

const std::vector<std::string> RegionTable{
    " Region of the visitor",
    "",
    "           Responses       Percent",
    "North             30         30.00",
    "South             70         70.00",
    "",
    "     Total       100        100.00",
};

TEST_F(RunAnalysisTest, PrintMarkedWritesEachTableWithItsQuestionIntoTheFile) {
    mark("REGION");
    mark("INCOME");
    toOfferedFile();
    runAnalysis(RunKind::PrintMarked, 0);
    const std::vector<std::string> lines = fileLines(printedFile());
    ASSERT_GE(lines.size(), RegionTable.size() + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), RegionTable);
    // Stamps are off: two empty lines end the table.
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
    const std::vector<std::string> income(lines.begin() + 9, lines.end());
    const std::vector<std::string> expected{" Yearly income", "", "            Cases =  100", "              Sum =  44500",
                                            "          Average =  445"};
    ASSERT_GE(income.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(income.begin(), income.begin() + 5), expected);
    // Medians need the values, which only a run of one number field keeps.
    for (const std::string& l : lines) EXPECT_EQ(l.find("Median"), std::string::npos) << l;
    EXPECT_FALSE(devices::channelOpen());
}

TEST_F(RunAnalysisTest, AskingTheViewerToPrintWritesTheSameTableWithItsChannelLines) {
    key('r');
    toOfferedFile();
    runAnalysis(RunKind::Table, fieldNo("REGION"));
    EXPECT_EQ(fileLines(viewerPrintFile()),
              [] {
                  std::vector<std::string> t = RegionTable;
                  t.insert(t.end(), {"", ""});
                  return t;
              }());
    EXPECT_TRUE(shown("North             30         30.00"));
}

TEST_F(RunAnalysisTest, CommaSeparatedCellsGoIntoTheFileButNotOntoTheScreen) {
    analysis::analysisOptions().commaSeparated = true;
    key('r');
    toOfferedFile();
    runAnalysis(RunKind::Table, fieldNo("REGION"));
    const std::vector<std::string> lines = fileLines(viewerPrintFile());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], ",\"North\"     ,        30,         30.00");
    EXPECT_TRUE(shown("North             30         30.00"));
    EXPECT_FALSE(shown("\"North\""));
}

TEST_F(RunAnalysisTest, ACrosstabPrintsItsChiSquare) {
    analysis::analysisOptions().chiSquareTest = true;
    analysis::analysisWorkspace().crosstabField = fieldNo("REGION");
    mark("SEX");
    toOfferedFile();
    runAnalysis(RunKind::PrintMarked, 0);
    const std::string text = slurp(printedFile());
    // E(north, male) = 30 x 40 / 100 = 12; chi-square 0.7937 over one degree of freedom.
    EXPECT_NE(text.find("\r\nChi-square =  0.79   Degrees of freedom =  1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nConfidence level =  62.7"), std::string::npos) << text;
    EXPECT_EQ(text.find("Warning"), std::string::npos);
}

TEST_F(RunAnalysisTest, ANumberByACodedFieldGetsItsAnalysisOfVariance) {
    analysis::analysisOptions().analysisOfVariance = true;
    analysis::analysisWorkspace().crosstabField = fieldNo("REGION");
    mark("INCOME");
    toOfferedFile();
    runAnalysis(RunKind::PrintMarked, 0);
    // F of the two regions' incomes, the plain way.
    double sum[2] = {}, sumSq[2] = {}, count[2] = {};
    for (const CaseRow& r : rows) {
        const int g = r.answers.at("REGION") == "1" ? 0 : 1;
        const double y = std::stod(r.answers.at("INCOME"));
        sum[g] += y, sumSq[g] += y * y, count[g] += 1;
    }
    const double grand = (sum[0] + sum[1]) / 100;
    double between = 0, within = 0;
    for (int g = 0; g < 2; ++g) {
        between += count[g] * std::pow(sum[g] / count[g] - grand, 2);
        within += sumSq[g] - sum[g] * sum[g] / count[g];
    }
    char line[80];
    std::snprintf(line, sizeof line, "F-value( 1, 98) =  %.4f", between / (within / 98));
    const std::string text = slurp(printedFile());
    EXPECT_NE(text.find("Analysis of Variance (ANOVA) "), std::string::npos) << text;
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(RunAnalysisTest, ATableOfMarkedNumberFieldsIsTheirSummary) {
    analysis::analysisOptions().dateStamp = true;
    rows.resize(90);  // the last ten women of region 2 go
    openCases(rows);
    beginScreen();
    mark("INCOME");
    key('r');
    toOfferedFile();
    runAnalysis(RunKind::TableOfMarked, 0);
    const std::vector<std::string> lines = fileLines(viewerPrintFile());
    ASSERT_GE(lines.size(), 7u);
    double sum = 0;
    for (const CaseRow& r : rows) sum += std::stod(r.answers.at("INCOME"));
    const double mean = sum / 90;
    char row[80], total[80];
    std::snprintf(row, sizeof row, "        90    100.00%10.2f    Yearly income", mean);
    std::snprintf(total, sizeof total, "                    %10.2f    Total", mean);
    EXPECT_EQ(lines[0], " Responses   Percent   Average");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], row);
    EXPECT_EQ(lines[3], total);
    // The date stamp: an empty line, the database, the date and the time.
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5].rfind("cases.dat  ", 0), 0u) << lines[5];
}

// A comment field cannot split a table: T makes the plain table.
TEST_F(RunAnalysisTest, ACommentCrosstabFieldIsPassedOver) {
    analysis::analysisWorkspace().crosstabField = fieldNo("NOTE");
    key('r');
    toOfferedFile();
    runAnalysis(RunKind::Table, fieldNo("REGION"));
    const std::vector<std::string> lines = fileLines(viewerPrintFile());
    ASSERT_GE(lines.size(), RegionTable.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), RegionTable);
}

TEST_F(RunAnalysisTest, MarkedCrosstabsOneUnderAnotherLineUpTheirLabelColumns) {
    // Each marked field has its own table when the crosstab field is the
    // column; all of them take the widest label column of the run.
    compile("AREA Area of the visit\n1 = North\n2 = Southern_coast_and_islands\n"
            "REGION Region of the visitor\n1 = East\n2 = West\n"
            "SEX Sex of the visitor\nM = Male\nF = Female\n");
    std::vector<CaseRow> cases;
    for (int i = 0; i < 8; ++i) {
        CaseRow r;
        r.answers["AREA"] = i % 2 ? "1" : "2";
        r.answers["REGION"] = i % 4 < 2 ? "1" : "2";
        r.answers["SEX"] = i < 4 ? "M" : "F";
        cases.push_back(r);
    }
    openCases(cases);
    beginScreen();
    analysis::analysisOptions().crosstabIsColumn = true;
    analysis::analysisWorkspace().crosstabField = fieldNo("SEX");
    mark("AREA");
    mark("REGION");
    key(ui::Ascii::Esc);  // leaves the viewer
    key('x');             // and the menu of eXit and Select columns
    runAnalysis(RunKind::TableOfMarked, 0);
    // The viewer's screen with both tables: where the counts start.
    std::string screen;
    for (const std::string& sc : rec->screens)
        if (sc.find("\nEast ") != std::string::npos && sc.find("\nNorth ") != std::string::npos) screen = sc;
    ASSERT_FALSE(screen.empty());
    auto countColumn = [&screen](const std::string& label) {
        const std::size_t at = screen.find("\n" + label) + 1;
        return screen.find_first_not_of(' ', at + label.size()) - at;
    };
    EXPECT_EQ(countColumn("East "), countColumn("North "));
}

TEST_F(RunAnalysisTest, BatchRunsWithoutMarksOrCountedCasesSaySo) {
    key(' ');
    runAnalysis(RunKind::TableOfMarked, 0);
    EXPECT_TRUE(shown("No marked fieldnames"));

    rec->screens.clear();
    analysis::analysisOptions().zeroIsNotFilled = true;
    for (CaseRow& r : rows) r.answers["INCOME"] = "0";
    openCases(rows);
    beginScreen();
    mark("INCOME");
    key(' ');
    runAnalysis(RunKind::TableOfMarked, 0);
    EXPECT_TRUE(shown("Not enough data"));
}

}  // namespace
}  // namespace qx::tables::test
