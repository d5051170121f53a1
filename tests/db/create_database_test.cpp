// Creating an empty database from the open survey: the bytes written, the
// surveys that cannot make one, and that nothing is left behind or touched
// when creation is refused or fails.
#include "db/create_database.h"

#include <gtest/gtest.h>

#include "support/external_readers.h"

#include <cstdio>
#include <filesystem>
#include <numeric>

#include "db/header.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "db_test_util.h"
#include "devices/device_fixture.h"
#include "platform/clock.h"
#include "platform/fault_injection.h"
#include "platform/services.h"
#include "survey/open_survey.h"
#include "survey/survey_test_util.h"

namespace qx::db {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Answers a compile error or the message of a refusal. Such keys are queued before the call that
// shows the message, as the call waits for one before it returns.
constexpr std::uint8_t EscKey = 27;

// A field as a test expects it in the file: `type` is the letter stored in the descriptor, and
// `width` has to fit the single byte at offset 16.
struct Field {
    std::string name;
    char type;
    int width;
};

// The header and descriptors of an empty database as the file format lays
// them out, built here byte by byte so the writer is checked against it.
Bytes expectedHeader(const std::vector<Field>& fields, int year, int month, int day) {
    std::vector<Field> all = fields;
    // The one-character end mark field closes the list in every new database, so the tests name
    // just the fields that come from the survey.
    all.push_back({"\xAF", 'C', 1});
    // A 32-byte header, 32 bytes for a descriptor and one terminator: three survey fields and the
    // mark give 32 + 4 x 32 + 1 = 161. The bytes start at zero, so those not set below, the case
    // count in 4 to 7 among them, are checked as zero.
    Bytes b(32 + 32 * all.size() + 1, 0);
    b[0] = 0x03;
    b[1] = static_cast<std::uint8_t>(year - 1900);
    b[2] = static_cast<std::uint8_t>(month);
    b[3] = static_cast<std::uint8_t>(day);
    std::size_t headerLength = b.size();
    // Starts at 1 for the deletion flag in front of the fields. SEX, AGE and VISIT give 1 + 1 + 3
    // + 8 + 1 = 14 with the mark.
    int recordLength = 1;
    for (const Field& f : all) recordLength += f.width;
    // Both lengths are stored low byte first in two bytes.
    b[8] = static_cast<std::uint8_t>(headerLength & 0xFF);
    b[9] = static_cast<std::uint8_t>(headerLength >> 8);
    b[10] = static_cast<std::uint8_t>(recordLength & 0xFF);
    b[11] = static_cast<std::uint8_t>(recordLength >> 8);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::size_t at = 32 + 32 * i;
        // Names are at most ten characters, so byte 10 stays zero and ends the name before the
        // type at byte 11.
        for (std::size_t k = 0; k < all[i].name.size(); ++k) b[at + k] = static_cast<std::uint8_t>(all[i].name[k]);
        b[at + 11] = static_cast<std::uint8_t>(all[i].type);
        b[at + 16] = static_cast<std::uint8_t>(all[i].width);
    }
    b.back() = 0x0D;
    return b;
}

std::string repeated(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
}

