// Opening databases, matching their fields with the survey, and the file
// access other stations share: share retries and record-region locks.
#include "db/open_database.h"

#include <gtest/gtest.h>

#include <sstream>

#include "db/header_writer.h"
#include "db/record_io.h"
#include "db/shared_file.h"
#include "db/workspace.h"
#include "db_test_util.h"
#include "devices/device_fixture.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/memory_info.h"
#include "survey/open_survey.h"
#include "support/quick_waits.h"

namespace qx::db {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::field;

// Screen columns and rows count from 1, so column n of the screen is index n - 1 of the string.
std::string rowText(int r) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(ui::screen().charAt(c, r));
    return s;
}

// The workspace, the survey and the platform switches are global, so they are reset around each
// test. The helpers build database files and surveys for the tests to open.
class OpenDatabaseTest : public devices::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetWorkspaceState();
        survey::resetSurveyState();
        qx::test::useQuickWaits();
    }
    void TearDown() override {
        // The workspace and the survey are reset before the base class takes down its part, the
        // reverse of SetUp.
        resetWorkspaceState();
        survey::resetSurveyState();
        // Single tests change these two switches. Putting them back here also covers a test that
        // an ASSERT ended early.
        platform::setForceShared(false);
        platform::setMemoryBudget(0);
        DeviceTest::TearDown();
    }

    // SEX C 1, AGE N 3, VISIT D 8 and the integrity field, with `cases` records.
    std::string makeDatabase(const std::string& name, int cases, bool mark = true) {
        std::vector<FieldDef> fields{field("SEX", 'C', 1), field("AGE", 'N', 3), field("VISIT", 'D', 8)};
        // Either withEndMarkField or layOutFields prepares the fields before buildHeader; the
        // second is for a file without the integrity field.
        fields = mark ? withEndMarkField(fields) : fields;
        if (!mark) layOutFields(fields);
        Bytes header;
        EXPECT_EQ(buildHeader(fields, {2026, 1, 15}, header), LayoutProblem::None);
        // Reads the new header back, so that the record layout comes from the same bytes that go
        // into the file.
        HeaderInfo info;
        EXPECT_EQ(readHeader(header, info), HeaderVerdict::Valid);
        RecordLayout layout = layoutOf(info);
        // The records go straight after the header, which is not changed again. Its record count
        // therefore does not follow the cases added here.
        Bytes bytes = header;
        for (int i = 0; i < cases; ++i) {
            Bytes r = blankRecord(layout);
            // Offset 0 is the flag and offset 1 is SEX. Records 1, 3, 5 get M and records 2, 4, 6
            // get F.
            r[1] = i % 2 ? 'F' : 'M';
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        EXPECT_TRUE(test::writeBytes(base + name, bytes));
        return base + name;
    }
    // An ASSERT that fails in here leaves only this helper; the calling test is marked as failed
    // but goes on.
    void openSurvey(const std::string& text) {
        put(dir / "s.sur", text);
        ASSERT_TRUE(survey::compileSurvey("s.sur"));
    }
};

