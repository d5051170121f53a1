/*
 * Checks, by running batches over known cases, when a tally comes from the cache and when it is
 * counted afresh. A batch takes a list of fields and perhaps a crosstab field, and fills a vector
 * with pointers to cache entries, so reuse shows in old figures, an unchanged cache size or the
 * same pointer coming back. Cache, options and workspace are shared by the whole program, and the
 * base fixture resets them around each test. The expected counts come from groups of 10, 20, 30
 * and 40 cases; filling the cache takes a wider survey with its own fixture.
 */
#include "tables_fixture.h"

#include "db/case_store.h"

namespace qx::tables::test {
namespace {

class TallyCacheTest : public RegionTablesTest {
protected:
    // A crosstab of 0 asks for plain counts. The options are fetched at each call, so a test that
    // changes them sees the effect in its next batch.
    BatchResult batch(const std::vector<int>& fields, int crosstab, bool keepValues, std::vector<CachedTally*>& out,
                      std::size_t first = 0) {
        return tallyBatch(mainDb(), fields, first, crosstab, analysis::analysisOptions(), keepValues, out);
    }
    // The first case no longer active, without telling the workspace.
    void dropFirstCase() {
        // Case 1 is a man of region 1, so a fresh count must fall from 100 to 99 in all and from
        // 30 to 29 for that region.
        db::setCaseStatus(mainDb(), 1, 1);
        db::recountActiveCases(mainDb(), 0);
    }
};

TEST_F(TallyCacheTest, ARunMadeAgainCountsNothingUntilARecountIsAsked) {
    const std::vector<int> fields{fieldNo("REGION"), fieldNo("SEX")};
    std::vector<CachedTally*> ready;
    ASSERT_EQ(batch(fields, 0, false, ready), BatchResult::Done);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[0]->one.n, 100u);
    // count() numbers the responses from 1: region 1 has 10 men and 20 women, and the second sex
    // has 20 and 40 women.
    EXPECT_EQ(ready[0]->one.count(1), 30u);
    EXPECT_EQ(ready[1]->one.count(2), 60u);

    // The cached counts still stand for the cases as they were: nothing was counted again.
    dropFirstCase();
    ASSERT_EQ(batch(fields, 0, false, ready), BatchResult::Done);
    EXPECT_EQ(ready[0]->one.n, 100u);
    EXPECT_EQ(tallyCache().size(), 2u);

