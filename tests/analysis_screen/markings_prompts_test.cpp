// The markings prompts driven with keys: sets appended to one file, sets
// chosen from a file marking their fields after the marks present, Esc at
// any prompt leaving files and marks as they were, and I/O errors told.
#include <filesystem>
#include <functional>

#include "analysis_screen/analysis_screen.h"
#include "analysis_screen_fixture.h"
#include "platform/fault_injection.h"
#include "platform/files.h"

namespace qx::analysis_screen::test {
namespace {

namespace fs = std::filesystem;

constexpr char TwoSets[] = "\r\n.MARKINGS Alpha\r\n SEX NOTE\r\n\r\n.MARKINGS Beta\r\n AGE\r\n VISIT SEX\r\n";

class MarkingsPromptsTest : public AnalysisScreenTest {
protected:
    std::string defaultFile() const { return base + "CASES.MAR"; }
};

TEST_F(MarkingsPromptsTest, TwoSavesAppendTwoSetsToOneFile) {
    mark({"SEX", "AGE"});
    enter();  // "Name": Mark1
    enter();  // "Filename": the database's name with .MAR
    saveMarkingsPrompt();
    EXPECT_TRUE(shown("Name"));
    EXPECT_TRUE(shown("Mark1"));
    EXPECT_TRUE(shown("CASES.MAR"));

    mark({"NOTE"});
    esc();
    text("Second");
    enter();
    enter();
    enter();  // "File present": Append is offered
    saveMarkingsPrompt();
    EXPECT_TRUE(shown("File present"));
    EXPECT_EQ(slurp(defaultFile()),
              "\r\n.MARKINGS Mark1\r\n SEX AGE\r\n"
              "\r\n.MARKINGS Second\r\n SEX AGE NOTE\r\n");
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(MarkingsPromptsTest, NothingMarkedAsksNothing) {
    saveMarkingsPrompt();
    EXPECT_TRUE(rec->screens.empty());
    EXPECT_FALSE(platform::fileExists(defaultFile()));
}

TEST_F(MarkingsPromptsTest, ChosenSetsMarkTheirFieldsAfterThoseMarked) {
    put(base + "SETS.MAR", TwoSets);
    mark({"VISIT", "ACTIV+"});
    enter();  // the only .MAR file
    enter();  // Alpha ticked
    enter();  // Beta ticked
    enter();  // Quit
    loadMarkingsPrompt();
    EXPECT_TRUE(shown("Alpha"));
    EXPECT_TRUE(shown("Beta"));
    EXPECT_EQ(marked(), (Names{"VISIT", "ACTIV+", "SEX", "NOTE", "AGE"}));
    EXPECT_EQ(ws().markedCount, 5);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(MarkingsPromptsTest, SetWithoutANameCanBeChosen) {
    put(base + "SETS.MAR", "\r\n.MARKINGS \r\n AGE\r\n\r\n.MARKINGS Beta\r\n NOTE\r\n");
    enter();
    enter();  // the unnamed set ticked
    key('q');
    loadMarkingsPrompt();
    EXPECT_EQ(marked(), Names{"AGE"});
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(MarkingsPromptsTest, EscAtAnyPromptChangesNothing) {
    struct Case {
        const char* what;
        bool save;
        const char* fileText;  // the default file beforehand; nullptr: none
        std::function<void()> keys;
    };
    const Case cases[] = {
        {"save: Name", true, nullptr, [&] {
             esc();
             esc();
         }},
        {"save: Filename", true, nullptr, [&] {
             enter();
             esc();
             esc();
         }},
        {"save: File present", true, TwoSets, [&] {
             enter();
             enter();
             esc();
         }},
        {"load: the file", false, TwoSets, [&] { esc(); }},
        {"load: the sets", false, TwoSets, [&] {
             enter();
             enter();
             esc();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(defaultFile());
        if (c.fileText) put(defaultFile(), c.fileText);
        analysis::clearMarks(ws());
        mark({"ACTIV+"});
        c.keys();
        if (c.save) saveMarkingsPrompt();
        else loadMarkingsPrompt();
        EXPECT_EQ(platform::fileExists(defaultFile()), c.fileText != nullptr);
        if (c.fileText) {
            EXPECT_EQ(slurp(defaultFile()), c.fileText);
        }
        EXPECT_EQ(marked(), Names{"ACTIV+"});
        EXPECT_EQ(unreadKeys(), 0u);
    }
}

TEST_F(MarkingsPromptsTest, FailedWriteIsToldAndKeepsTheFile) {
    put(defaultFile(), TwoSets);
    mark({"SEX"});
    platform::faultPlan().shortWriteAfterBytes = 5;
    enter();
    enter();
    enter();  // Append
    key(' ');  // the error message
    saveMarkingsPrompt();
    EXPECT_TRUE(shown("Disk write error"));
    EXPECT_EQ(slurp(defaultFile()), TwoSets);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(MarkingsPromptsTest, MissingFileIsToldAndMarksNothing) {
    // No .MAR file to pick: the name is typed.
    esc();
    text("GONE.MAR");
    enter();
    key(' ');
    loadMarkingsPrompt();
    EXPECT_TRUE(shown("File not found"));
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::analysis_screen::test
