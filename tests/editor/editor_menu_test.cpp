// The editor menu: saving under a name, the extension rule, leaving a
// modified text, backup, inserting and loading files, key help, printing.
#include "editor_fixture.h"

#include "editor/editor_files.h"
#include "platform/fault_injection.h"

namespace qx::editor {
namespace {

using testing::EditorTest;
using testing::K;
using testing::Key;
using testing::X;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

using EditorMenuTest = EditorTest;

// The Esc before a typed name empties the name field, which opens with a name already in it.
// Cancel and Esc both lead back to that field, so other.txt stays as it was and the second name is
// used; Replace needs no second name. The menu stays open after the save, so x works without F1,
// and it asks nothing because the text is saved.
TEST_F(EditorMenuTest, SaveAsOnAnExistingFileAsksFirst) {
    struct Case {
        const char* what;
        Key answer;  // to "File present" for other.txt
        const char* secondName;  // typed after Cancel; nullptr when none
        std::string other, fresh;  // other.txt and new.txt afterwards
        const char* editName;
    } cases[] = {
        {"Cancel (pre-selected) asks for a name again", K(Ascii::Enter), "new.txt", "other text\r\n", "mine\r\n", "new.txt"},
        {"Esc asks again too", K(Ascii::Esc), "new.txt", "other text\r\n", "mine\r\n", "new.txt"},
        {"Replace saves over it", K('r'), nullptr, "mine\r\n", "", "other.txt"},
    };
    for (const Case& c : cases) {
        SetUp();
        put(dir / "doc.txt", "mine\r\n");
        put(dir / "other.txt", "other text\r\n");
        keys({X(Scan::F1), K('a'), K(Ascii::Esc)});
        typed("other.txt");
        keys({K(Ascii::Enter), c.answer});
        if (c.secondName) {
            keys({K(Ascii::Esc)});
            typed(c.secondName);
            keys({K(Ascii::Enter)});
        }
        keys({K('x')});
        // editFile returns only when the editor is left, so all keys must be queued before the
        // call. It gives back the name of the last save.
        EXPECT_EQ(editFile(2, "doc.txt", "*.*", 0), c.editName) << c.what;
        EXPECT_TRUE(shown("File present")) << c.what;
        EXPECT_EQ(slurp(dir / "other.txt"), c.other) << c.what;
        EXPECT_EQ(slurp(dir / "new.txt"), c.fresh) << c.what;
        EXPECT_EQ(slurp(dir / "doc.txt"), "mine\r\n") << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorMenuTest, TheEditFileUnderAnotherNameIsRefusedForSaveAsAndPrint) {
    // Three other names for doc.txt: a redundant ./, a detour through sub with different letter
    // case, and a symbolic link. Comparing the names as plain text would miss each of them.
    for (const char* other : {"./doc.txt", "sub/../DOC.TXT", "link.txt"}) {
        SetUp();
        put(dir / "doc.txt", "mine\r\n");
        std::filesystem::create_directory(dir / "sub");
        std::filesystem::create_symlink("doc.txt", dir / "link.txt");
        // Change the text; save As under the other name (refused, asked
        // again, Esc); print into it (refused); leave without saving.
        keys({K('X'), X(Scan::F1), K('a'), K(Ascii::Esc)});
        typed(other);
        // In order: accept the name, close the refusal, empty the field that is offered again,
        // leave it; then r and a lead to a file name for the printout, and the last Esc empties
        // that field.
        keys({K(Ascii::Enter), K(Ascii::Enter), K(Ascii::Esc), K(Ascii::Esc), K('r'), K('a'), K(Ascii::Esc)});
        typed(other);
        keys({K(Ascii::Enter), K(Ascii::Enter), K('x'), K('n')});
        EXPECT_EQ(editFile(2, "doc.txt", "*.*", 0), "doc.txt") << other;
        EXPECT_TRUE(shown("It is the file being edited: use Save")) << other;
        EXPECT_TRUE(shown("The output comes from this file")) << other;
        // The file does exist, so this shows that the refusal comes before the question about
        // replacing it.
        EXPECT_FALSE(shown("File present")) << other;
        EXPECT_EQ(slurp(dir / "doc.txt"), "mine\r\n") << other;
        EXPECT_TRUE(devices::viewedFileName().empty()) << other;
        EXPECT_EQ(unreadKeys(), 0u) << other;
        TearDown();
    }
}

// The refusal of plain.txt is closed with Enter, and the name is then asked for again. Lower-case
// .sur passes although the message says .SUR, and the name keeps the case it was typed in.
TEST_F(EditorMenuTest, ASurveyFileKeepsItsExtension) {
    keys({K('Q'), X(Scan::F1), K('s'), K(Ascii::Esc)});
    typed("plain.txt");
    keys({K(Ascii::Enter), K(Ascii::Enter), K(Ascii::Esc)});
    typed("mine.sur");
    keys({K(Ascii::Enter), K('x')});
    EXPECT_EQ(editSurveyFile(1, "NONAME.SUR", ".sur"), "mine.sur");
    EXPECT_TRUE(shown("File Extension name must be .SUR"));
    EXPECT_TRUE(shown("To change use Rename in TOOLS"));
    EXPECT_FALSE(std::filesystem::exists(dir / "plain.txt"));
    EXPECT_EQ(slurp(dir / "mine.sur"), "Q\r\n");
    EXPECT_EQ(unreadKeys(), 0u);
}

// The X typed first turns "old" into "Xold", so the file on disk tells whether a save took place.
// In the last row one Esc empties the name and the next gives up the question; the menu is still
// open, so x asks anew without another F1.
TEST_F(EditorMenuTest, LeavingAModifiedText) {
    struct Case {
        const char* what;
        std::vector<Key> answer;  // after F1 x; the editor must be left in the end
        std::string saved;
        bool askedTwice;
    } cases[] = {
        {"No leaves without saving", {K('n')}, "old\n", false},
        {"Yes (pre-selected) asks the name and saves", {K(Ascii::Enter), K(Ascii::Enter)}, "Xold\n", false},
        {"Cancel comes back to the menu", {K('c'), K('x'), K('n')}, "old\n", true},
        {"Esc comes back to the menu", {K(Ascii::Esc), K('x'), K('n')}, "old\n", true},
        {"Yes, then Esc on the name, comes back to the menu", {K('y'), K(Ascii::Esc), K(Ascii::Esc), K('x'), K('n')},
         "old\n", true},
    };
    for (const Case& c : cases) {
        SetUp();
        put(dir / "doc.txt", "old\n");
        keys({K('X'), X(Scan::F1), K('x')});
        keys(c.answer);
        editFile(2, "doc.txt", "*.*", 0);
        EXPECT_EQ(slurp(dir / "doc.txt"), c.saved) << c.what;
        // The box can stay up over several recorded screens, so only a screen that shows the
        // question right after one without it counts. Seen on screens 5, 6 and 7, it counts once.
        int asked = 0;
        for (std::size_t i = 1; i < rec->screens.size(); ++i)
            if (rec->screens[i].find("Save file?") != std::string::npos &&
                rec->screens[i - 1].find("Save file?") == std::string::npos)
                ++asked;
        EXPECT_EQ(asked, c.askedTwice ? 2 : 1) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorMenuTest, AnUnmodifiedTextIsLeftAtOnce) {
    put(dir / "doc.txt", "old\n");
    // Down on the only line adds an empty line below it, yet this must not count as a
    // modification, so x leaves without asking.
    keys({X(Scan::Down), X(Scan::F1), K('x')});
    editFile(2, "doc.txt", "*.*", 0);
    EXPECT_FALSE(shown("File modified"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditorMenuTest, AFailedSaveOnLeavingKeepsTheEditorOpen) {
    put(dir / "doc.txt", "old\n");
    // With 0 the write fails before any byte is out. The old file must survive that and the text
    // must still count as modified, which is why the second x needs the n.
    platform::faultPlan().shortWriteAfterBytes = 0;
    // Yes, the name, the error box; then the menu again, and No this time.
    keys({K('X'), X(Scan::F1), K('x'), K('y'), K(Ascii::Enter), K(Ascii::Enter), K('x'), K('n')});
    editFile(2, "doc.txt", "*.*", 0);
    EXPECT_TRUE(shown("Disk write error"));
    EXPECT_EQ(slurp(dir / "doc.txt"), "old\n");
    EXPECT_EQ(unreadKeys(), 0u);
}

// The backup takes its text from the buffer, X included, and its name turns the last character of
// the extension into $: notes.txt gives notes.tx$. The edit file is neither written nor regarded
// as saved, so x still asks.
TEST_F(EditorMenuTest, BackupCopiesWithoutSavingTheEditFile) {
    put(dir / "notes.txt", "old\n");
    keys({K('X'), X(Scan::F1), K('b')});
    keys({K(Ascii::Enter), K('x'), K('n')});
    EXPECT_EQ(editFile(2, "notes.txt", "*.*", 0), "notes.txt");
    EXPECT_TRUE(shown("notes.tx$"));
    EXPECT_EQ(slurp(dir / "notes.tx$"), "Xold\n");
    EXPECT_EQ(slurp(dir / "notes.txt"), "old\n");
    EXPECT_TRUE(shown("File modified"));  // the edit file itself is still unsaved
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditorMenuTest, InsertFileAtTheCursor) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<std::string> lines;
        bool notFound;
    } cases[] = {
        {"the file's lines go in above the current line", "ins.txt", {"one", "A", "B", "two"}, false},
        {"a missing file inserts nothing", "nope.txt", {"one", "two"}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        put(dir / "ins.txt", "A\nB\n");
        EditBuffer& b = session({"one", "two"});
        keys({X(Scan::Down), X(Scan::F1), K('i'), K(Ascii::Esc)});
        typed(c.name);
        keys({K(Ascii::Enter)});
        if (c.notFound) keys({K(Ascii::Enter)});
        keys({K(Ascii::Esc)});
        EXPECT_EQ(editKeys(), 0) << c.what;
        EXPECT_EQ(b.lines, c.lines) << c.what;
        EXPECT_EQ(b.current, 2) << c.what;
        EXPECT_EQ(b.modified, !c.notFound) << c.what;
        EXPECT_EQ(shown("File not found"), c.notFound) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorMenuTest, LoadNewFile) {
    struct Case {
        const char* what;
        std::vector<Key> beforeName;  // after F1 l
        const char* name;             // nullptr: the menu is left before
        std::vector<Key> after;
        std::vector<std::string> lines;
        std::string fileName;
        std::string docOnDisk;
    } cases[] = {
        {"Yes saves the old text, then the new one comes", {K(Ascii::Enter), K(Ascii::Enter), K(Ascii::Esc)}, "b.txt", {},
         {"bee"}, "b.txt", "Xold\n"},
        {"No drops the changes", {K('n'), K(Ascii::Esc)}, "b.txt", {}, {"bee"}, "b.txt", "old\n"},
        {"Cancel keeps the text", {K('c')}, nullptr, {}, {"Xold"}, "doc.txt", "old\n"},
        {"a file that cannot be read gives one empty line", {K('n'), K(Ascii::Esc)}, "none.txt", {K(Ascii::Enter)},
         {""}, "none.txt", "old\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        put(dir / "doc.txt", "old\n");
        put(dir / "b.txt", "bee\n");
        EditBuffer& b = session({});
        // The buffer is set up by hand because editKeys runs here without editFile. Clearing
        // modified leaves the typed X as the only change, and with crlf off the save ends lines
        // with \n, as docOnDisk expects.
        loadInto(b, "doc.txt");
        b.fileName = "doc.txt";
        b.crlf = false;
        b.modified = false;
        keys({K('X'), X(Scan::F1), K('l')});
        keys(c.beforeName);
        if (c.name) {
            typed(c.name);
            keys({K(Ascii::Enter)});
        }
        keys(c.after);
        keys({K(Ascii::Esc)});
        EXPECT_EQ(editKeys(), 0) << c.what;
        EXPECT_EQ(b.lines, c.lines) << c.what;
        EXPECT_EQ(b.fileName, c.fileName) << c.what;
        // A newly loaded text starts unmodified, even the single empty line that stands in for an
        // unreadable file. Only the cancelled load keeps the unsaved X.
        EXPECT_EQ(b.modified, c.name == nullptr) << c.what;
        EXPECT_EQ(slurp(dir / "doc.txt"), c.docOnDisk) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorMenuTest, KeyHelpBox) {
    session({"a"});
    keys({X(Scan::F1), K('h'), K(Ascii::Enter), K(Ascii::Esc)});
    editKeys();
    for (const char* line : {"Max chars per line = 120", "F8 = Change case", "Ctrl - BACKSPACE = Join lines",
                             "Ctrl - pgdn/end  = Bottom", "F6 F4  = delete line", "Shift - ESC = ESC"})
        EXPECT_TRUE(shown(line)) << line;
    EXPECT_EQ(unreadKeys(), 0u);
}

// Blanks at line ends and blank lines at the end of the text are dropped, while the empty line in
// between is kept: five lines give three, each ended with \r\n.
TEST_F(EditorMenuTest, PrintSendsTheTextToTheChosenFile) {
    session({"first  ", "", "third", "", "  "});
    keys({X(Scan::F1), K('r'), K('s'), K(Ascii::Enter), K(Ascii::Esc)});
    EXPECT_EQ(editKeys(), 0);
    EXPECT_EQ(slurp(dir / "test.TXT"), "first\r\n\r\nthird\r\n");
    EXPECT_FALSE(devices::channelOpen());
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditorMenuTest, LeftAndRightInTheMenuLeaveTheMainMenuAlone) {
    int mainMenu = 4;
    // The hook points to a local variable, so it is valid only within this test. Right in the
    // editor menu must change neither the number behind the pointer nor, once the menu is left,
    // the pointer itself.
    ui::shellHooks().currentMenu = &mainMenu;
    session({"a"});
    keys({X(Scan::F1), X(Scan::Right)});
    EXPECT_LE(editKeys(), 1);
    EXPECT_EQ(mainMenu, 4);
    EXPECT_EQ(ui::shellHooks().currentMenu, &mainMenu);
}

}  // namespace
}  // namespace qx::editor
