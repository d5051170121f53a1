// The Analysis screen's workspace: the fields it offers from a survey and
// its database, marks in marking order, the crosstab field, and markings
// files written and read back, damaged ones loading nothing they should not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis/markings_file.h"
#include "platform/fault_injection.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "select/select_fixture.h"

namespace qx::analysis {
namespace {

// One question of each of five kinds. The plus belongs to the question's name and to the entry
// offered for it; the database field itself is plain ACTIV.
constexpr char Survey[] =
    "SEX Sex of the respondent\nM = Male\nF = Female\n"
    "AGE (N 3) Age in years\n"
    "ACTIV+ What did you do?\nA = Angling\nB = Boating\n"
    "NOTE (C 10) Any comment\n"
    "VISIT (D) Date of the visit\n";

// Gives each test a database with one case and a newly begun analysis. The workspace and the fault
// plan outlive a single test, so both are reset before and after it.
class AnalysisWorkspaceTest : public select::test::SelectTest {
protected:
    // The order matters: the survey must be compiled before cases are opened for it, and
    // beginAnalysis builds the field list from the open database.
    void SetUp() override {
        SelectTest::SetUp();
        resetAnalysisWorkspace();
        platform::resetFaults();
        compile(Survey);
        // The tests look at fields rather than answers, so one case with two answers is enough.
        openCases({{{{"SEX", "M"}, {"AGE", "30"}}}});
        beginAnalysis(analysisWorkspace(), mainDb());
    }
    void TearDown() override {
        platform::resetFaults();
        resetAnalysisWorkspace();
        SelectTest::TearDown();
    }
    static AnalysisWorkspace& ws() { return analysisWorkspace(); }
    // Gives the 0-based place in fieldList, not the field number. An unknown name fails the test
    // without stopping it and gives -1.
    static int entry(const std::string& name) {
        for (std::size_t k = 0; k < ws().fieldList.size(); ++k)
            if (ws().fieldList[k].name == name) return static_cast<int>(k);
        ADD_FAILURE() << "no entry " << name;
        return -1;
    }
    // Each name is toggled, so naming a marked field unmarks it. The names are taken in turn,
    // which makes their order here the marking order.
    static void mark(std::initializer_list<const char*> names) {
        for (const char* n : names) toggleMark(ws(), entry(n));
    }
    // The marked fields' names in marking order.
    static std::vector<std::string> marked() {
        std::vector<std::string> out;
        // markingOrder gives field numbers; entryOfField turns each into a place in the list,
        // where the offered name is found.
        for (int f : markingOrder(ws())) out.push_back(ws().fieldList[static_cast<std::size_t>(entryOfField(ws(), f))].name);
        return out;
    }
    using Names = std::vector<std::string>;
    // The files of the scratch directory.
    Names fileNames() const {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::listDirectory(base, "*.*", entries));
        Names out;
        for (const platform::DirEntry& e : entries) out.push_back(e.name);
        // Sorted so that two listings can be compared whatever order the directory gives.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(AnalysisWorkspaceTest, OffersTheMatchedFieldsInDatabaseOrder) {
    Names names;
    for (const FieldPickEntry& e : ws().fieldList) {
        names.push_back(e.name);
        // Field numbers count from 1 and the fields vector from 0. ACTIV is the one field whose
        // offered name differs from its database name.
        EXPECT_EQ(mainDb().fields[static_cast<std::size_t>(e.fieldNumber - 1)].name + (e.name == "ACTIV+" ? "+" : ""), e.name);
        EXPECT_FALSE(e.marked);
    }
    EXPECT_EQ(names, (Names{"SEX", "AGE", "ACTIV+", "NOTE", "VISIT"}));
    // The database's last field is an end mark, and it is absent from the names offered above.
    EXPECT_TRUE(db::isEndMarkName(mainDb().fields.back().name));
}

TEST_F(AnalysisWorkspaceTest, FieldsWithoutAQuestionAreNotOffered) {
    // Index 1 is the second field, and question 0 stands for no match. The list is then built anew
    // below, because the workspace's own list dates from SetUp and still holds AGE.
    mainDb().fields[1].question = 0;  // AGE no longer matched
    Names names;
    for (const FieldPickEntry& e : analysisFieldList(mainDb())) names.push_back(e.name);
    EXPECT_EQ(names, (Names{"SEX", "ACTIV+", "NOTE", "VISIT"}));
}

TEST_F(AnalysisWorkspaceTest, UnmarkingClosesTheGapInTheMarkingOrder) {
    mark({"VISIT", "SEX", "NOTE"});
    EXPECT_EQ(marked(), (Names{"VISIT", "SEX", "NOTE"}));
    // SEX was second of three; with its mark gone NOTE moves up from third to second.
    mark({"SEX"});
    EXPECT_EQ(ws().markedCount, 2);
    EXPECT_EQ(marked(), (Names{"VISIT", "NOTE"}));
    EXPECT_FALSE(ws().fieldList[static_cast<std::size_t>(entry("SEX"))].marked);
    // Marked again, SEX goes to the end and does not return to its old place.
    mark({"SEX"});
    EXPECT_EQ(marked(), (Names{"VISIT", "NOTE", "SEX"}));
    toggleMark(ws(), 99);  // past the list: nothing happens
    EXPECT_EQ(ws().markedCount, 3);
}

TEST_F(AnalysisWorkspaceTest, CrosstabFieldTogglesAndEntryClearsMarks) {
    const int age = ws().fieldList[static_cast<std::size_t>(entry("AGE"))].fieldNumber;
    // Choosing the same field twice clears the choice, and 0 means that no field is chosen.
    toggleCrosstabField(ws(), age);
    EXPECT_EQ(ws().crosstabField, age);
    toggleCrosstabField(ws(), age);
    EXPECT_EQ(ws().crosstabField, 0);
    toggleCrosstabField(ws(), age);
    mark({"SEX"});
    // These values differ from the ones a new analysis starts with, so the checks below can tell
    // that beginAnalysis really set them. The memo text is the exception: it has to survive.
    ws().recountNeeded = false;
    ws().lastRunKind = RunKind::Pie;
    ws().memoText = "kept";
    beginAnalysis(ws(), mainDb());
    EXPECT_EQ(ws().crosstabField, 0);
    EXPECT_EQ(ws().markedCount, 0);
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(ws().recountNeeded);
    EXPECT_EQ(ws().lastRunKind, RunKind::Table);
    EXPECT_EQ(ws().memoText, "kept");
}

TEST_F(AnalysisWorkspaceTest, SavedSetsReadBackAsWritten) {
    const std::string file = base + "S.MAR";
    // With nothing marked the save is refused before a file is created.
    EXPECT_EQ(saveMarkings(file, "First", ws()).result, MarkingsResult::NothingMarked);
    EXPECT_FALSE(platform::fileExists(file));
    mark({"NOTE", "ACTIV+"});
    ASSERT_EQ(saveMarkings(file, "First", ws()).result, MarkingsResult::Done);
    // The two earlier marks are still set, so the second set holds three names. Saving to an
    // existing file appends to it.
    mark({"SEX"});
    ASSERT_EQ(saveMarkings(file, "Second set", ws()).result, MarkingsResult::Done);
    // Every set starts with an empty line, and each name is written with a blank before it.
    EXPECT_EQ(slurp(file),
              "\r\n.MARKINGS First\r\n NOTE ACTIV+\r\n"
              "\r\n.MARKINGS Second set\r\n NOTE ACTIV+ SEX\r\n");

    std::vector<MarkingSetHeader> sets;
    ASSERT_EQ(readMarkingSets(file, sets).result, MarkingsResult::Done);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "First");
    EXPECT_EQ(sets[1].name, "Second set");

