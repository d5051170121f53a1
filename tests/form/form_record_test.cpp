// Records to the form and back: what loadCaseIntoForm reads is what
// buildRecordFromForm writes, on the example study's cases too.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/case_store.h"
#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Puts records into the form and takes them out again, comparing the bytes with what went in. A
// round trip opens a survey, then a database, builds the form and orders its groups for the mode
// before a case is loaded. Two tests also drive the form with keys, to see what typed text and new
// answers leave in a field. The form and the open database are shared state, so a value left from
// one load could turn up in the next.
class FormRecordTest : public FormTest {
protected:
    static std::string text(const std::vector<std::uint8_t>& r) { return std::string(r.begin(), r.end()); }
};

constexpr char Visitor[] =
    "@CASE (N 5) Number\n"
    "@DATE (D) Date\n"
    "@TIME (T) Time\n"
    "SITE Site\nH = Harbour\nB = Beach\nOT = Old_town\n"
    "ACTIV+ Done\nS = Swimming\nW = Walking\nC = Cycling\nB = Boat\n"
    "RATE (W 2) Rating\n+2 = Much_better\n0 = Same\n-2 = Much_worse\nX = Cannot_say\n"
    "NIGHTS (N 3) Nights\n1 3 = Short\n4 90 = Long\n"
    "SPEND (N 6) Spend\n"
    "ARRIVAL (D) Arrival\n"
    "ARRTIME (T) Arrival time\n"
    "COMMENTS (C 120) Comments\n";

TEST_F(FormRecordTest, ACaseLoadedAndWrittenBackIsTheSameRecord) {
    openSurvey(Visitor);
    openDatabase();
    ASSERT_TRUE(buildForm());
    const std::string longText(100, 'x');
    // From full to sparse to empty, so that a value left in the form by the case before would be
    // written out and break the comparison. The 100 x's give COMMENTS a long stretch with no space
    // to wrap at.
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"CASE", "12"}, {"DATE", "19950704"}, {"TIME", "093000"}, {"SITE", "OT"}, {"ACTIV", "SWB"},
         {"RATE", "-2"}, {"NIGHTS", "  7"}, {"SPEND", "   150"}, {"ARRIVAL", "19950701"}, {"ARRTIME", "141500"},
         {"COMMENTS", "Lovely beaches, " + longText + " the end"}},
        {{"CASE", "13"}, {"SITE", "H"}, {"RATE", "X"}},
        {},
    };
    for (const auto& values : cases) {
        auto stored = recordWith(values);
        reorderGroups(EditMode);
        loadCaseIntoForm(stored);
        // Starting from blanks makes a field that is never written show up as a difference; a copy
        // of stored would hide it.
        std::vector<std::uint8_t> written(stored.size(), ' ');
        buildRecordFromForm(written);
        EXPECT_EQ(text(written), text(stored));
    }
}

TEST_F(FormRecordTest, EachKindIsStoredAsTheFileFormatSays) {
    openSurvey(Visitor);
    openDatabase();
    ASSERT_TRUE(buildForm());
    reorderGroups(EditMode);
    // All that apply comes back in code order; numbers right-aligned; the case number left-aligned.
    loadCaseIntoForm(recordWith({{"CASE", "  12"}, {"ACTIV", "BS"}, {"NIGHTS", "7"}, {"SPEND", "150   "}}));
    EXPECT_EQ(field("CASE"), "12   ");
    // Code order is the order of the survey's lines (S, W, C, B), not the alphabet: BS comes back
    // as SB, filled to one column for each of the four codes.
    EXPECT_EQ(field("ACTIV"), "SB  ");
    EXPECT_EQ(field("NIGHTS"), "  7");
    EXPECT_EQ(field("SPEND"), "   150");
}

struct NumberCase {
    const char* name;
    int width;
    int decimals;       // of the database field
    const char* typed;
    const char* stored;  // nullptr: refused with "Not a valid number"
};

class NumberFields : public FormRecordTest, public ::testing::WithParamInterface<NumberCase> {};

// A number field holds the number the typed text reads as, right-aligned
// with the field's decimals; other text never reaches it.
TEST_P(NumberFields, HoldTheNumberReadOrNothing) {
    const NumberCase& c = GetParam();
    openSurvey("N (N " + std::to_string(c.width) + ") Amount\nNEXT (C 3) Next\n");
    // The survey line here gives only a width, so the decimals are set in the field definition of
    // N, the first one.
    openDatabase([&c](std::vector<db::FieldDef>& defs) { defs.front().decimals = c.decimals; });
    startCase(AppendMode);
    // Down leaves the box, which is when the text is read as a number; NEXT is there to give it
    // somewhere to go. The last Esc leaves the form.
    keys(std::string(c.typed) + "<D>");
    if (!c.stored) keys(" <Esc>");  // the message, then Esc clears the box
    keys("<Esc>");
    run();
    EXPECT_EQ(shown("Not a valid number"), c.stored == nullptr);
    EXPECT_EQ(field("N"), c.stored ? c.stored : std::string(static_cast<std::size_t>(c.width), ' '));
}

