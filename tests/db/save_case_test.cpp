// Saving one station's case: the questions asked, appending and rewriting,
// deleting and restoring, and every way a save must fail without writing.
#include "db/save_case.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/bytes.h"
#include "db/record_io.h"
#include "station_fixture.h"

namespace qx::db {
namespace {

using test::Bytes;
using test::FormAnswers;
using test::HeaderLength;
using test::RecordLength;

class SaveCaseTest : public test::StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        // The base fixture has to be set up before the database can be made. Each test then starts
        // with three cases, so 4 is the first number outside the file.
        makeDatabase(3);
    }
    // The station editing case n with the form's answers.
    DatabaseHandle& editing(std::uint32_t n) {
        DatabaseHandle& h = openStation(true);
        startOnCase(h, n);
        return h;
    }
    // Counts the recorded screens, questions and message boxes alike, so 0 means that the user saw
    // neither.
    std::size_t asked() const { return rec->screens.size(); }

    // Handed to each request of a test, so an answer set once stays in force for the saves that
    // follow.
    FormAnswers answers;
    int summariesCleared = 0;
};

TEST_F(SaveCaseTest, UnmodifiedSaveOrReplaceWritesNothingAndAsksNothing) {
    DatabaseHandle& h = editing(2);
    const Bytes before = fileBytes();
    for (int action : {SaveDefault, SaveEntry, ReplaceEntry}) {
        // With caseModified false there is nothing to write: the save reports success, so the form
        // can go on, and it does so for the two save actions as well as for Replace.
        SaveRequest r = request(EntryMode::Edit, false, h, answers);
        EXPECT_TRUE(saveCase(h, r, action, 2)) << action;
        EXPECT_EQ(asked(), 0u) << action;
        EXPECT_EQ(fileBytes(), before) << action;
    }
}

TEST_F(SaveCaseTest, EveryQuestionNamesItsActionAndNoKeepsEverything) {
    struct Case {
        int action;
        bool modified;
        const char* line1;
        // The second text is null where an unmodified case is deleted or restored, because the
        // question is then a single line. For a modified case it names the action, so that the
        // user sees what "yes" will do.
        const char* line2;
    } cases[] = {
        {SaveDefault, true, "Case modified", "Save"},  {SaveEntry, true, "Case modified", "Save"},
        {ReplaceEntry, true, "Case modified", "Replace"}, {DeleteEntry, false, "Delete", nullptr},
        {RestoreEntry, false, "Restore", nullptr},     {DeleteEntry, true, "Case modified", "Delete"},
    };
    DatabaseHandle& h = editing(2);
    // An answer that differs from the record, so a save that went through in spite of the "no"
    // would show in the file.
    answers.text["NAME"] = "ALICE";
    const Bytes file = fileBytes();
    const Bytes working = workingRecord(h);
    for (const Case& c : cases) {
        // Screens pile up over the loop; without this a text shown for an earlier case would
        // satisfy the check for this one.
        rec->screens.clear();
        // Keys are queued before the call because saveCase asks and waits inside itself.
        key('n');
        SaveRequest r = request(EntryMode::Edit, c.modified, h, answers);
        EXPECT_FALSE(saveCase(h, r, c.action, 2)) << c.line1;
        EXPECT_TRUE(shown(c.line1)) << c.action;
        if (c.line2) {
            EXPECT_TRUE(shown(c.line2)) << c.action;
        }
        EXPECT_EQ(fileBytes(), file) << c.action;
        // The refused save must not leave the new answers in the working record either, or they
        // would pass for the saved state.
        EXPECT_EQ(workingRecord(h), working) << c.action;
        EXPECT_EQ(getCaseStatus(h, 2), 0) << c.action;
        // The flag stays as it was, so a modified case still counts as unsaved after a "no".
        EXPECT_EQ(r.caseModified, c.modified) << c.action;
    }
}

