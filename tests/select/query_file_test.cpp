// Query files: saving the conditions in force as a block, listing the
// blocks of a file, and loading one back, with every refusal.
#include "select/query_file.h"

#include <gtest/gtest.h>

#include "devices/output_channel.h"
#include "select/condition_commands.h"
#include "select/operators.h"
#include "select_fixture.h"

namespace qx::select {
namespace {

using Cases = std::vector<std::uint32_t>;
// Drives query files from end to end over seven small cases. Conditions are made through the
// command layer, saved to a scratch file through the output channel, read back as blocks and
// loaded again. The results are judged by the condition list and by the status of each case, two
// pieces of shared state that a refused load treats differently. The survey must be compiled and
// the cases opened before a condition can name a field. Choice operands are held as response
// numbers, one byte each, while the file carries their labels.
const std::string Male = "\x01", Female = "\x02";

// Case numbers count from 1 in this order. The fifth is marked deleted, which is why 5 is missing
// from the expected lists below, even where its answers would match.
std::vector<test::CaseRow> someCases() {
    auto row = [](const char* sex, const char* age, const char* activ, const char* note, bool deleted = false) {
        test::CaseRow r;
        r.answers["SEX"] = sex;
        r.answers["AGE"] = age;
        // An empty text is left out of the row, so the field stays as the blank record has it.
        if (*activ) r.answers["ACTIV"] = activ;
        if (*note) r.answers["NOTE"] = note;
        r.answers["VISIT"] = "19950704";
        r.answers["ARRIVE"] = "093000";
        r.deleted = deleted;
        return r;
    };
    return {row("M", "30", "AD", "paper products"), row("F", "70", "B", ""), row("M", "80", "D", "wood"),
            row("F", "40", "AB", "Paper"), row("M", "20", "A", "", true), row("F", "66", "CD", "x"),
            row("F", "10", "ABCD", "products of paper")};
}

class QueryFiles : public test::SelectTest {
protected:
    // The order matters: the database is built from the fields of the compiled survey, so compile
    // comes first. The query file is only named here, not created.
    void SetUp() override {
        SelectTest::SetUp();
        compile(test::EveryTypeSurvey);
        openCases(someCases());
        queryFile = base + "tests.QUE";
    }
    void TearDown() override {
        devices::closeOutput();
        SelectTest::TearDown();
    }
    // Takes the operand in its stored form, such as response bytes or dates as YYYYMMDD, not as it
    // would be written in a query file.
    SelectResult make(const char* field, Combination c, int op, std::string value) {
        return makeCondition(fieldNo(field), c, op, std::move(value));
    }
    // Saves the conditions in force at the end of the query file, as the
    // output channel's "Save to file" on a confirmed name does.
    SelectResult save(const std::string& name, const std::string& doc) {
        // Only a missing file is created, so blocks from earlier saves stay in place and the new
        // one goes after them.
        if (!platform::fileExists(queryFile)) put(queryFile, "");
        std::string fileName = queryFile;
        bool confirmed = true;
        EXPECT_TRUE(devices::chooseOutput(1, ".QUE", fileName, confirmed));
        const SelectResult r = saveQuery(name, doc);
        // Closed before returning, so that a test can read the complete file straight away.
        devices::closeOutput();
        return r;
    }
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    QueryFile readBack() {
        QueryFile file;
        EXPECT_EQ(readQueryFile(queryFile, file), SelectResult::Done);
        return file;
    }
    // Replaces the whole query file with the given text, then reads its blocks.
    QueryFile fileOf(const std::string& text) {
        put(queryFile, text);
        return readBack();
    }