TEST_F(OpenDatabaseTest, DescribesTheFileItOpened) {
    std::string name = makeDatabase("tour.dat", 3);
    DatabaseHandle h;
    ASSERT_TRUE(openDatabase(h, name, OpenMode::Main));
    EXPECT_TRUE(h.isOpen);
    EXPECT_FALSE(h.isShared);
    EXPECT_EQ(h.fileName, name);
    // The base name comes without folder and extension, and in capitals.
    EXPECT_EQ(h.baseName, "TOUR");
    EXPECT_EQ(h.headerLength, 161);
    EXPECT_EQ(h.recordLength, 14);
    EXPECT_EQ(h.fieldCount, 4);
    EXPECT_TRUE(h.hasEndMarkField);
    EXPECT_EQ(h.caseCount, 3u);
    EXPECT_EQ(h.statusCapacity, 13u);
    EXPECT_EQ(h.currentCase, 0u);
    ASSERT_EQ(h.fields.size(), 4u);
    // The flag is position 1, then SEX takes 2, AGE 3 to 5, VISIT 6 to 13 and the integrity field
    // 14.
    const int positions[] = {2, 3, 6, 14};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(h.fields[i].position, positions[i]) << i;
        EXPECT_EQ(h.fields[i].marked, 1);
        EXPECT_EQ(h.fields[i].question, 0);
    }
    EXPECT_EQ(h.fields[1].questionType, 21);
    EXPECT_EQ(h.fields[2].questionType, 41);
    // The buffer is 24 bytes for a record of 14, so it is longer than what one record fills; the
    // two copies below have the same size.
    EXPECT_EQ(h.recordBuffer, Bytes(24, ' '));
    // Every main database keeps the copies the save merges with: other
    // stations may write a local file too.
    EXPECT_EQ(h.loadedCopy.size(), 24u);
    EXPECT_EQ(h.diskCopy.size(), 24u);
    platform::setForceShared(true);
    // The handle is still open from the call above. openDatabase must take it again and describe
    // the file afresh, including whether it is shared.
    ASSERT_TRUE(openDatabase(h, name, OpenMode::Main));
    EXPECT_TRUE(h.isShared);
    EXPECT_EQ(h.loadedCopy.size(), 24u);
    EXPECT_EQ(h.diskCopy.size(), 24u);
    ASSERT_TRUE(openDatabase(h, name, OpenMode::Secondary));
    // A secondary database keeps no such copy, and the one left from the main open has to be gone.
    EXPECT_TRUE(h.loadedCopy.empty());
}

// Without the integrity field the header is 129 bytes and a record 13. Ten records end at 129 +
// 130 = 259, and a tail of 1 or 3 bytes is less than a record, so the count stays 10.
TEST_F(OpenDatabaseTest, CountsRecordsFromTheFileSize) {
    struct Case {
        const char* what;
        Bytes tail;
        std::uint32_t cases;
    };
    const Case cases[] = {
        {"header count zero, ten records", {}, 10},
        {"one 1Ah after the records", {0x1A}, 10},
        {"a partial record", {' ', 'M', ' '}, 10},
    };
    for (const Case& c : cases) {
        std::string name = makeDatabase("f.dat", 10, false);
        Bytes bytes = test::readBytes(name);
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        ASSERT_TRUE(test::writeBytes(name, bytes));
        DatabaseHandle h;
        ASSERT_TRUE(openDatabase(h, name, OpenMode::Main)) << c.what;
        EXPECT_EQ(h.caseCount, c.cases) << c.what;
        EXPECT_FALSE(h.hasEndMarkField) << c.what;
    }
}

// The damaged bytes are the version at 0, the header length at 8 and 9 and the record length at 10
// and 11. For example, 40h in byte 9 turns 161 into 16545, far past the 189 bytes of the file.
TEST_F(OpenDatabaseTest, RefusesWhatIsNoDatabase) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"version 30h", [](Bytes& b) { b[0] = 0x30; }},
        {"version F5h", [](Bytes& b) { b[0] = 0xF5; }},
        {"shorter than a header", [](Bytes& b) { b.resize(20); }},
        {"header length past the file", [](Bytes& b) { b[9] = 0x40; }},
        {"header length below 33", [](Bytes& b) { b[8] = 20, b[9] = 0; }},
        {"record length 0", [](Bytes& b) { b[10] = 0, b[11] = 0; }},
        {"fields wider than the record", [](Bytes& b) { b[10] = 5; }},
    };
    for (const Case& c : cases) {
        std::string name = makeDatabase("bad.dat", 2);
        Bytes bytes = test::readBytes(name);
        c.damage(bytes);
        ASSERT_TRUE(test::writeBytes(name, bytes));
        // The cases expect the same message, so the screens of the case before are dropped;
        // otherwise an old box could pass for a new one.
        rec->screens.clear();
        // The message box waits for a key, so the key must be queued before the call that shows
        // it.
        key(' ');
        DatabaseHandle h;
        EXPECT_FALSE(openDatabase(h, name, OpenMode::Main)) << c.what;
        EXPECT_FALSE(h.isOpen) << c.what;
        EXPECT_TRUE(shown("Not a valid database")) << c.what;
    }
    key(' ');
    DatabaseHandle h;
    EXPECT_FALSE(openDatabase(h, base + "missing.dat", OpenMode::Main));
    EXPECT_TRUE(shown("File not found"));
}