TEST_F(SaveCaseTest, EditRewritesOnlyItsCaseAndKeepsItInMemory) {
    DatabaseHandle& h = editing(2);
    answers.text["NAME"] = "ALICE";
    SaveRequest r = request(EntryMode::Edit, true, h, answers);
    // Counts the calls, since one successful save must clear the summary exactly once.
    r.clearSummary = [this] { ++summariesCleared; };
    const Bytes before = fileBytes();
    key('y');
    ASSERT_TRUE(saveCase(h, r, SaveEntry, 2));
    // Success clears the flag in the caller's request, so leaving the form afterwards does not ask
    // again.
    EXPECT_FALSE(r.caseModified);
    EXPECT_EQ(summariesCleared, 1);

    Bytes after = fileBytes();
    ASSERT_EQ(after.size(), before.size());
    Bytes disk = recordOnDisk(2);
    // NAME is padded to its width of 6. AGE was not among the answers and keeps the " 22" of the
    // old record.
    EXPECT_EQ(text(disk, fieldNamed(h, "NAME")), "ALICE ");
    EXPECT_EQ(text(disk, fieldNamed(h, "AGE")), " 22");
    EXPECT_EQ(disk.front(), ' ');
    EXPECT_EQ(disk.back(), EndMarkByte);
    // Nothing outside the record moved: not the header, not its neighbours.
    const auto at = static_cast<std::size_t>(HeaderLength + RecordLength);
    // Numbers start at 1, so case 2 begins one record after the header; the bytes from there to at
    // + RecordLength are the ones allowed to differ.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < at || i >= at + RecordLength) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }

    // Going to another case and back fills the working record anew, so the comparison does not
    // just see what the save left in the buffer.
    readCase(h, 1);
    readCase(h, 2);
    EXPECT_EQ(workingRecord(h), disk);
}

TEST_F(SaveCaseTest, DeleteAndRestoreWriteTheFlagAndSetTheStatus) {
    DatabaseHandle& h = editing(2);
    // Deleting and restoring apply to an unmodified case too; the same request serves for both, as
    // neither depends on the answers.
    SaveRequest r = request(EntryMode::Edit, false, h, answers);
    key('y');
    ASSERT_TRUE(saveCase(h, r, DeleteEntry, 2));
    EXPECT_EQ(recordOnDisk(2).front(), '*');
    EXPECT_EQ(getCaseStatus(h, 2), StatusDeleted);
    // The count of active cases follows the flag, from 3 to 2 and back to 3 after the restore.
    EXPECT_EQ(h.activeCases.activeCount, 2u);

    key('y');
    ASSERT_TRUE(saveCase(h, r, RestoreEntry, 2));
    EXPECT_EQ(recordOnDisk(2).front(), ' ');
    EXPECT_EQ(getCaseStatus(h, 2), 0);
    EXPECT_EQ(h.activeCases.activeCount, 3u);
}

