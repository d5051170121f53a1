// One value into one field of many cases: which cases each operation
// picks, what their statuses become, how the value is laid out, and the
// refusals and errors that leave the file alone.
#include "db/write_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "db/bytes.h"
#include "station_fixture.h"

namespace qx::db {
namespace {

using test::Bytes;
using test::HeaderLength;
using test::RecordLength;
using Statuses = std::vector<std::uint8_t>;

constexpr int CommentType = 31;
constexpr int NumberType = 21;
constexpr int WeightedType = 22;

class WriteFieldTest : public test::StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        makeDatabase(6);
        h = &openStation(true);
    }
    void setStatuses(const Statuses& s) {
        for (std::size_t i = 0; i < s.size(); ++i) setCaseStatus(*h, static_cast<std::uint32_t>(i + 1), s[i]);
        recountActiveCases(*h, 0);
    }
    Statuses statuses() {
        Statuses s;
        for (std::uint32_t n = 1; n <= h->caseCount; ++n) s.push_back(getCaseStatus(*h, n));
        return s;
    }
    std::string onDisk(std::uint32_t n, const char* fieldName) { return text(recordOnDisk(n), fieldNamed(*h, fieldName)); }
    bool write(std::string_view value, int type, const char* fieldName, int operation) {
        const FieldDef& f = fieldNamed(*h, fieldName);
        return writeFieldForCases(*h, value, type, f.width, f.position, operation);
    }

    DatabaseHandle* h = nullptr;
};

TEST_F(WriteFieldTest, RestoreAndDeleteAllAreRefusedWhenEveryCaseIsActive) {
    const Bytes before = fileBytes();
    for (int operation : {RestoreDeletedCases, DeleteActiveCases}) {
        rec->screens.clear();
        key(' ');
        EXPECT_FALSE(writeFieldForCases(*h, "*", CommentType, 1, 1, operation)) << operation;
        EXPECT_TRUE(shown(NotValidCommandMessage)) << operation;
        EXPECT_EQ(fileBytes(), before) << operation;
        EXPECT_EQ(statuses(), Statuses(6, 0)) << operation;
    }
}

TEST_F(WriteFieldTest, EachOperationPicksItsCasesAndSetsTheirStatus) {
    constexpr std::uint8_t D = StatusDeleted, U = StatusUnselected, Q = StatusQuerySelected;
    struct Case {
        int operation;
        Statuses before;
        std::vector<std::uint32_t> written;
        Statuses after;  // the selection is cleared afterwards
        std::uint32_t active;
    } cases[] = {
        {RestoreDeletedCases, {D, D | U, 0, D, U, Q}, {1, 4}, {0, D, 0, 0, 0, Q}, 4},
        {DeleteActiveCases, {0, U, D, 0, D | U, Q}, {1, 4}, {D, 0, D, D, D, Q}, 1},
        {RecodeActiveCases, {0, U, D, 0, D | U, 0}, {1, 4, 6}, {0, 0, D, 0, D, 0}, 4},
        {SerializeActiveCases, {U, 0, 0, D, 0, Q}, {2, 3, 5}, {0, 0, 0, D, 0, Q}, 4},
    };
    for (const Case& c : cases) {
        makeDatabase(6);
        h = &openStation(true);
        setStatuses(c.before);
        EXPECT_TRUE(write("ZZ", CommentType, "NAME", c.operation)) << c.operation;
        for (std::uint32_t n = 1; n <= 6; ++n) {
            bool picked = std::find(c.written.begin(), c.written.end(), n) != c.written.end();
            std::string expected = !picked ? "NAME" + std::to_string(n) + " "
                                   : c.operation == SerializeActiveCases ? std::to_string(n) + "     "
                                                                          : "ZZ    ";
            EXPECT_EQ(onDisk(n, "NAME"), expected) << c.operation << " case " << n;
            EXPECT_EQ(recordOnDisk(n).back(), EndMarkByte) << c.operation << " case " << n;
        }
        EXPECT_EQ(statuses(), c.after) << c.operation;
        EXPECT_EQ(h->activeCases.activeCount, c.active) << c.operation;
    }
}

TEST_F(WriteFieldTest, NumbersAreRightAlignedEverythingElseLeftAligned) {
    struct Case {
        const char* field;
        int type;
        int operation;
        const char* value;
        const char* stored;
    } cases[] = {
        {"AGE", NumberType, RecodeActiveCases, "7", "  7"},
        {"AGE", WeightedType, RecodeActiveCases, "42", " 42"},
        {"NAME", CommentType, RecodeActiveCases, "AB", "AB    "},
        {"NAME", CommentType, RecodeActiveCases, "LONGER TEXT", "LONGER"},
        {"CASE", NumberType, SerializeActiveCases, "", "    3"},
        {"CASE", CommentType, SerializeActiveCases, "", "3    "},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(write(c.value, c.type, c.field, c.operation)) << c.value;
        EXPECT_EQ(onDisk(3, c.field), c.stored) << c.field << " " << c.value;
    }
}

TEST_F(WriteFieldTest, ShowsTheCaseNumberBeingWritten) {
    EXPECT_TRUE(write("", NumberType, "CASE", SerializeActiveCases));
    EXPECT_EQ(devices::testing::screenText().substr(12 * 81 + 35, 8), "       6");
}

TEST_F(WriteFieldTest, StopsAtTheFirstWriteErrorAndReportsIt) {
    setStatuses({0, 0, 0, 0, 0, StatusUnselected});
    platform::faultPlan().shortWriteAfterBytes = 1;  // case 1's flag, then nothing
    key(' ');
    EXPECT_FALSE(writeFieldForCases(*h, "*", CommentType, 1, 1, DeleteActiveCases));
    EXPECT_EQ(platform::lastIoResult(), 101);
    EXPECT_TRUE(shown("Disk write error"));
    EXPECT_EQ(recordOnDisk(1).front(), '*');
    for (std::uint32_t n = 2; n <= 6; ++n) EXPECT_EQ(recordOnDisk(n).front(), ' ') << n;
    EXPECT_EQ(statuses(), (Statuses{StatusDeleted, 0, 0, 0, 0, 0}));
}

TEST_F(WriteFieldTest, AChangedOrMissingFileIsReportedAndNothingWritten) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        const char* message;
    } cases[] = {
        {"record length changed",
         [](const std::string& name) {
             Bytes b = test::readBytes(name);
             putLe16(b, 10, RecordLength + 2);
             test::writeBytes(name, b);
         },
         "Database damaged"},
        {"cases cut off the end",
         [](const std::string& name) {
             Bytes b = test::readBytes(name);
             b.resize(b.size() - RecordLength);
             test::writeBytes(name, b);
         },
         "Database damaged"},
        {"file gone", [](const std::string& name) { std::filesystem::remove(name); }, "File not found"},
    };
    const Statuses selected{0, StatusUnselected, 0, 0, 0, 0};
    for (const Case& c : cases) {
        makeDatabase(6);
        h = &openStation(true);
        setStatuses(selected);
        c.change(fileName);
        const Bytes before = fileBytes();
        rec->screens.clear();
        key(' ');
        EXPECT_FALSE(writeFieldForCases(*h, "*", CommentType, 1, 1, DeleteActiveCases)) << c.what;
        EXPECT_TRUE(shown(c.message)) << c.what;
        EXPECT_EQ(fileBytes(), before) << c.what;
        EXPECT_EQ(statuses(), selected) << c.what;
    }
}

}  // namespace
}  // namespace qx::db