TEST_F(OpenDatabaseTest, OpensForeignFiles) {
    DatabaseHandle h;
    ASSERT_TRUE(openDatabase(h, test::fixturePath("gdal_people.dbf"), OpenMode::Secondary));
    EXPECT_FALSE(h.hasEndMarkField);
    EXPECT_GT(h.caseCount, 0u);
    // Version 83h (memo files) opens; its memo field takes room but never
    // matches a question.
    std::vector<FieldDef> fields{field("NOTES", 'M', 10), field("SEX", 'C', 1)};
    layOutFields(fields);
    Bytes header;
    ASSERT_EQ(buildHeader(fields, {2026, 1, 15}, header), LayoutProblem::None);
    // Changed after buildHeader has made the header, so only the version byte differs. The file
    // has no records; matching needs just the fields.
    header[0] = 0x83;
    ASSERT_TRUE(test::writeBytes(base + "memo.dbf", header));
    // NOTES is asked with the same name and width as the memo field, so only the field type can
    // keep the two apart.
    openSurvey("NOTES (C 10) Notes\nSEX Sex\nM = male\nF = female\n");
    ASSERT_TRUE(openMainDatabase(base + "memo.dbf"));
    const DatabaseHandle& db = workspace().main;
    EXPECT_EQ(db.fields[0].question, 0);
    EXPECT_EQ(db.fields[0].questionType, 0);
    // A matched field takes the type of its question: SEX had 31 from its letter C and now has 1
    // from the survey's list of answers.
    EXPECT_EQ(db.fields[1].questionType, 1);
    EXPECT_EQ(db.matchedFieldCount, 1);
    EXPECT_EQ(workspace().unmatchedQuestions, 1);
}

TEST_F(OpenDatabaseTest, NotEnoughMemoryRefusesTheOpen) {
    std::string name = makeDatabase("tour.dat", 1);
    // Set after the database has been built, so that the limit applies to the open and not to
    // making the file.
    platform::setMemoryBudget(400);
    key(' ');
    DatabaseHandle h;
    EXPECT_FALSE(openDatabase(h, name, OpenMode::Main));
    EXPECT_TRUE(shown("Not Enough Memory"));
}