TEST_F(SaveCaseTest, EditingRefusesACaseNumberOutsideTheDatabase) {
    DatabaseHandle& h = editing(2);
    const Bytes before = fileBytes();
    // 0 and -1 lie below the first case and 4 just behind the last. The number is signed, so -1
    // arrives as it is and not as a huge positive one.
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{4}}) {
        rec->screens.clear();
        // Dismisses the message box.
        key(' ');
        SaveRequest r = request(EntryMode::Edit, true, h, answers);
        EXPECT_FALSE(saveCase(h, r, SaveEntry, n)) << n;
        EXPECT_TRUE(shown(NotValidCaseMessage)) << n;
        // The number is checked before the question, so the user is not asked to confirm a save
        // that cannot happen.
        EXPECT_FALSE(shown("Case modified")) << n;
    }
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SaveCaseTest, OutsideAppendAndEditNothingHappens) {
    DatabaseHandle& h = editing(2);
    const Bytes before = fileBytes();
    // The case is modified and its number valid, so the entry mode alone makes this save return
    // false, without a question or a message.
    SaveRequest r = request(EntryMode::None, true, h, answers);
    EXPECT_FALSE(saveCase(h, r, SaveEntry, 2));
    EXPECT_EQ(asked(), 0u);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SaveCaseTest, AppendWritesTheNextNumberedCaseOverAnyTail) {
    struct Case {
        const char* what;
        Bytes tail;
    } cases[] = {
        {"whole records", {}},
        {"an end-of-file byte", {0x1A}},
        {"a partial record after an intact one", {' ', '9', 'X'}},
    };
    for (const Case& c : cases) {
        makeDatabase(3, c.tail);
        DatabaseHandle h;
        ASSERT_TRUE(openDatabase(h, fileName, OpenMode::Main));
        // This flag belongs to the workspace and not to the handle, so it would still be set from
        // the round before.
        workspace().caseAppended = false;
        // The 99 typed into CASE must lose against the number the save gives the new case.
        answers.text = {{"NAME", "NEW"}, {"CASE", "99"}};
        SaveRequest r = request(EntryMode::Append, false, h, answers);
        // Tells the save which field receives the case number.
        r.caseField = fieldNamed(h, "CASE");
        // An append passes 0 as the case number, because the new number follows from the records
        // already in the file.
        EXPECT_TRUE(saveCase(h, r, SaveDefault, 0)) << c.what;
        EXPECT_EQ(asked(), 0u) << c.what;  // the form's plain save appends without a question

        Bytes bytes = fileBytes();
        // Exactly four records and nothing after them: the new record covers the tail, and an old
        // end-of-file byte is not put back.
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(HeaderLength + 4 * RecordLength)) << c.what;
        Bytes fourth = recordOnDisk(4);
        // The number is written at the left of the field and the rest is blanked, so nothing of
        // the typed 99 remains.
        EXPECT_EQ(text(fourth, fieldNamed(h, "CASE")), "4    ") << c.what;
        EXPECT_EQ(text(fourth, fieldNamed(h, "NAME")), "NEW   ") << c.what;
        // A new case starts from a blank record, so a field without an answer stays blank and
        // takes nothing from the case before.
        EXPECT_EQ(text(fourth, fieldNamed(h, "AGE")), "   ") << c.what;
        EXPECT_EQ(fourth.front(), ' ') << c.what;
        EXPECT_EQ(fourth.back(), EndMarkByte) << c.what;
        // Header bytes 0-7: the version, today (the test clock's 1 January 2000), the count.
        EXPECT_EQ(bytes[0], 0x03) << c.what;
        // 2000 - 1900 = 100; the two bytes after it are the month and the day.
        EXPECT_EQ(bytes[1], 100) << c.what;
        EXPECT_EQ(bytes[2], 1) << c.what;
        EXPECT_EQ(bytes[3], 1) << c.what;
        EXPECT_EQ(le32(bytes, 4), 4u) << c.what;
        EXPECT_EQ(h.caseCount, 4u) << c.what;
        EXPECT_TRUE(workspace().caseAppended) << c.what;
        EXPECT_EQ(workingRecord(h), fourth) << c.what;  // "show last entry" reads it from here
        // Each round makes the database file again, so this handle is closed first.
        closeDatabase(h);
    }
}