class CreateDatabaseTest : public devices::testing::DeviceTest {
protected:
    // The workspace and the survey are global state, so both are cleared before and after a test.
    // The clock is set to 17 May 2003 because the header stores the date of creation, and a
    // byte-by-byte comparison needs a known one.
    void SetUp() override {
        DeviceTest::SetUp();
        resetWorkspaceState();
        survey::resetSurveyState();
        platform::LocalTime start;
        start.year = 2003;
        start.month = 5;
        start.day = 17;
        start.hour = 9;
        platform::services().clock = std::make_unique<platform::VirtualClock>(start);
    }
    void TearDown() override {
        resetWorkspaceState();
        survey::resetSurveyState();
        DeviceTest::TearDown();
    }
    // Succeeds also for a survey with compile errors, provided their Esc keys were queued before.
    // A failed ASSERT leaves this helper only, and the calling test goes on.
    void openSurvey(const std::string& text) {
        put(dir / "s.sur", text);
        ASSERT_TRUE(survey::compileSurvey(base + "s.sur"));
    }
    // Every name in the directory, hidden scratch files included.
    std::vector<std::string> filesHere() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // A directory iterator has no fixed order; sorting lets two listings be compared with ==.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Widths come from the question type or its codes: a time takes 6 and a date 8, "A+" with three
// choices takes 3, one for each choice, and a question whose only code is "10" takes 2. Comparing
// the whole file also catches a stray byte or a wrong order of fields.
TEST_F(CreateDatabaseTest, WritesTheHeaderOfEachSurvey) {
    struct Case {
        const char* what;
        std::string survey;
        std::vector<Field> fields;
    } cases[] = {
        {"choice, number and date", "SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\nVISIT (D) Visit\n",
         {{"SEX", 'C', 1}, {"AGE", 'N', 3}, {"VISIT", 'D', 8}}},
        {"every type with a field",
         "T (T) time\nW (W 4) w\n1=a\nA+ all\nA=a\nB=b\nC=c\nN (N 5) n\n1 5=x\nCOM (C 12) c\nMC Which\n10=a\n",
         {{"T", 'C', 6}, {"W", 'C', 4}, {"A", 'C', 3}, {"N", 'N', 5}, {"COM", 'C', 12}, {"MC", 'C', 2}}},
        {"SKIP questions, markers and text lines make no field",
         "* Title\nSKIP go\nQ1=x\n&note\nX (X) mark\nQ2 (C 2) y\n",
         {{"Q2", 'C', 2}}},
        {"a ten-character name fills the name bytes", "ABCDEFGHIJ (C 240) long\n", {{"ABCDEFGHIJ", 'C', 240}}},
    };
    for (const Case& c : cases) {
        openSurvey(c.survey);
        std::string name = base + "new.dat";
        // The rounds share one name, and creation refuses a file that is already there.
        fs::remove(name);
        ASSERT_EQ(createDatabaseFromSurvey(name, CreateMode::EveryQuestion), Created) << c.what;
        EXPECT_EQ(test::readBytes(name), expectedHeader(c.fields, 2003, 5, 17)) << c.what;
    }
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(CreateDatabaseTest, SexAgeVisitHasTheLengthsOfTheFormat) {
    openSurvey("SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\nVISIT (D) Visit\n");
    ASSERT_EQ(createDatabaseFromSurvey(base + "tour.dat", CreateMode::EveryQuestion), Created);
    Bytes b = test::readBytes(base + "tour.dat");
    ASSERT_EQ(b.size(), 161u);
    // << binds tighter than |, so this reads low byte + 256 x high byte: 161 + 0.
    EXPECT_EQ(b[8] | b[9] << 8, 161);
    EXPECT_EQ(b[10] | b[11] << 8, 14);
    EXPECT_EQ(b[1], 103);  // 2003
    EXPECT_EQ(b[4] | b[5] | b[6] | b[7], 0);
    // The new file opens as an empty database with the integrity field.
    DatabaseHandle h;
    ASSERT_TRUE(openDatabase(h, base + "tour.dat", OpenMode::Main));
    EXPECT_EQ(h.caseCount, 0u);
    // SEX, AGE, VISIT and the end mark field.
    EXPECT_EQ(h.fieldCount, 4);
    EXPECT_TRUE(h.hasEndMarkField);
}

TEST_F(CreateDatabaseTest, RefusesSurveysThatCannotMakeADatabase) {
    // Limits worked out: 241 equal choices make 240 duplicate errors while compiling and a field
    // of width 241, one over the limit. The header length has two bytes, so 65 535 leaves room for
    // 2046 descriptors, or 2045 fields beside the end mark. A marker makes no field, yet its name
    // still clashes with that of one.
    struct Case {
        const char* what;
        std::string survey;
        // All of these must have been on the screen, the offending name as well as the message
        // where both are listed.
        std::vector<std::string> shownTexts;
        int compileErrors = 0;  // each answered with Esc, which goes on
    } cases[] = {
        {"only SKIP questions and markers", "SKIP go\nQ1=x\nX (X) mark\n", {"Not enough fieldnames"}},
        {"a name carried through a compile error", "A (C 1) a\nQ.3 (C 1) b\n",
         {"Not a valid database fieldname", "Q.3"}, 1},
        {"a name with bytes outside ASCII", "Q\xC3\xA9 (C 1) a\n", {"Not a valid database fieldname", "Q\\xC3\\xA9"}},
        {"a marker with the name of a field", "M (C 1) m\nM (X) mark\n",
         {"Duplicate fieldname not allowed", " Help ", " cOntinue "}},
        {"an all-that-apply question wider than 240", "A+ all\n" + repeated("A = a\n", 241) + "B (C 1) b\n",
         {"Max width allowed = 240"}, 240},
        {"more fields than a header holds", survey::testing::numberedQuestions(3000, "(C 1)"),
         {"Too many fields: a database holds at most 2045"}},
        {"names equal in their first ten characters", "ABCDEFGHIJK1 (C 5) a\nABCDEFGHIJK2 (C 5) b\n",
         {"Duplicate fieldname not allowed", "ABCDEFGHIJ", " Help ", " cOntinue "}},
        {"a memo question", "Q1 (C 1) x\nNOTES (M) notes\n", {"Memo fields not allowed", "NOTES"}},
    };
    for (const Case& c : cases) {
        // The compiler reads these keys, so they go into the queue before openSurvey.
        for (int i = 0; i < c.compileErrors; ++i) key(EscKey);
        openSurvey(c.survey);
        // Taken after openSurvey, so the survey file itself counts as already there and any
        // scratch file left by the refusal shows up as a difference.
        std::vector<std::string> before = filesHere();
        key(EscKey);
        EXPECT_EQ(createDatabaseFromSurvey(base + "new.dat", CreateMode::EveryQuestion), CreateRefused) << c.what;
        for (const std::string& t : c.shownTexts) EXPECT_TRUE(shown(t)) << c.what << ": " << t;
        EXPECT_EQ(filesHere(), before) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(CreateDatabaseTest, NeedsAnOpenSurvey) {
    key(' ');
    EXPECT_EQ(createDatabaseFromSurvey(base + "new.dat", CreateMode::EveryQuestion), CreateRefused);
    EXPECT_TRUE(shown("Please open a survey file"));
    EXPECT_FALSE(fs::exists(dir / "new.dat"));
}

TEST_F(CreateDatabaseTest, NeverTouchesAnExistingFile) {
    openSurvey("Q1 (C 1) x\n");
    // The second spelling must find the same file even where the file system tells upper from
    // lower case; the listing below shows that no KEEP.DAT appeared beside it.
    for (const char* given : {"keep.dat", "KEEP.DAT"}) {
        put(dir / "keep.dat", "precious bytes");
        key(' ');
        EXPECT_EQ(createDatabaseFromSurvey(base + given, CreateMode::EveryQuestion), CreateRefused) << given;
        EXPECT_TRUE(shown("File present")) << given;
        EXPECT_TRUE(shown("Give new name or delete old file")) << given;
        EXPECT_EQ(slurp(dir / "keep.dat"), "precious bytes") << given;
        EXPECT_EQ(filesHere(), (std::vector<std::string>{"keep.dat", "s.sur"})) << given;
    }
}

TEST_F(CreateDatabaseTest, AFailedWriteLeavesNoFile) {
    openSurvey("SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\nVISIT (D) Visit\n");
    std::vector<std::string> before = filesHere();
    // Nothing, part of the 32-byte header, part of the descriptors, all but the terminator.
    for (std::int64_t allowed : {0, 10, 32, 160}) {
        // The disk takes this many bytes and then fails. The complete file has 161, so 160 loses
        // just the terminator.
        platform::faultPlan().shortWriteAfterBytes = allowed;
        key(' ');
        EXPECT_EQ(createDatabaseFromSurvey(base + "new.dat", CreateMode::EveryQuestion), CreateShortWrite) << allowed;
        EXPECT_TRUE(shown("Disk write error")) << allowed;
        // Neither the new file nor a scratch file may remain, or a second try under the same name
        // would be refused as "File present".
        EXPECT_EQ(filesHere(), before) << allowed;
        platform::resetFaults();
    }
    // With the disk writing again the same name is free.
    EXPECT_EQ(createDatabaseFromSurvey(base + "new.dat", CreateMode::EveryQuestion), Created);
}

TEST_F(CreateDatabaseTest, AMissingDirectoryIsReported) {
    openSurvey("Q1 (C 1) x\n");
    key(' ');
    EXPECT_EQ(createDatabaseFromSurvey(base + "nodir/new.dat", CreateMode::EveryQuestion), CreateRefused);
    EXPECT_TRUE(shown("Path not found"));
}

// A question counts as matched once its item has a field number. SEX and VISIT are given 1 by
// hand, with no database open; AGE and NOTES have none and are passed over.
TEST_F(CreateDatabaseTest, MatchedModeTakesOnlyQuestionsWithAField) {
    openSurvey("SEX Sex\nM = Male\nF = Female\nAGE (N 3) Age\nNOTES (M) n\nVISIT (D) Visit\n");
    const auto& items = survey::surveyState().model.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].isQuestion() && (items[i].name == "SEX" || items[i].name == "VISIT"))
            survey::setItemFieldNumber(i, 1);
    }
    // The memo question has no field in the open database, so it is no obstacle.
    ASSERT_EQ(createDatabaseFromSurvey(base + "part.dat", CreateMode::MatchedQuestions), Created);
    EXPECT_EQ(test::readBytes(base + "part.dat"), expectedHeader({{"SEX", 'C', 1}, {"VISIT", 'D', 8}}, 2003, 5, 17));
    EXPECT_EQ(unreadKeys(), 0u);
}

std::string exampleSurvey() {
    // Three parent_path steps lead from this source file through tests/db and tests to the root of
    // the tree. The path is the one compiled in, so the sources must still be there when the test
    // runs.
    return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / "tourism.sur").string();
}