    std::string queryFile;
};

TEST_F(QueryFiles, SavingAndLoadingGivesTheSameConditionsAndCases) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::OrIf, OpGreater, "65"), SelectResult::Done);
    const std::vector<SelectCondition> conditions = selection().list.inForce();
    const Cases active = activeCases();
    // Male gives 1 and 3; over 65 adds 2 (70) and 6 (66), while 3 (80) is in already.
    EXPECT_EQ(active, (Cases{1, 2, 3, 6}));
    ASSERT_EQ(save("Men", "Men or over 65"), SelectResult::Done);
    // A blank line goes before the header, and the condition words are padded to five characters
    // so that the fieldnames line up. The operand is written as the label Male, not as its
    // response number.
    EXPECT_EQ(slurp(queryFile), "\r\nQUERY Men Men or over 65\r\n   IF SEX IS Male\r\n ORIF AGE > 65\r\n");

    // With no conditions the six undeleted cases are active, so the load has to bring back both
    // the list and the selection.
    clearIf();
    ASSERT_EQ(activeCases().size(), 6u);
    const QueryFile file = readBack();
    ASSERT_EQ(file.blocks.size(), 1u);
    EXPECT_EQ(file.blocks[0].name, "Men");
    EXPECT_EQ(file.blocks[0].documentation, "Men or over 65");
    const QueryLoad load = loadQuery(file, 0);
    ASSERT_EQ(load.result, SelectResult::Done) << load.line;
    EXPECT_EQ(selection().list.inForce(), conditions);
    EXPECT_EQ(selection().list.storedCount(), 2);
    EXPECT_EQ(activeCases(), active);
}

// Every kind of operand survives the round trip, long ones over several lines.
TEST_F(QueryFiles, EveryKindOfConditionRoundTrips) {
    std::string numbers;
    // The multiples of 3 from 3 to 120, 124 characters with the spaces.
    for (int i = 1; i <= 40; ++i) numbers += std::to_string(i * 3) + " ";
    ASSERT_EQ(make("ACTIV", Combination::If, OpAnyOf, "\x01\x02\x03\x04"), SelectResult::Done);
    ASSERT_EQ(make("AGE", Combination::AndIf, OpEqual, numbers), SelectResult::Done);
    ASSERT_EQ(make("NOTE", Combination::OrIf, OpContains, "paper_products wood"), SelectResult::Done);
    // Comes between other conditions on purpose, since its place decides what it negates: only the
    // result so far.
    ASSERT_EQ(notIf(), SelectResult::Done);
    ASSERT_EQ(make("VISIT", Combination::OrIf, OpInRange, "19950701 19950731"), SelectResult::Done);
    ASSERT_EQ(make("ARRIVE", Combination::AndIf, OpLess, "100000"), SelectResult::Done);
    ASSERT_EQ(make("SCORE", Combination::OrIf, OpIs, "\x03\x01"), SelectResult::Done);
    // The outcome depends on the current date, so the test compares the statuses before and after
    // the load instead of naming case numbers.
    ASSERT_EQ(make("VISIT", Combination::AndIf, OpThisYear, ""), SelectResult::Done);
    ASSERT_EQ(make("NOTE", Combination::OrIf, OpIsBlank, ""), SelectResult::Done);
    ASSERT_EQ(make("ACTIV", Combination::AndIf, OpAllOfOnly, "\x04"), SelectResult::Done);
    const std::vector<SelectCondition> conditions = selection().list.inForce();
    const std::vector<std::uint8_t> cases = statuses();
    ASSERT_EQ(save("Everything", ""), SelectResult::Done);
    // The last label of the first condition moves whole to a continuation line, which begins with
    // an ampersand.
    EXPECT_NE(slurp(queryFile).find("\r\n& Travel_agent_or_tour_operator_trips\r\n"), std::string::npos);

    clearIf();
    const QueryLoad load = loadQuery(readBack(), 0);
    ASSERT_EQ(load.result, SelectResult::Done) << load.lineNumber << ": " << load.line;
    EXPECT_EQ(selection().list.inForce(), conditions);
    EXPECT_EQ(statuses(), cases);
}