    // The flag forces a single fresh count and the batch clears it. The cache still holds two
    // entries afterwards, so the old tallies are replaced, not added to.
    analysis::analysisWorkspace().recountNeeded = true;
    ASSERT_EQ(batch(fields, 0, false, ready), BatchResult::Done);
    EXPECT_EQ(ready[0]->one.n, 99u);
    EXPECT_EQ(ready[0]->one.count(1), 29u);
    EXPECT_FALSE(analysis::analysisWorkspace().recountNeeded);
    EXPECT_EQ(tallyCache().size(), 2u);
}

TEST_F(TallyCacheTest, EachPairingAndOrientationHasItsOwnTally) {
    const int region = fieldNo("REGION"), sex = fieldNo("SEX");
    std::vector<CachedTally*> alone, down, across;
    ASSERT_EQ(batch({sex}, 0, false, alone), BatchResult::Done);
    ASSERT_EQ(batch({sex}, region, false, down), BatchResult::Done);
    analysis::analysisOptions().crosstabIsColumn = true;
    ASSERT_EQ(batch({sex}, region, false, across), BatchResult::Done);
    EXPECT_EQ(tallyCache().size(), 3u);
    // The crosstab field goes down the side unless it is to be the column.
    EXPECT_EQ(down[0]->cross.row.field, region);
    EXPECT_EQ(down[0]->cross.column.field, sex);
    // Cells are numbered from 0, row first: region 1 by men holds 10 cases. With the orientation
    // turned, row 0 is men and column 1 is region 2, which holds 30.
    EXPECT_EQ(down[0]->cross.counts.cell(0, 0), 10u);
    EXPECT_EQ(across[0]->cross.row.field, sex);
    EXPECT_EQ(across[0]->cross.counts.cell(0, 1), 30u);  // male, south
}

TEST_F(TallyCacheTest, AFieldCountedWithoutItsValuesIsCountedAgainWhenTheyAreWanted) {
    const std::vector<int> income{fieldNo("INCOME")};
    std::vector<CachedTally*> ready;
    ASSERT_EQ(batch(income, 0, false, ready), BatchResult::Done);
    EXPECT_FALSE(ready[0]->one.keepValues);
    ASSERT_EQ(batch(income, 0, true, ready), BatchResult::Done);
    ASSERT_TRUE(ready[0]->one.keepValues);
    EXPECT_EQ(ready[0]->one.values.values().size(), 100u);
    // Keeping values does not make a second entry: the tally with values takes the place of the
    // one without.
    EXPECT_EQ(tallyCache().size(), 1u);
    // A run without values takes the tally that has them.
    CachedTally* withValues = ready[0];
    ASSERT_EQ(batch(income, 0, false, ready), BatchResult::Done);
    EXPECT_EQ(ready[0], withValues);
}

TEST_F(TallyCacheTest, CommentsHaveNoTally) {
    std::vector<CachedTally*> ready;
    EXPECT_EQ(batch({fieldNo("NOTE")}, 0, false, ready), BatchResult::NoTally);
    EXPECT_TRUE(ready.empty());
}

// A survey of 105 yes/no questions Q001 ... Q105 and three cases.
class WideSurveyTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        std::string survey;
        for (int q = 1; q <= 105; ++q) {
            char name[8];
            std::snprintf(name, sizeof name, "Q%03d", q);
            survey.append(name).append(" Question ").append(std::to_string(q)).append("\n1 = Yes\n2 = No\n");
            names.push_back(name);
        }
        compile(survey);
        std::vector<CaseRow> rows(3);
        // The first case answers 1 throughout and the other two answer 2, so each question counts
        // one Yes and two No.
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const std::string& n : names) rows[i].answers[n] = std::string(1, i == 0 ? '1' : '2');
        openCases(rows);
        beginScreen();
        for (const std::string& n : names) fields.push_back(fieldNo(n));
    }
    std::vector<std::string> names;
    std::vector<int> fields;
};

// Both batches must fit the cache in turn: the second takes 105 - MaxCachedTallies fields, so the
// limit has to be at least 53 for this survey.
TEST_F(WideSurveyTest, AFullCacheEndsTheBatchAndTheNextStartsFromAnEmptyOne) {
    std::vector<CachedTally*> ready;
    const analysis::AnalysisOptions& o = analysis::analysisOptions();
    ASSERT_EQ(tallyBatch(mainDb(), fields, 0, 0, o, false, ready), BatchResult::Done);
    ASSERT_EQ(ready.size(), MaxCachedTallies);
    EXPECT_TRUE(tallyCache().full());
    EXPECT_EQ(ready.back()->field, fields[MaxCachedTallies - 1]);
    // Asked again from where the batch ended, a full cache makes room.
    ASSERT_EQ(tallyBatch(mainDb(), fields, ready.size(), 0, o, false, ready), BatchResult::Done);
    // The vector is filled anew, not appended to, so entry k now belongs to field MaxCachedTallies
    // + k.
    ASSERT_EQ(ready.size(), fields.size() - MaxCachedTallies);
    EXPECT_EQ(tallyCache().size(), ready.size());
    for (std::size_t k = 0; k < ready.size(); ++k) {
        EXPECT_EQ(ready[k]->field, fields[MaxCachedTallies + k]);
        EXPECT_EQ(ready[k]->one.count(1), 1u);
        EXPECT_EQ(ready[k]->one.count(2), 2u);
    }
}

}  // namespace
}  // namespace qx::tables::test