TEST_F(SaveCaseTest, AppendAsksWhenTheFormSavesWithAnAction) {
    DatabaseHandle& h = openStation(false);
    const Bytes before = fileBytes();
    key('n');
    // Unlike the plain save with SaveDefault, SaveEntry on a modified case asks first, and "no"
    // keeps the new case out of the file.
    SaveRequest r = request(EntryMode::Append, true, h, answers);
    EXPECT_FALSE(saveCase(h, r, SaveEntry, 0));
    EXPECT_TRUE(shown("Case modified"));
    EXPECT_EQ(fileBytes(), before);
    // A case not yet in the file cannot be deleted or restored.
    EXPECT_FALSE(saveCase(h, r, DeleteEntry, 0));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SaveCaseTest, ACaseNumberTooLongForTheCaseFieldLeavesItBlank) {
    DatabaseHandle& h = openStation(false);
    // A copy of the field, narrowed for the case number alone. The answers still fill the full
    // five bytes of CASE, so the test can see which bytes the number touched.
    FieldDef narrow = fieldNamed(h, "CASE");
    narrow.width = 1;  // the first byte of CASE only: case 4 fits, case 10 would not
    answers.text["CASE"] = "77777";
    SaveRequest r = request(EntryMode::Append, false, h, answers);
    r.caseField = narrow;
    ASSERT_TRUE(saveCase(h, r, SaveDefault, 0));
    // Case 4 fits in one byte and replaces the first of the five sevens.
    EXPECT_EQ(text(recordOnDisk(4), fieldNamed(h, "CASE")), "47777");
    for (int n = 5; n <= 10; ++n) ASSERT_TRUE(saveCase(h, r, SaveDefault, 0));
    // "10" needs two bytes and has one. The byte is blanked, not filled with a cut number such as
    // "1", which would name another case, and the save still succeeds.
    EXPECT_EQ(text(recordOnDisk(10), fieldNamed(h, "CASE")), " 7777");
}

// A file another program changed after the open: the save is refused with
// "Database damaged" and the file, the working record and the status stay.
TEST_F(SaveCaseTest, EveryDamageFailsTheSaveAndWritesNothing) {
    pressKeysWhenAsked();  // failure boxes throw typed-ahead keys away
    // The offset of record n, counted from 1.
    const auto recordStart = [](int n) { return static_cast<std::size_t>(HeaderLength + (n - 1) * RecordLength); };
    struct Case {
        const char* what;
        EntryMode mode;
        // Changes the file image after the station has opened the database, so the handle still
        // holds the lengths and records from before.
        std::function<void(Bytes&)> damage;
        bool mark = true;
    } cases[] = {
        {"header length changed (edit)", EntryMode::Edit, [](Bytes& b) { putLe16(b, 8, HeaderLength + 32); }},
        {"header length changed (append)", EntryMode::Append, [](Bytes& b) { putLe16(b, 8, HeaderLength - 32); }},
        {"record length changed (edit)", EntryMode::Edit, [](Bytes& b) { putLe16(b, 10, RecordLength + 1); }},
        {"record length changed (append)", EntryMode::Append, [](Bytes& b) { putLe16(b, 10, RecordLength - 1); }},
        {"version byte not a database's (edit)", EntryMode::Edit, [](Bytes& b) { b[0] = 0x30; }},
        {"version byte not a database's (append)", EntryMode::Append, [](Bytes& b) { b[0] = 0xF5; }},
        {"record without its end byte", EntryMode::Edit,
         [&](Bytes& b) { b[recordStart(2) + RecordLength - 1] = ' '; }},
        {"deletion flag neither space, * nor 00h", EntryMode::Edit, [&](Bytes& b) { b[recordStart(2)] = 'X'; }},
        {"partial record after one without its end byte", EntryMode::Append,
         [&](Bytes& b) {
             // Takes the end byte from the last whole record, so nothing shows any more that the
             // records before the partial one are in step. With that byte in place the same kind
             // of tail is overwritten, as in the append test above.
             b[recordStart(3) + RecordLength - 1] = ' ';
             b.insert(b.end(), {' ', 'a', 'b'});
         }},
        {"partial record without an integrity field", EntryMode::Append,
         [](Bytes& b) { b.insert(b.end(), {' ', 'a', 'b'}); }, false},
    };
    for (const Case& c : cases) {
        makeDatabase(3, {}, c.mark);
        // An edit needs the cases loaded and one of them current; an append does not.
        DatabaseHandle& h = openStation(c.mode == EntryMode::Edit);
        if (c.mode == EntryMode::Edit) startOnCase(h, 2);
        Bytes bytes = fileBytes();
        c.damage(bytes);
        ASSERT_TRUE(test::writeBytes(fileName, bytes));
        const Bytes working = workingRecord(h);
        const std::uint32_t count = h.caseCount;

        rec->screens.clear();
        // The "y" answers the question and the space dismisses the failure box, so the refusal
        // comes after the user has agreed.
        key('y');
        key(' ');
        answers.text["NAME"] = "ALICE";
        SaveRequest r = request(c.mode, true, h, answers);
        EXPECT_FALSE(saveCase(h, r, SaveEntry, c.mode == EntryMode::Edit ? 2 : 0)) << c.what;
        // The reason for the refusal stays readable after the message box has been closed.
        EXPECT_EQ(platform::lastIoResult(), DatabaseDamaged) << c.what;
        EXPECT_TRUE(shown("Database damaged")) << c.what;
        EXPECT_EQ(fileBytes(), bytes) << c.what;
        EXPECT_EQ(workingRecord(h), working) << c.what;
        EXPECT_EQ(h.caseCount, count) << c.what;
        // The case stays marked as modified, because the answers have not reached the file.
        EXPECT_TRUE(r.caseModified) << c.what;
        if (c.mode == EntryMode::Edit) {
            // The copy in memory must still hold the old name, or the station would show a case
            // that differs from the file.
            readCase(h, 2);
            EXPECT_EQ(text(workingRecord(h), fieldNamed(h, "NAME")), "NAME2 ") << c.what;
        }
    }
}

