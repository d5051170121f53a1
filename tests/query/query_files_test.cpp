// Saving the conditions as a named query and loading it back, from the
// condition menu.
#include "query_fixture.h"

#include "select/condition_commands.h"
#include "survey/open_survey.h"
#include "select/condition_text.h"
#include "select/operators.h"
#include "select/selection_state.h"

namespace qx::query::test {
namespace {

class QueryFilesTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        compile(select::test::EveryTypeSurvey);
        openCases({{{{"SEX", "M"}, {"AGE", "30"}}},
                   {{{"SEX", "F"}, {"AGE", "70"}}},
                   {{{"SEX", "F"}, {"AGE", "40"}}},
                   {{{"SEX", "M"}, {"AGE", "80"}}, true},
                   {{{"SEX", "F"}, {"AGE", "66"}}},
                   {{{"AGE", "20"}}}});
    }
    // Load from the menu: the file, then the block.
    void loadKeys(int blockDowns = 0) {
        key('l');
        enter();
        downs(blockDowns);
        enter();
    }
};

TEST_F(QueryFilesTest, SavedAndLoadedBackGivesTheSameConditionsAndCases) {
    ASSERT_EQ(select::makeCondition(fieldNo("SEX"), select::Combination::If, select::OpIs, "\x01"),
              select::SelectResult::Done);
    ASSERT_EQ(select::makeCondition(fieldNo("AGE"), select::Combination::OrIf, select::OpGreater, "65"),
              select::SelectResult::Done);
    const auto lines = select::currentConditionLines();
    const auto cases = activeCases();
    const auto conditions = select::selection().list.inForce();
    ASSERT_EQ(cases, (std::vector<std::uint32_t>{1, 2, 5}));

    key('s');
    esc();  // the proposed "Query" goes
    text("males");
    enter();
    text("Men and the old");
    enter();
    key('s');  // Save to file
    enter();   // the survey's query file
    editConditions(fieldNo("SEX"));
    EXPECT_TRUE(shown("Query name"));
    EXPECT_TRUE(shown("Documentation for query"));
    // The survey's query file: its base name as the survey gave it.
    const std::string saved = slurp(dir / survey::surveyState().queryFileName);
    EXPECT_NE(saved.find("QUERY males Men and the old\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(" ORIF AGE > 65"), std::string::npos) << saved;

    select::clearIf();
    ASSERT_EQ(activeCases().size(), 5u);
    loadKeys();
    editConditions(fieldNo("SEX"));
    EXPECT_TRUE(shown("males"));
    EXPECT_TRUE(shown("Men and the old"));
    EXPECT_EQ(select::currentConditionLines(), lines);
    EXPECT_EQ(select::selection().list.inForce(), conditions);
    EXPECT_EQ(activeCases(), cases);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(QueryFilesTest, SavingOntoALinkAsksFirstAndShowsWhereItPoints) {
    ASSERT_EQ(select::makeCondition(fieldNo("AGE"), select::Combination::If, select::OpGreater, "65"),
              select::SelectResult::Done);
    // A dangling link planted at the query file's name, pointing out of the folder.
    const std::string queryFile = survey::surveyState().queryFileName;
    std::filesystem::create_directory(dir / "outside");
    std::filesystem::create_symlink("outside/planted.que", dir / queryFile);
    key('s');
    enter();  // "Query" as proposed
    enter();  // no documentation
    key('s');  // Save to file
    enter();   // the survey's query file
    key('c');  // "File present": Cancel
    editConditions(fieldNo("AGE"));
    EXPECT_TRUE(shown("File present"));
    EXPECT_TRUE(shown(queryFile + " -> outside/planted.que"));
    EXPECT_FALSE(std::filesystem::exists(dir / "outside" / "planted.que"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(QueryFilesTest, SavingWithoutConditionsSaysSo) {
    key('s');
    dismiss();
    editConditions(fieldNo("SEX"));
    EXPECT_TRUE(shown("No if conditions"));
    EXPECT_FALSE(std::filesystem::exists(dir / survey::surveyState().queryFileName));
}

TEST_F(QueryFilesTest, ABlockNamingAMissingFieldIsAnErrorInTheLine) {
    put(dir / "s.QUE",
        "\r\nQUERY first fine\r\n   IF SEX IS male\r\n"
        "\r\nQUERY second broken\r\n   IF SEX IS Female\r\nANDIF NOSUCH > 3\r\n");
    ASSERT_EQ(select::makeCondition(fieldNo("AGE"), select::Combination::If, select::OpLess, "50"),
              select::SelectResult::Done);
    const auto before = activeCases();
    loadKeys(1);
    dismiss();
    editConditions(fieldNo("SEX"));
    EXPECT_TRUE(shown("Error in the line"));
    EXPECT_TRUE(shown("ANDIF NOSUCH > 3"));
    // A failed load leaves no condition in force and the cases as they were.
    EXPECT_EQ(select::currentConditionLines(), std::vector<std::string>{});
    EXPECT_EQ(activeCases(), before);

    // The first block, its label in lower case, loads.
    loadKeys(0);
    editConditions(fieldNo("SEX"));
    EXPECT_EQ(activeCases(), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(QueryFilesTest, AFileWithoutQueriesOffersNothing) {
    put(dir / "s.QUE", "just text\r\n");
    key('l');
    enter();
    dismiss();
    editConditions(fieldNo("SEX"));
    EXPECT_TRUE(shown("No QUERY lines in the file"));
    EXPECT_FALSE(select::selection().list.hasConditions());
}

}  // namespace
}  // namespace qx::query::test
