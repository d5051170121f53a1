// What an application shows while it searches, and a case that cannot be
// read part-way through.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "platform/display.h"
#include "select/condition_commands.h"
#include "select/operators.h"
#include "select_fixture.h"
#include "support/presented_rows.h"

namespace qx::select {
namespace {

using qx::test::PresentedRows;

std::vector<test::CaseRow> manyCases(int count) {
    std::vector<test::CaseRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<std::size_t>(i)].answers["SEX"] = i % 3 ? 'F' : 'M';
        rows[static_cast<std::size_t>(i)].answers["AGE"] = std::to_string(i % 90);
        rows[static_cast<std::size_t>(i)].deleted = i % 17 == 0;
    }
    return rows;
}

class ApplyProgress : public test::SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        compile(test::EveryTypeSurvey);
    }
};

TEST_F(ApplyProgress, SearchingShowsTheCaseCountNowAndThen) {
    openCases(manyCases(2500));
    auto display = std::make_unique<PresentedRows>();
    PresentedRows& presented = *display;
    platform::services().display = std::move(display);
    ASSERT_EQ(makeCondition(fieldNo("SEX"), Combination::If, OpIs, "\x01"), SelectResult::Done);
    std::vector<std::string> counts;
    bool searching = false;
    for (const std::string& f : presented.frames) {
        searching = searching || f.find("Searching") != std::string::npos;
        const std::string count = f.substr(80 + 34, 4);
        if (std::isdigit(static_cast<unsigned char>(count[0])) && (counts.empty() || counts.back() != count))
            counts.push_back(count);
    }
    EXPECT_TRUE(searching);
    EXPECT_EQ(counts, (std::vector<std::string>{"1000", "2000", "2500"}));
    EXPECT_EQ(devices::testing::screenText().find("Searching"), std::string::npos) << "the notice is gone afterwards";
}

// Without large memory most cases stay in the file; when it has gone, the
// read is reported and neither the list nor a status changes.
TEST_F(ApplyProgress, ACaseThatCannotBeReadChangesNothing) {
    platform::configureLargeMemory({0, 0});
    openCases(manyCases(3000));
    ASSERT_EQ(makeCondition(fieldNo("AGE"), Combination::If, OpGreater, "30"), SelectResult::Done);
    const ConditionList list = selection().list;
    const std::vector<std::uint8_t> before = statuses();
    db::DatabaseHandle& h = mainDb();
    ASSERT_LT(h.caseStore.cacheSize, h.caseCount) << "the cases must not all fit the cache";
    ASSERT_TRUE(db::readCase(h, 1));
    const std::vector<std::uint8_t> working = h.recordBuffer;

    std::filesystem::remove(databaseFile);
    key(13);  // answers the error box
    EXPECT_EQ(makeCondition(fieldNo("SEX"), Combination::AndIf, OpIs, "\x01"), SelectResult::ReadError);
    EXPECT_TRUE(shown("File not found"));
    EXPECT_EQ(selection().list.bytes(), list.bytes());
    EXPECT_EQ(statuses(), before);
    EXPECT_EQ(h.recordBuffer, working);
    EXPECT_EQ(h.currentCase, 1u);
    // Undoing the only condition needs no record: every case is selected.
    EXPECT_EQ(undoCondition(), SelectResult::Done);
    EXPECT_EQ(mainDb().activeCases.activeCount, 3000u - 177u);
}

}  // namespace
}  // namespace qx::select