// With 0 decimals the typed ones stay, less a trailing zero: 1,200.50 becomes 1200.5. With
// decimals set they are fixed: 2.25 to one place is 2.3, and 1234 to two places is 1234.00, seven
// characters for five columns, so it is refused. The zero before the point goes when there is no
// room: 0.5 needs three columns, .5 fits two.
INSTANTIATE_TEST_SUITE_P(
    Typed, NumberFields,
    ::testing::Values(NumberCase{"dollars_and_commas", 8, 0, "$1,200", "    1200"},
                      NumberCase{"decimals_kept", 8, 0, "1,200.50", "  1200.5"},
                      NumberCase{"field_decimals", 8, 2, "1200", " 1200.00"},
                      NumberCase{"field_decimals_round", 8, 1, "2.25", "     2.3"},
                      NumberCase{"exponent", 8, 0, "1.E3", "    1000"},
                      NumberCase{"negative_fraction", 6, 0, "-0.50", "  -0.5"},
                      NumberCase{"no_room_for_the_zero", 2, 0, ".5", ".5"},
                      NumberCase{"exponent_unfinished", 8, 0, "1e", nullptr},
                      NumberCase{"letters", 8, 0, "12ab", nullptr},
                      NumberCase{"dollar_only", 8, 0, "$", nullptr},
                      NumberCase{"too_wide_for_the_field", 4, 0, "1E9", nullptr},
                      NumberCase{"decimals_too_wide", 5, 2, "1234", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormRecordTest, AnswersThatAreNoneOfTheCodesSurviveASave) {
    openSurvey(Visitor);
    openDatabase();
    ASSERT_TRUE(buildForm());
    reorderGroups(EditMode);
    loadCaseIntoForm(recordWith({{"SITE", "ZZ"}, {"ACTIV", "SQ"}}));
    EXPECT_EQ(field("SITE"), "ZZ");
    EXPECT_EQ(field("ACTIV"), "SQ  ");
    // Answering the question replaces it.
    session.mode = EditMode;
    keys("<E><Esc>");
    run();
    // Enter took Harbour, the first response; its code is filled to the two columns that OT needs.
    // ACTIV was not answered, so its unknown Q stays.
    EXPECT_EQ(field("SITE"), "H ");
    EXPECT_EQ(field("ACTIV"), "SQ  ");
}

TEST_F(FormRecordTest, DisabledQuestionsDoNotWriteTheirField) {
    openSurvey("A (C 3) A\nB (C 3) B\n");
    openDatabase();
    ASSERT_TRUE(buildForm());
    reorderGroups(EditMode);
    auto stored = recordWith({{"A", "old"}, {"B", "old"}});
    loadCaseIntoForm(recordWith({{"A", "new"}, {"B", "new"}}));
    db::workspace().main.fields[0].marked = 0;  // the Query screen unmarked A
    followFieldMarks();
    buildRecordFromForm(stored);
    // Column 0 is the deletion flag, A takes columns 1 to 3 and B 4 to 6: A keeps its old value
    // and only B is overwritten.
    EXPECT_EQ(text(stored).substr(1, 6), "oldnew");
    EXPECT_EQ(currentName(), "B");
}

TEST_F(FormRecordTest, TheExampleStudyRoundTripsCaseByCase) {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
    if (!fs::exists(examples / "tourism.dat")) GTEST_SKIP() << "no example data";
    ASSERT_TRUE(survey::compileSurvey((examples / "tourism.sur").string()));
    ASSERT_TRUE(db::openMainDatabase((examples / "tourism.dat").string()));
    ASSERT_TRUE(buildForm());
    ASSERT_TRUE(db::ensureCasesLoaded());
    db::DatabaseHandle& h = db::workspace().main;
    // Without cases the loop below would pass having compared nothing.
    ASSERT_GT(h.caseCount, 0u);
    const auto length = static_cast<std::size_t>(h.recordLength);
    for (std::uint32_t n = 1; n <= h.caseCount; ++n) {
        ASSERT_TRUE(db::readCase(h, n));
        std::vector<std::uint8_t> stored(h.recordBuffer.begin(), h.recordBuffer.begin() + static_cast<std::ptrdiff_t>(length));
        reorderGroups(EditMode);
        loadCaseIntoForm(stored);
        // Written over a copy first, which shows that saving an untouched case changes no byte;
        // the blank record below then shows that the fields really come from the form.
        std::vector<std::uint8_t> written = stored;
        buildRecordFromForm(written);
        ASSERT_EQ(text(written), text(stored)) << "case " << n;
        // The same answers into a blank record: only the deletion flag and the end mark differ.
        std::vector<std::uint8_t> fresh(length, ' ');
        buildRecordFromForm(fresh);
        fresh.front() = stored.front();
        fresh.back() = stored.back();
        ASSERT_EQ(text(fresh), text(stored)) << "case " << n;
    }
}

}  // namespace
}  // namespace qx::form::testing