    // Marks present keep their place; the sets' fields follow.
    clearMarks(ws());
    mark({"VISIT", "ACTIV+"});
    // Sets are chosen by the line numbers that readMarkingSets reported, not by name.
    MarkingsOutcome got = loadMarkings(file, {sets[0].line, sets[1].line}, ws());
    EXPECT_EQ(got.result, MarkingsResult::Done);
    // The two sets hold five names, but only NOTE and SEX are new: ACTIV+ was marked beforehand,
    // and repeats count once.
    EXPECT_EQ(got.newlyMarked, 2);
    EXPECT_EQ(marked(), (Names{"VISIT", "ACTIV+", "NOTE", "SEX"}));
}

TEST_F(AnalysisWorkspaceTest, LongNameListsBreakPastSeventyCharacters) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("FIELD" + std::to_string(10 + i));  // 8 characters with the space
    const std::string text = markingSetText(std::string(40, 'N'), names);
    std::string line1, line2;
    // Eight names take 64 characters and the ninth brings the line to 72, the first length past
    // 70, so the break comes after the ninth.
    for (int i = 0; i < 9; ++i) line1 += " " + names[static_cast<std::size_t>(i)];
    for (int i = 9; i < 12; ++i) line2 += " " + names[static_cast<std::size_t>(i)];
    // The set's name is cut as well, from 40 characters to 30.
    EXPECT_EQ(text, "\r\n.MARKINGS " + std::string(30, 'N') + "\r\n" + line1 + "\r\n" + line2 + "\r\n");
    // A list that ends exactly on a cut leaves an empty last line.
    names.resize(9);
    EXPECT_EQ(markingSetText("X", names), "\r\n.MARKINGS X\r\n" + line1 + "\r\n\r\n");
}

