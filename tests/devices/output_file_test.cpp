// Report output to text files: the output menu, the file-name dialog, the
// "File present" choice, and full or failing disks.
#include <string>

#include "device_fixture.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
namespace fs = std::filesystem;
using FileOutputTest = DeviceTest;
using ui::Ascii::Enter;
using ui::Ascii::Esc;

// chooseOutput takes the name and the confirmed flag by reference and updates both, so this test
// passes the same two variables through every call. The first 's' opens the dialog because the
// name is not confirmed yet. The next 's' takes the name silently and appends, whereas 'a' brings
// the dialog and the "File present" question even for a confirmed name.
TEST_F(FileOutputTest, SaveToFileTwiceReusesTheFileSaveAsAsks) {
    std::string name = base + "report.TXT";
    bool confirmed = false;
    key('s');
    key(Enter);  // the name as offered
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(outputChannel().fileOpen);
    EXPECT_EQ(outputChannel().deviceKind, PlainFile);
    sendLine(0, 0, "one");
    closeOutput();

    key('s');  // no dialog this time
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    sendLine(0, 0, "two");
    closeOutput();
    EXPECT_EQ(slurp(dir / "report.TXT"), "one\r\ntwo\r\n");
    EXPECT_FALSE(shown("File present"));

    // The cases build on each other's file and must stay in this order: Append adds "three" to the
    // two lines, Replace leaves "three" alone, and the two refusals must find exactly that.
    struct Case {
        const char* what;
        std::uint8_t answer;
        bool opened;
        std::string after;
    } cases[] = {
        {"Enter takes the pre-selected Append", Enter, true, "one\r\ntwo\r\nthree\r\n"},
        {"Replace empties the file", 'r', true, "three\r\n"},
        {"Cancel keeps it", 'c', false, "three\r\n"},
        {"Esc keeps it", Esc, false, "three\r\n"},
    };
    for (const Case& c : cases) {
        rec->screens.clear();
        key('a');
        key(Enter);
        key(c.answer);
        EXPECT_EQ(chooseOutput(0, ".TXT", name, confirmed), c.opened) << c.what;
        if (c.opened) sendLine(0, 0, "three");
        closeOutput();
        EXPECT_TRUE(shown("File present")) << c.what;
        EXPECT_TRUE(shown(name)) << c.what;
        EXPECT_EQ(slurp(dir / "report.TXT"), c.after) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

// The flag starts out true on purpose: replacing the name has to withdraw the confirmation too, or
// "Save to file" would later use test.TXT without asking. Leaving the menu with 'q' opens nothing.
TEST_F(FileOutputTest, ANameOfTheWrongExtensionGoesBackToTheDefault) {
    std::string name = "notes.DOC";
    bool confirmed = true;
    key('q');
    EXPECT_FALSE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_EQ(name, "test.TXT");
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(channelOpen());
}

// The extension is typed in lower case while the file on disk ends in .DOC, so the refusal must
// not depend on case. After the message the dialog comes back, hence the second Esc to clear the
// line before the new name is typed.
TEST_F(FileOutputTest, AnExistingFileOfAnotherExtensionIsRefused) {
    put(dir / "notes.DOC", "keep me");
    std::string name = base + "notes.TXT";
    bool confirmed = false;
    key('s');
    key(Esc);  // clears the offered name
    text((base + "notes.doc").c_str());
    key(Enter);
    key(' ');  // "File present" / "Give new name or delete old file"
    key(Esc);
    text((base + "fresh.TXT").c_str());
    key(Enter);
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_TRUE(shown("Give new name or delete old file"));
    EXPECT_EQ(name, base + "fresh.TXT");
    sendLine(0, 0, "new");
    closeOutput();
    EXPECT_EQ(slurp(dir / "notes.DOC"), "keep me");
    EXPECT_EQ(slurp(dir / "fresh.TXT"), "new\r\n");
}

TEST_F(FileOutputTest, TheFileOnViewIsNoOutputFileUnderAnyName) {
    fs::create_directory(dir / "sub");
    // The link dangles until the loop below first writes Shown.TXT. Relative names work here
    // because the fixture makes dir the current directory.
    fs::create_symlink(dir / "Shown.TXT", dir / "link.TXT");
    struct Case {
        const char* what;
        std::string name;
        bool confirmed;  // "Save to file" takes a confirmed name without the dialog
    } cases[] = {
        {"the name in another case", base + "SHOWN.txt", false},
        {"a relative name", "./Shown.TXT", false},
        {"a way round through a directory", "sub/../Shown.TXT", false},
        {"a symbolic link to it", "link.TXT", false},
        {"a name confirmed before", "Shown.TXT", true},
    };
    for (const Case& c : cases) {
        rec->screens.clear();
        put(dir / "Shown.TXT", "text");
        viewedFileName() = "Shown.TXT";
        std::string name = c.name;
        bool confirmed = c.confirmed;
        key('s');
        // A confirmed name skips the dialog, so an Enter queued for it would stay unread and fail
        // the key count below.
        if (!c.confirmed) key(Enter);
        key(Enter);  // the message
        EXPECT_FALSE(chooseOutput(0, ".TXT", name, confirmed)) << c.what;
        EXPECT_FALSE(channelOpen()) << c.what;
        EXPECT_TRUE(shown("File in use")) << c.what;
        // The file on view has to be ruled out before the "File present" question, since a Replace
        // answered there would empty the file being shown.
        EXPECT_FALSE(shown("File present")) << c.what;
        EXPECT_EQ(slurp(dir / "Shown.TXT"), "text") << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
    // A printer whose target is that file is refused as well.
    outputChannel().printerType = DotMatrix;
    // viewedFileName() is still Shown.TXT from the loop, so opening port 0 would write into the
    // file on view. The refusal therefore has to look at the port's target, not at the name passed
    // in, which is test.TXT.
    platform::setPrinterTarget(0, base + "Shown.TXT");
    key('r');
    key(Enter);
    std::string name = "test.TXT";
    bool confirmed = false;
    EXPECT_FALSE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_FALSE(channelOpen());
    EXPECT_EQ(slurp(dir / "Shown.TXT"), "text");
    // Another file of the same text is no obstacle.
    put(dir / "Copy.TXT", "text");
    // Shown.TXT is still on view while Copy.TXT holds the same text, so a comparison by content
    // would wrongly refuse it.
    name = "Copy.TXT";
    key('s');
    key(Enter);
    key('r');  // "File present": Replace
    EXPECT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    closeOutput();
}

TEST_F(FileOutputTest, ALinkIsShownWithWhereItPointsAndAskedAboutAsAPresentFile) {
    // Links planted at the offered name: one to another user's file, one to
    // a file that is not there yet, both outside the folder.
    fs::create_directory(dir / "elsewhere");
    put(dir / "elsewhere" / "victim.txt", "mine\n");
    struct Case {
        const char* what;
        std::string pointsTo;
        std::uint8_t answer;
        bool opened;
        bool targetExists;
        std::string targetAfter;
    } cases[] = {
        {"Cancel leaves another's file alone", "elsewhere/victim.txt", 'c', false, true, "mine\n"},
        {"Cancel creates nothing where a dangling link points", "elsewhere/new.txt", 'c', false, false, ""},
        {"Append, agreed to, writes where it points", "elsewhere/victim.txt", 'a', true, true, "mine\nline\r\n"},
        {"Replace, agreed to, creates where it points", "elsewhere/new.txt", 'r', true, true, "line\r\n"},
    };
    for (const Case& c : cases) {
        rec->screens.clear();
        put(dir / "elsewhere" / "victim.txt", "mine\n");
        fs::remove(dir / "elsewhere" / "new.txt");
        // fs::remove takes away the link itself and not what it points to. The three lines around
        // it restore the starting state, because the cases that agree to write change or create
        // the targets.
        fs::remove(dir / "test.TXT");
        fs::create_symlink(c.pointsTo, dir / "test.TXT");
        std::string name = "test.TXT";
        bool confirmed = false;
        key('s');
        key(Enter);
        key(c.answer);
        EXPECT_EQ(chooseOutput(0, ".TXT", name, confirmed), c.opened) << c.what;
        if (c.opened) sendLine(0, 0, "line");
        closeOutput();
        EXPECT_TRUE(shown("File present")) << c.what;
        EXPECT_TRUE(shown("test.TXT -> " + c.pointsTo)) << c.what;
        fs::path target = dir / c.pointsTo;
        // Existence is checked separately because slurp() gives an empty string for a missing file
        // as well as for an empty one.
        EXPECT_EQ(fs::exists(target), c.targetExists) << c.what;
        if (c.targetExists) {
            EXPECT_EQ(slurp(target), c.targetAfter) << c.what;
        }
        // Output agreed to goes through the link; it must not put a plain file in the link's
        // place.
        EXPECT_TRUE(fs::is_symlink(dir / "test.TXT")) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

// A confirmed name is reused without the dialog, so nobody would see where a link now points. The
// open has to fail instead of asking, unlike the unconfirmed names in the test before, where the
// user can agree to the target.
TEST_F(FileOutputTest, ALinkPlantedAfterTheNameWasConfirmedIsNotFollowed) {
    put(dir / "victim.txt", "mine\n");
    std::string name = "test.TXT";
    bool confirmed = false;
    key('s');
    key(Enter);
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    sendLine(0, 0, "one");
    closeOutput();
    fs::remove(dir / "test.TXT");
    fs::create_symlink("victim.txt", dir / "test.TXT");
    key('s');      // the confirmed name: no dialog
    key(Enter);    // "Access denied"
    EXPECT_FALSE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_TRUE(shown("Access denied"));
    EXPECT_EQ(slurp(dir / "victim.txt"), "mine\n");
    EXPECT_EQ(unreadKeys(), 0u);
}

// A first argument of -1 gives the menu without the printer entries, 0 the full one. The key 'r'
// is simply passed over, and both 'q' and Esc leave with false.
TEST_F(FileOutputTest, FileChoicesOnlyMenu) {
    std::string name = base + "a.TXT";
    bool confirmed = false;
    key('r');  // no "p@Rint" here: the key does nothing
    key('q');
    EXPECT_FALSE(chooseOutput(-1, ".TXT", name, confirmed));
    EXPECT_TRUE(shown("save As to file"));
    // This must be checked before the second call, because the recorded screens are not cleared
    // and the full menu would add the printer entries to them.
    EXPECT_FALSE(shown("pRint"));
    key(Esc);
    EXPECT_FALSE(chooseOutput(0, ".TXT", name, confirmed));
    EXPECT_TRUE(shown("printer paGe"));
}

// The second argument is the number of choices. With two there is no Append and Enter means
// Replace, which empties the file at once; the menu's own question pre-selects Append. A true
// result means the file is ready for output, not that a question was asked.
TEST_F(FileOutputTest, TwoButtonConfirmAndOpenErrors) {
    put(dir / "x.TXT", "old");
    key(Enter);  // pre-selected: Replace, the last of two
    EXPECT_TRUE(confirmReplace(base + "x.TXT", 2));
    EXPECT_EQ(slurp(dir / "x.TXT"), "");
    EXPECT_FALSE(shown("Append"));

    key(' ');
    EXPECT_FALSE(confirmReplace(base + "nodir/x.TXT", 3));
    // A missing directory reads as a missing file or path, whichever the system says.
    EXPECT_TRUE(shown(ioErrorMessage(2)) || shown(ioErrorMessage(3)));
    EXPECT_TRUE(shown(base + "nodir/x.TXT"));
    EXPECT_EQ(bells(), 1);

    // No key is queued, so a question about a file that does not exist yet would fail the test.
    EXPECT_TRUE(confirmReplace(base + "new.TXT", 3));  // a new file is created at once
    EXPECT_TRUE(fs::exists(dir / "new.TXT"));
}

TEST_F(FileOutputTest, DiskFull) {
    std::string name = base + "full.TXT";
    bool confirmed = true;  // confirmed: no dialog
    put(dir / "full.TXT", "");
    struct Case {
        std::int64_t free;
        bool opens;
    } cases[] = {{512, false}, {513, true}};
    // The limit lies between the two cases: 512 free bytes refuse the output with a box and one
    // bell, 513 open it. Nothing is written in the second case, so the file is still empty for the
    // exact comparison at the end.
    for (const Case& c : cases) {
        rec->screens.clear();
        platform::faultPlan().freeSpaceOverride = c.free;
        int bellsBefore = bells();
        key('s');
        if (!c.opens) key(' ');
        EXPECT_EQ(chooseOutput(0, ".TXT", name, confirmed), c.opens) << c.free;
        EXPECT_EQ(shown("Disk full"), !c.opens) << c.free;
        EXPECT_EQ(bells() - bellsBefore, c.opens ? 0 : 1) << c.free;
        closeOutput();
    }

    // While writing: fewer than 612 bytes left closes the channel.
    rec->screens.clear();
    platform::faultPlan().freeSpaceOverride = 700;
    key('s');
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    sendLine(0, 0, std::string(85, 'a'));  // 700 - 87 = 613 left
    EXPECT_TRUE(channelOpen());
    key(' ');
    // The line takes three bytes with its CR and LF, 613 - 3 = 610, which falls below 612. The
    // check follows the write: "b" still reaches the file, and only later lines are dropped.
    sendLine(0, 0, "b");  // 610 left
    EXPECT_FALSE(channelOpen());
    EXPECT_TRUE(shown("Disk full"));
    sendLine(0, 0, "lost");
    EXPECT_EQ(slurp(dir / "full.TXT"), std::string(85, 'a') + "\r\nb\r\n");
}

TEST_F(FileOutputTest, AShortWriteIsReportedAndEndsTheOutput) {
    std::string name = base + "short.TXT";
    bool confirmed = false;
    key('s');
    key(Enter);
    ASSERT_TRUE(chooseOutput(0, ".TXT", name, confirmed));
    // The fault is set after the file has been opened, so it strikes the line itself: of its 12
    // bytes, CR and LF included, the first five reach the disk and stay there.
    platform::faultPlan().shortWriteAfterBytes = 5;
    key(' ');
    sendLine(0, 0, "0123456789");
    EXPECT_FALSE(channelOpen());
    EXPECT_TRUE(shown("Disk write error"));
    EXPECT_TRUE(shown(name));
    EXPECT_EQ(slurp(dir / "short.TXT"), "01234");
    sendLine(0, 0, "more");  // nothing is written any more, and nothing asked
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::devices