TEST_F(OpenDatabaseTest, MatchesFieldsWithTheSurveyQuestions) {
    std::string name = makeDatabase("tour.dat", 2);
    // The survey asks VISIT before AGE while the file holds AGE first, so a match by order instead
    // of by name would fail here.
    openSurvey("SEX Sex\nM = male\nF = female\nPART (X) Now about you\nVISIT (D) When\nAGE (N 3) Age\nNEW (C 4) New\n");
    ASSERT_TRUE(openMainDatabase(name));
    const Workspace& ws = workspace();
    EXPECT_EQ(ws.databaseName, name);
    // The names of the mailmerge and report files are derived from the base name of the database.
    EXPECT_EQ(ws.mailmergeFile, "TOUR.MAI");
    EXPECT_EQ(ws.reportFile, "TOUR.REP");
    const DatabaseHandle& db = ws.main;
    EXPECT_EQ(db.matchedFieldCount, 3);
    EXPECT_EQ(ws.unmatchedQuestions, 1);  // NEW; the marker needs no field
    for (std::size_t i = 0; i < 3; ++i) {
        const FieldDef& f = db.fields[i];
        // Must hold before the next line: with 0 for no question, question - 1 would turn into a
        // huge index.
        ASSERT_GT(f.question, 0) << f.name;
        const survey::SurveyItem& q = survey::loadItem(static_cast<std::size_t>(f.question - 1));
        EXPECT_EQ(q.name, f.name);
        // The link runs both ways and both numbers count from 1: the field holds the item index
        // plus 1, the item holds the field index plus 1.
        EXPECT_EQ(q.fieldNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(f.questionType, q.type);
    }
    EXPECT_EQ(db.fields[0].questionType, 1);
    EXPECT_EQ(db.fields[3].question, 0);  // the integrity field
}

// A foreign file may hold a name twice and a survey may ask a name twice:
// each question takes the first field of its name that is not a memo
// field, and a field asked twice names the later question.
TEST_F(OpenDatabaseTest, MatchingTakesTheFirstFieldOfANameAndItsLastQuestion) {
    // X2 and NOTES2 are there to get past the writer. A zero byte at offset 1 or 5 of the name
    // then cuts them to X and NOTES, so the file holds both names twice.
    std::vector<FieldDef> fields{field("NOTES", 'M', 10), field("X", 'C', 1), field("X2", 'C', 1),
                                 field("NOTES2", 'C', 10), field("Y", 'C', 1)};
    layOutFields(fields);
    Bytes header;
    ASSERT_EQ(buildHeader(fields, {2026, 1, 15}, header), LayoutProblem::None);
    // The writer refuses a name twice; the descriptors are renamed after it.
    for (std::size_t k : {2u, 3u}) header[HeaderSize + k * DescriptorSize + (k == 2 ? 1 : 5)] = 0;
    ASSERT_TRUE(test::writeBytes(base + "twice.dbf", header));
    openSurvey("X (C 1) first\nY (C 1) y\nNOTES (C 10) notes\nX (C 1) again\nZ (C 1) none\n");
    ASSERT_TRUE(openMainDatabase(base + "twice.dbf"));
    const DatabaseHandle& db = workspace().main;
    // Field 2 (X) is asked by questions 1 and 4 and keeps 4. Field 3, the second X, stays
    // unmatched, and question 3 goes past the memo field to field 4.
    const int questionOf[] = {0, 4, 0, 3, 2};  // item index + 1 of the question matched; 0 for none
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(db.fields[k].question, questionOf[k]) << k;
    // Both X questions point to field 2, though that field points back only to the later one.
    const int fieldOf[] = {2, 5, 4, 2, 0};  // field number of each question
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(survey::loadItem(i).fieldNumber, fieldOf[i]) << i;
    // Counts questions, not fields: X, Y, NOTES and X again make 4, while only three fields are in
    // use.
    EXPECT_EQ(db.matchedFieldCount, 4);
    EXPECT_EQ(workspace().unmatchedQuestions, 1);  // Z
}

TEST_F(OpenDatabaseTest, NoMatchingFieldClosesTheDatabase) {
    std::string name = makeDatabase("tour.dat", 2);
    openSurvey("Q1 (C 5) Name\nQ2 (N 2) Age\n");
    key(' ');
    EXPECT_FALSE(openMainDatabase(name));
    // The database name is the box's title, on its top frame; the message
    // is its only line above "Press any key".
    ASSERT_FALSE(rec->screens.empty());
    // Splits the last recorded screen into rows, so that the lines of the box can be checked
    // against each other.
    std::vector<std::string> rows;
    std::istringstream screen(rec->screens.back());
    for (std::string row; std::getline(screen, row);) rows.push_back(row);
    std::size_t at = 0;
    while (at < rows.size() && rows[at].find("Field names do not match") == std::string::npos) ++at;
    // The checks below read one row above the message and two below it. This also fails when the
    // message was not found, as at is then rows.size().
    ASSERT_TRUE(at > 0 && at + 2 < rows.size());
    EXPECT_NE(rows[at - 1].find(" " + name + " "), std::string::npos) << rows[at - 1];
    const std::size_t col = rows[at].find("Field names do not match");
    // 24 is the length of the message, so the row below it must be blank over the same columns.
    EXPECT_EQ(rows[at + 1].substr(col, 24), std::string(24, ' ')) << rows[at + 1];
    EXPECT_NE(rows[at + 2].find("Press any key"), std::string::npos);
    // The failed match closes the database and puts its name back, but the survey stays open.
    EXPECT_FALSE(databaseIsOpen());
    EXPECT_EQ(workspace().databaseName, "Noname");
    EXPECT_TRUE(survey::hasOpenSurvey());
}

TEST_F(OpenDatabaseTest, ResetLevelsCloseWhatTheySay) {
    std::string name = makeDatabase("tour.dat", 2);
    openSurvey("SEX Sex\nM = male\nF = female\n");
    ASSERT_TRUE(openMainDatabase(name));
    // A lower level closes more: 3 leaves the database open, 2 closes it and keeps the survey, 0
    // closes both.
    resetWorkspace(3);
    EXPECT_TRUE(databaseIsOpen());
    resetWorkspace(2);
    EXPECT_FALSE(databaseIsOpen());
    EXPECT_EQ(workspace().databaseName, "Noname");
    EXPECT_TRUE(survey::hasOpenSurvey());
    // Opened again so that level 0 has a database as well as a survey to close.
    ASSERT_TRUE(openMainDatabase(name));
    resetWorkspace(0);
    EXPECT_FALSE(databaseIsOpen());
    EXPECT_FALSE(survey::hasOpenSurvey());
    EXPECT_EQ(survey::surveyState().name, "Noname");
}

TEST_F(OpenDatabaseTest, ShareViolationsAreRetriedThenAsked) {
    std::string name = makeDatabase("tour.dat", 1);
    platform::File f;
    // The next five opens fail and the one after them succeeds.
    platform::faultPlan().openFailures = 5;
    ASSERT_TRUE(openShared(f, name));
    // Index 71 is column 72 of the bottom row. The number of retries is still shown there after
    // the open has worked.
    EXPECT_EQ(rowText(25).substr(71, 7), "  5 NET");
    f.close();
    // 21 failures: the 20 retries run out and the user is asked; No gives up.
    platform::faultPlan().openFailures = 21;
    key('n');
    EXPECT_FALSE(openShared(f, name));
    EXPECT_EQ(platform::lastIoResult(), ShareViolation);
    EXPECT_TRUE(shown("File Share error"));
    EXPECT_TRUE(shown("Try again?"));
    // Yes tries 20 more times.
    platform::faultPlan().openFailures = 30;
    key('y');
    EXPECT_TRUE(openShared(f, name));
    f.close();
    // No key is queued here: a missing file must fail with its own result, 2, and without the
    // question.
    EXPECT_FALSE(openShared(f, base + "none.dat"));
    EXPECT_EQ(platform::lastIoResult(), 2);
}

TEST_F(OpenDatabaseTest, RecordRegionLocksKeepStationsApart) {
    std::string name = makeDatabase("tour.dat", 2);
    // Two File objects on the same file stand for two stations.
    platform::File a, b;
    ASSERT_TRUE(openShared(a, name));
    ASSERT_TRUE(openShared(b, name));
    RegionLock la, lb;
    // A file on a local disk is locked as one on a network drive is.
    ASSERT_FALSE(a.isRemote());
    // Offset 161 is record 1, right after the header; record 2 starts at 161 + 14 = 175.
    ASSERT_TRUE(lockRecordRegion(a, 161, 14, la));
    EXPECT_TRUE(la.held);
    // Another record is free; the same one is not, after all the retries.
    ASSERT_TRUE(lockRecordRegion(b, 175, 14, lb));
    // Gives record 2 back so that lb is free for the next attempt.
    unlockRecordRegion(b, lb);
    EXPECT_FALSE(lockRecordRegion(b, 161, 14, lb));
    EXPECT_EQ(platform::lastIoResult(), LockViolation);
    EXPECT_FALSE(lb.held);
    // The retry display starts at column 72 of the bottom row, so something must have been written
    // there while b waited.
    EXPECT_NE(ui::screen().charAt(72, 25), 0);
    unlockRecordRegion(a, la);
    // The same call that failed above works once a has let go, so it was a's lock that stood in
    // the way.
    ASSERT_TRUE(lockRecordRegion(b, 161, 14, lb));
    unlockRecordRegion(b, lb);
    // Position 0 locks the record after the end of the file.
    ASSERT_TRUE(lockRecordRegion(a, 0, 14, la));
    EXPECT_EQ(la.offset, 161 + 2 * 14);
    // Both stations asking for the end of the file get the same region, offset 189, so the second
    // is refused while the first holds it. This keeps two appends from landing in the same place.
    EXPECT_FALSE(lockRecordRegion(b, 0, 14, lb));
    unlockRecordRegion(a, la);
}

}  // namespace
}  // namespace qx::db