// Each text is both listed and loaded, and the two calls must agree on the result. Whatever can be
// read is marked, and the other names are only counted.
TEST_F(AnalysisWorkspaceTest, OddFilesLoadWhatTheyCanAndNothingElse) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
        MarkingsResult result;
        int ioCode;
        Names marks;
        int unknown;
    };
    // Header words match in either case, but names must match exactly: GONE, ACTIV without its
    // plus and lower-case sex make three unknown names. A name cut short, NO for NOTE, is unknown
    // too. Repeated names neither unmark a field nor count as unknown, so sixteen names leave five
    // marks.
    const Case cases[] = {
        {"missing", nullptr, MarkingsResult::CannotRead, 2, {}, 0},
        {"empty", "", MarkingsResult::NoSets, 0, {}, 0},
        {"no header", " SEX AGE\r\n", MarkingsResult::NoSets, 0, {}, 0},
        {"header only", "\r\n.MARKINGS A", MarkingsResult::Done, 0, {}, 0},
        {"truncated in a name", "\r\n.MARKINGS A\r\n SEX NO", MarkingsResult::Done, 0, {"SEX"}, 1},
        {"bare LF, lower-case header", "\n.markings A\n AGE\n", MarkingsResult::Done, 0, {"AGE"}, 0},
        {"names not in the database", "\r\n.MARKINGS A\r\n GONE SEX ACTIV sex\r\n", MarkingsResult::Done, 0, {"SEX"}, 3},
        {"names repeated past the field count",
         "\r\n.MARKINGS A\r\n SEX AGE SEX AGE SEX AGE SEX AGE SEX AGE SEX AGE\r\n NOTE VISIT ACTIV+ NOTE\r\n",
         MarkingsResult::Done, 0, {"SEX", "AGE", "NOTE", "VISIT", "ACTIV+"}, 0},
        {"binary bytes", "\r\n.MARKINGS A\r\n\x01\xff AGE", MarkingsResult::Done, 0, {"AGE"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = base + "ODD.MAR";
        // The file of the case before must go, or the row without a text would find it.
        platform::removeFile(file);
        if (c.text) put(file, c.text);
        // Loading adds to the marks already present, so each case has to start with none.
        clearMarks(ws());
        std::vector<MarkingSetHeader> sets;
        const MarkingsOutcome read = readMarkingSets(file, sets);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.ioCode, c.ioCode);
        std::vector<int> lines;
        for (const MarkingSetHeader& s : sets) lines.push_back(s.line);
        // When no set was found the list of lines is empty, yet the load must still report why, as
        // the read did.
        const MarkingsOutcome got = loadMarkings(file, lines, ws());
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(marked(), c.marks);
        EXPECT_EQ(got.unknownNames, c.unknown);
    }
}

TEST_F(AnalysisWorkspaceTest, OnlyTheChosenSetsAreMarked) {
    const std::string file = base + "TWO.MAR";
    // Beta spreads its names over two lines; both belong to it, up to the next header or the end
    // of the file.
    put(file, "\r\n.MARKINGS Alpha\r\n SEX\r\n\r\n.MARKINGS Beta\r\n AGE\r\n NOTE\r\n");
    std::vector<MarkingSetHeader> sets;
    ASSERT_EQ(readMarkingSets(file, sets).result, MarkingsResult::Done);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(loadMarkings(file, {sets[1].line}, ws()).newlyMarked, 2);
    EXPECT_EQ(marked(), (Names{"AGE", "NOTE"}));
}

TEST_F(AnalysisWorkspaceTest, FailedSaveLeavesTheOldFileAndNoScratch) {
    const std::string file = base + "KEEP.MAR";
    mark({"SEX"});
    ASSERT_EQ(saveMarkings(file, "Old", ws()).result, MarkingsResult::Done);
    const std::string before = slurp(file);
    // Listed after the first save, so KEEP.MAR itself is included and any additional file would
    // show up as a difference.
    const Names filesBefore = fileNames();
    mark({"AGE", "NOTE"});
    // Ten bytes do not even cover the header line of a set, so the write breaks off early.
    platform::faultPlan().shortWriteAfterBytes = 10;
    const MarkingsOutcome got = saveMarkings(file, "New", ws());
    EXPECT_EQ(got.result, MarkingsResult::CannotWrite);
    EXPECT_NE(got.ioCode, 0);
    // The old set must be there byte for byte: a failed save may not leave a half-written one
    // behind it.
    EXPECT_EQ(slurp(file), before);
    EXPECT_EQ(fileNames(), filesBefore);
    // Without the fault the same save appends.
    EXPECT_EQ(saveMarkings(file, "New", ws()).result, MarkingsResult::Done);
    EXPECT_EQ(slurp(file), before + "\r\n.MARKINGS New\r\n SEX AGE NOTE\r\n");
}

TEST_F(AnalysisWorkspaceTest, DefaultFileIsTheDatabaseBaseName) {
    EXPECT_EQ(defaultMarkingsFile(mainDb()), mainDb().baseName + ".MAR");
}

}  // namespace
}  // namespace qx::analysis