TEST_F(QueryFiles, EachSaveAddsABlock) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    ASSERT_EQ(save("First", "one"), SelectResult::Done);
    // An IF starts the selection afresh, so the second block holds this condition alone.
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Female), SelectResult::Done);
    ASSERT_EQ(save("my second query", "two"), SelectResult::Done);
    const QueryFile file = readBack();
    ASSERT_EQ(file.blocks.size(), 2u);
    EXPECT_EQ(file.blocks[0].name, "First");
    // The name is a single word in the header line, so its spaces are saved as underscores;
    // otherwise the rest would read back as documentation.
    EXPECT_EQ(file.blocks[1].name, "my_second_query");
    clearIf();
    // Loads the earlier block, which must stop before the second header; reading on would end with
    // the female cases.
    ASSERT_EQ(loadQuery(file, 0).result, SelectResult::Done);
    EXPECT_EQ(activeCases(), (Cases{1, 3}));
}

TEST_F(QueryFiles, SavingNeedsConditionsAndAnOpenChannel) {
    // Neither conditions nor a channel exist at this point, so this also fixes which of the two is
    // reported first.
    EXPECT_EQ(saveQuery("Q", ""), SelectResult::NothingInForce);
    EXPECT_EQ(resultMessage(SelectResult::NothingInForce).line1, "No if conditions");
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Male), SelectResult::Done);
    EXPECT_EQ(saveQuery("Q", ""), SelectResult::OutputClosed);
}

TEST_F(QueryFiles, HeaderLines) {
    EXPECT_EQ(queryHeaderLine("Men", "Men or over 65"), "QUERY Men Men or over 65");
    // Outer spaces are dropped and inner ones become underscores.
    EXPECT_EQ(queryHeaderLine("  two words ", ""), "QUERY two_words");
    // An empty name is replaced by the word Query, so that the documentation is not taken for the
    // name.
    EXPECT_EQ(queryHeaderLine("", "doc"), "QUERY Query doc");
    // The name is cut to 30 characters and the documentation to 60.
    EXPECT_EQ(queryHeaderLine(std::string(40, 'n'), std::string(70, 'd')),
              "QUERY " + std::string(30, 'n') + " " + std::string(60, 'd'));
}

TEST_F(QueryFiles, ThreeBlocksListThreeNamesAndTheSecondReadsUpToTheThird) {
    const QueryFile file = fileOf(
        "A line before the first block is ignored\r\n"
        "\r\n"
        "QUERY men Only men\r\n"
        "   IF SEX IS Male\r\n"
        "\r\n"
        "query older\r\n"
        "  IF AGE > 50\r\n"
        "\r\n"
        "Query broken Names a field that is not there\r\n"
        "   IF TOWN IS Harbour\r\n"
        "ANDIF AGE < 5\r\n");
    // Reading the file only finds the blocks. The unknown field in the third is no error until
    // that block is loaded.
    ASSERT_EQ(file.blocks.size(), 3u);
    EXPECT_EQ(file.blocks[0].name, "men");
    EXPECT_EQ(file.blocks[0].documentation, "Only men");
    EXPECT_EQ(file.blocks[1].name, "older");
    EXPECT_EQ(file.blocks[1].documentation, "");
    EXPECT_EQ(file.blocks[2].name, "broken");
    // Blocks are indexed from 0, so this is "older". Running on into the third block would fail at
    // TOWN; stopping in time leaves ages over 50, cases 2, 3 and 6.
    const QueryLoad load = loadQuery(file, 1);
    ASSERT_EQ(load.result, SelectResult::Done) << load.line;
    EXPECT_EQ(selection().list.activeCount(), 1);
    EXPECT_EQ(activeCases(), (Cases{2, 3, 6}));
}