TEST_F(CreateDatabaseTest, TheExampleSurveyMakesADatabaseOtherReadersOpen) {
    ASSERT_TRUE(survey::compileSurvey(exampleSurvey()));
    ASSERT_EQ(createDatabaseFromSurvey(base + "tourism.dat", CreateMode::EveryQuestion), Created);
    Bytes b = test::readBytes(base + "tourism.dat");
    HeaderInfo info;
    ASSERT_EQ(readHeader(b, info), HeaderVerdict::Valid);
    ASSERT_GE(info.fieldCount, 2);
    EXPECT_EQ(static_cast<std::size_t>(info.headerLength), b.size());
    EXPECT_EQ(info.headerLength, 32 * info.fieldCount + 33);
    int widths = std::accumulate(info.fields.begin(), info.fields.end(), 0,
                                 [](int sum, const FieldDef& f) { return sum + f.width; });
    // The end mark is among info.fields here, so the 1 added is for the deletion flag alone.
    EXPECT_EQ(info.recordLength, 1 + widths);
    EXPECT_TRUE(info.hasEndMarkField);
    EXPECT_EQ(info.fields.front().name, "CASE");
    EXPECT_EQ(info.fields.front().dbType, 'N');
    for (int i = 0; i < info.fieldCount; ++i) {
        const std::uint8_t* d = b.data() + 32 + 32 * i;
        EXPECT_EQ(d[10], 0) << i;  // names end in a zero byte
        EXPECT_EQ(d[17], 0) << i;  // no decimals
    }

    std::string py = qx::test::pythonWithDbfread();
    // The header checks above have run by now; the skip leaves out just the reading by dbfread.
    if (py.empty()) GTEST_SKIP() << "dbfread is not installed";
    // cp437 is named because the end mark field's name is the byte 0xAF, which is not ASCII.
    std::string command = py + " -c \"import dbfread; t = dbfread.DBF('" + base +
                          "tourism.dat', encoding='cp437'); print(t.field_names[0], len(t.fields), len(list(t)))\"";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char out[256] = {};
    std::size_t n = std::fread(out, 1, sizeof out - 1, p);
    // Closed after the output is read; 0 means that Python ended without an error, so dbfread
    // accepted the file.
    ASSERT_EQ(::pclose(p), 0);
    // The first field's name, the field count with the end mark in it, and no records.
    EXPECT_EQ(std::string(out, n), "CASE " + std::to_string(info.fieldCount) + " 0\n");
}

}  // namespace
}  // namespace qx::db