// Lengths in the header that do not match its descriptors would put every
// write in the wrong place (a delete over another record or over the field
// descriptors): such a file is refused on open and nothing in it changes.
TEST_F(SaveCaseTest, AHeaderWhoseLengthsDoNotMatchItsFieldsIsRefusedAndNeverWritten) {
    struct Case {
        const char* what;
        // Stored at bytes 8 and 10 of the header. A step of 32 is the size of one descriptor, so
        // the wrong header lengths are off by exactly one field.
        int headerLength;
        int recordLength;
    } cases[] = {
        {"record length one byte too big", HeaderLength, RecordLength + 1},
        {"header length 32 too small", HeaderLength - 32, RecordLength},
        {"header length 32 too big", HeaderLength + 32, RecordLength},
    };
    for (const Case& c : cases) {
        makeDatabase(3);
        Bytes damaged = fileBytes();
        putLe16(damaged, 8, static_cast<std::uint16_t>(c.headerLength));
        putLe16(damaged, 10, static_cast<std::uint16_t>(c.recordLength));
        ASSERT_TRUE(test::writeBytes(fileName, damaged));

        rec->screens.clear();
        key(' ');
        // Opened by hand, because this open is expected to fail and its result is what the test
        // looks at.
        DatabaseHandle& h = stations.emplace_back();
        const bool opened = openDatabase(h, fileName, OpenMode::Main);
        EXPECT_FALSE(opened) << c.what;
        EXPECT_TRUE(shown(NotValidMessage)) << c.what;
        // Not reached while the open is refused. If it ever succeeded, the delete would write with
        // the wrong lengths, and the comparison below would show which bytes it hit.
        if (opened && loadCases(h)) {
            // What a user would do next: delete case 1.
            startOnCase(h, 1);
            key('y');
            SaveRequest r = request(EntryMode::Edit, false, h, answers);
            saveCase(h, r, DeleteEntry, 1);
        }
        EXPECT_EQ(fileBytes(), damaged) << c.what;
    }
}