TEST_F(QueryFiles, ABlockNamingAMissingFieldStopsAtThatLineLeavingNoConditionAndTheCases) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Female), SelectResult::Done);
    const std::vector<std::uint8_t> cases = statuses();
    const QueryFile file = fileOf("QUERY broken\r\n   IF SEX IS Male\r\nANDIF TOWN IS Harbour\r\n");
    const QueryLoad load = loadQuery(file, 0);
    EXPECT_EQ(load.result, SelectResult::BadLine);
    EXPECT_EQ(load.line, "ANDIF TOWN IS Harbour");
    // Lines are counted from 1 in the file, header included.
    EXPECT_EQ(load.lineNumber, 3);
    EXPECT_EQ(resultMessage(load.result).line1, "Error in the line");
    EXPECT_FALSE(selection().list.hasConditions());
    // The SEX line before the error was good, yet it is not kept either.
    EXPECT_EQ(selection().list.storedCount(), 0);
    // The statuses still show the female selection although the list is now empty: a refused load
    // clears the conditions but does not select again.
    EXPECT_EQ(statuses(), cases);
}

TEST_F(QueryFiles, WordsAreReadInAnyCase) {
    // Words joined by an underscore form one phrase, so paper_products finds only case 1, while
    // two separate words match on either and find 1, 4 and 7. A range includes its ends: 20 to 70
    // keeps case 2, aged 70. Unknown words after a known label are ignored, a second IF starts
    // again, and NOTIF negates what came before it. An ANDIF on the first line acts as an IF, and
    // an empty block selects all undeleted cases.
    const struct {
        const char* block;
        Cases active;
    } cases[] = {
        {"if sex is male\r\n", {1, 3}},
        {"   If Sex Is MALE\r\n", {1, 3}},
        {"IF NOTE STARTSWITH paper\r\n", {1, 4}},
        {"IF NOTE starts_with PAPER\r\n", {1, 4}},
        {"IF NOTE @Contains paper_products\r\n", {1}},
        {"IF NOTE contains paper products\r\n", {1, 4, 7}},
        {"IF ACTIV =(and_only) angling travel_agent_or_tour_operator_trips\r\n", {1}},
        {"IF ACTIV =(OR) angling\r\n& boating\r\n", {1, 2, 4, 7}},
        {"IF AGE in_the_range\r\n& 20\r\n&   70\r\n", {1, 2, 4, 6}},
        {"IF SEX IS Male unknown words\r\n", {1, 3}},
        {"IF SEX IS male\r\nIF SEX IS female\r\n", {2, 4, 6, 7}},
        {"IF SEX IS male\r\nNOTIF\r\nANDIF AGE < 50\r\n", {4, 7}},
        {"ANDIF AGE < 15\r\n", {7}},
        {"IF AGE <> 30 $70\r\n", {3, 4, 6, 7}},
        {"", {1, 2, 3, 4, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        // Without this, a block that is empty or starts with ANDIF could pass or fail because of
        // the row before it.
        clearIf();
        const QueryLoad load = loadQuery(fileOf(std::string("QUERY q\r\n") + c.block), 0);
        ASSERT_EQ(load.result, SelectResult::Done) << load.lineNumber << ": " << load.line;
        EXPECT_EQ(activeCases(), c.active);
    }
    // Comment operands are kept in upper case.
    loadQuery(fileOf("QUERY q\r\nIF NOTE IS paper_products\r\n"), 0);
    // Conditions are numbered from 1. The underscore stays in the stored value.
    EXPECT_EQ(selection().list.condition(1).value, "PAPER_PRODUCTS");
}

TEST_F(QueryFiles, LinesThatCannotBeReadStopTheLoad) {
    const struct {
        const char* block;
        int lineNumber;
    } cases[] = {
        {"WHEN SEX IS Male\r\n", 2},
        {"& Male\r\n", 2},
        {"NOTIF\r\n", 2},
        {"IF\r\n", 2},
        {"IF SEX\r\n", 2},
        {"IF SEX BETWEEN Male\r\n", 2},
        {"IF SEX > Male\r\n", 2},                 // not an operator of a choice question
        {"IF SEX IS Other\r\n", 2},               // no response of that label
        {"IF AGE > old\r\n", 2},
        {"IF AGE > 1 2\r\n", 2},
        {"IF AGE in_the_range 1\r\n", 2},
        {"IF VISIT = 19950230\r\n", 2},
        {"IF VISIT TODAY 19950101\r\n", 2},
        {"IF ARRIVE < 9:30\r\n", 2},
        {"IF NOTE IS_BLANK x\r\n", 2},
        {"IF SEX IS Male\r\nANDIF AGE > 1\r\n& 2\r\nORIF X IS y\r\n", 3},  // the condition over two lines
        {"IF SEX IS Male\r\nANDIF AGE > 1\r\n& 2\r\n", 3},
        {"IF \xAF IS Male\r\n", 2},               // the integrity field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        // Set again for each row, since the failed load empties the list and the checks below need
        // conditions that can be lost.
        ASSERT_EQ(make("SEX", Combination::If, OpIs, Female), SelectResult::Done);
        const std::vector<std::uint8_t> cases_ = statuses();
        const QueryLoad load = loadQuery(fileOf(std::string("QUERY q\r\n") + c.block), 0);
        EXPECT_EQ(load.result, SelectResult::BadLine);
        EXPECT_EQ(load.lineNumber, c.lineNumber);
        EXPECT_FALSE(selection().list.hasConditions());
        EXPECT_EQ(statuses(), cases_);
    }
}

TEST_F(QueryFiles, ABlockOfMoreThanSixteenConditionsIsRefused) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Female), SelectResult::Done);
    const std::vector<std::uint8_t> cases = statuses();
    std::string block = "QUERY many\r\nIF AGE > 0\r\n";
    // Makes 16 lines after the IF, 17 conditions in all. Each is valid alone, so only their number
    // can cause the refusal.
    for (int i = 2; i <= 17; ++i) block += "ANDIF AGE > " + std::to_string(i) + "\r\n";
    const QueryLoad load = loadQuery(fileOf(block), 0);
    EXPECT_EQ(load.result, SelectResult::TooMany);
    EXPECT_EQ(load.lineNumber, 18);
    EXPECT_FALSE(selection().list.hasConditions());
    EXPECT_EQ(statuses(), cases);
}

TEST_F(QueryFiles, AFileWithoutQueriesOffersNothing) {
    ASSERT_EQ(make("SEX", Combination::If, OpIs, Female), SelectResult::Done);
    // A copy, since the list itself is what the load might change.
    const ConditionList before = selection().list;
    // The first line would be a valid condition, but without a header above it no block begins.
    put(queryFile, "   IF SEX IS Male\r\nnothing here\r\n");
    QueryFile file;
    EXPECT_EQ(readQueryFile(queryFile, file), SelectResult::NoQueries);
    EXPECT_TRUE(file.blocks.empty());
    EXPECT_EQ(loadQuery(file, 0).result, SelectResult::NoQueries);
    // Unlike a load that stops at a bad line, this one leaves the conditions in force untouched.
    EXPECT_EQ(selection().list.bytes(), before.bytes());
    EXPECT_FALSE(resultMessage(SelectResult::NoQueries).line1.empty());
}

TEST_F(QueryFiles, AMissingFileIsReported) {
    // Queued first, because the box opens inside the read and takes its answer from the key queue.
    key(13);  // answers the message box
    QueryFile file;
    EXPECT_EQ(readQueryFile(base + "none.QUE", file), SelectResult::ReadError);
    EXPECT_TRUE(shown("File not found"));
}

TEST_F(QueryFiles, BlocksWithoutAName) {
    // Lines ending in a bare line feed are accepted as well.
    const QueryFile file = fileOf("QUERY\nIF SEX IS Male\nQUERY x " + std::string(80, 'd') + "\n");
    ASSERT_EQ(file.blocks.size(), 2u);
    // A header with no name lists the block as "query", so that it can still be chosen.
    EXPECT_EQ(file.blocks[0].name, "query");
    EXPECT_EQ(file.blocks[1].documentation, std::string(60, 'd'));
    // The second header is the third line of the file, so an end of 2 keeps it out of the first
    // block.
    EXPECT_EQ(file.blocks[0].end, 2u);
}

}  // namespace
}  // namespace qx::select