TEST_F(SaveCaseTest, FullDiskFailsBeforeAnythingIsWritten) {
    pressKeysWhenAsked();  // failure boxes throw typed-ahead keys away
    struct Case {
        EntryMode mode;
        // The limit is one whole record: RecordLength - 1 is refused and RecordLength is enough.
        // The same holds for an edit, although rewriting does not make the file longer.
        std::int64_t freeBytes;
        bool saved;
    } cases[] = {
        {EntryMode::Append, RecordLength - 1, false},
        {EntryMode::Edit, RecordLength - 1, false},
        {EntryMode::Append, 0, false},
        {EntryMode::Append, RecordLength, true},
        {EntryMode::Edit, RecordLength, true},
    };
    for (const Case& c : cases) {
        makeDatabase(3);
        DatabaseHandle& h = openStation(c.mode == EntryMode::Edit);
        if (c.mode == EntryMode::Edit) startOnCase(h, 2);
        const Bytes before = fileBytes();
        // Set after the database has been made and opened, so the lack of space applies to the
        // save alone.
        platform::faultPlan().freeSpaceOverride = c.freeBytes;
        platform::faultPlan().persistent = true;
        rec->screens.clear();
        key('y');
        // The second key is for the message box, which appears on failure only.
        if (!c.saved) key(' ');
        answers.text["NAME"] = "ALICE";
        SaveRequest r = request(c.mode, true, h, answers);
        EXPECT_EQ(saveCase(h, r, SaveEntry, c.mode == EntryMode::Edit ? 2 : 0), c.saved) << c.freeBytes;
        EXPECT_EQ(shown("Disk full"), !c.saved) << c.freeBytes;
        // The file must differ after a successful save and be untouched after a refused one; one
        // comparison covers both.
        EXPECT_EQ(fileBytes() == before, !c.saved) << c.freeBytes;
        // Cleared inside the loop, as the next round has to write a new database.
        platform::resetFaults();
    }
}

TEST_F(SaveCaseTest, AShortWriteIsReportedNeverSuccess) {
    pressKeysWhenAsked();  // failure boxes throw typed-ahead keys away
    for (EntryMode mode : {EntryMode::Append, EntryMode::Edit}) {
        makeDatabase(3);
        DatabaseHandle& h = openStation(mode == EntryMode::Edit);
        if (mode == EntryMode::Edit) startOnCase(h, 2);
        const Bytes working = workingRecord(h);
        // Five bytes are less than a record, so the write starts and then breaks off, unlike on a
        // full disk, where it is refused beforehand.
        platform::faultPlan().shortWriteAfterBytes = 5;
        rec->screens.clear();
        key('y');
        key(' ');
        answers.text["NAME"] = "ALICE";
        SaveRequest r = request(mode, true, h, answers);
        EXPECT_FALSE(saveCase(h, r, SaveEntry, mode == EntryMode::Edit ? 2 : 0));
        EXPECT_TRUE(shown("Disk write error"));
        EXPECT_TRUE(r.caseModified);
        // Memory changes after the write has succeeded and not before, so the working record, the
        // count and the caseAppended flag are all as they were.
        EXPECT_EQ(workingRecord(h), working);
        EXPECT_EQ(h.caseCount, 3u);
        EXPECT_FALSE(workspace().caseAppended);
        if (mode == EntryMode::Edit) {
            // Reading the case again must give the old name, which shows that the copy in memory
            // was not updated ahead of the failed write.
            readCase(h, 2);
            EXPECT_EQ(text(workingRecord(h), fieldNamed(h, "NAME")), "NAME2 ");
        }
        platform::resetFaults();
    }
}

TEST_F(SaveCaseTest, AFailedDeleteLeavesTheCaseLive) {
    pressKeysWhenAsked();  // failure boxes throw typed-ahead keys away
    DatabaseHandle& h = editing(2);
    // The file disappears after the open, and the save still reports "File not found": it opens
    // the file by name each time and does not rely on one kept open.
    std::filesystem::remove(fileName);
    key('y');
    key(' ');
    SaveRequest r = request(EntryMode::Edit, false, h, answers);
    EXPECT_FALSE(saveCase(h, r, DeleteEntry, 2));
    EXPECT_TRUE(shown("File not found"));
    // The message also names the file; the test looks for its first 40 characters, as the name may
    // be longer than that.
    EXPECT_TRUE(shown(fileName.substr(0, 40)));
    // Status and active count must not run ahead of the disk, where the delete never arrived.
    EXPECT_EQ(getCaseStatus(h, 2), 0);
    EXPECT_EQ(h.activeCases.activeCount, 3u);
    EXPECT_EQ(h.recordBuffer.front(), ' ');  // a later Save must not carry the "*" along
}

}  // namespace
}  // namespace qx::db
