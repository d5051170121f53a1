// The example database: examples/tourism.dat is exactly what the generator
// makes of examples/tourism.sur, it is a sound database, and every answer in
// it is one the survey accepts, reached by the survey's skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "database_image.h"
#include "example_database.h"
#include "survey/batch_check.h"
#include "survey/database_fields.h"
#include "survey/survey_test_util.h"
#include "ui/dates.h"

namespace qx::example {
namespace {

using survey::SurveyItem;
using survey::SurveyModel;
using test::DatabaseImage;

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value. After a
// failure the caller still gets the model and goes on with it.
SurveyModel compiledExample(const std::string& name) {
    survey::BatchResult r = survey::compileSurveyQuietly(test::examplePath(name));
    EXPECT_EQ(r.ioError, 0) << name;
    EXPECT_TRUE(r.errors.empty()) << name;
    return r.model;
}

// Builds a database in memory. The same model, count and seed must give the same bytes, which the
// comparison with the checked-in file depends on.
std::vector<std::uint8_t> generated(const SurveyModel& model, int cases, std::uint64_t seed) {
    std::vector<std::uint8_t> bytes;
    std::string problem;
    EXPECT_TRUE(buildExampleDatabase(model, cases, seed, bytes, problem)) << problem;
    return bytes;
}

// Returns the first question of that name, or null. The place in model.items is stored through at
// on a hit and left alone on a miss. The pointer is into the model, which must outlive it.
const SurveyItem* questionNamed(const SurveyModel& model, const std::string& name, std::size_t* at = nullptr) {
    for (std::size_t i = 0; i < model.items.size(); ++i)
        if (model.items[i].isQuestion() && model.items[i].name == name) {
            if (at) *at = i;
            return &model.items[i];
        }
    return nullptr;
}

// A code line refers to its question by the question's index in model.items, so that index is what
// the caller passes. The codes come back in the order of the survey, which the check of
// all-that-apply answers relies on.
std::vector<const SurveyItem*> codeLines(const SurveyModel& model, std::size_t question) {
    std::vector<const SurveyItem*> codes;
    for (const SurveyItem& it : model.items)
        if (it.isCode() && it.question == static_cast<int>(question)) codes.push_back(&it);
    return codes;
}

// Empty text is refused too, so what passes can go to std::stoi without it throwing for want of a
// number.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Length and digits come first so that the three pieces can be cut and converted. 19950230 gets
// past them and is split into 1995, 2 and 30 for the calendar check.
bool validStoredDate(const std::string& s) {
    if (s.size() != 8 || !allDigits(s)) return false;
    return ui::isValidDate(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2)));
}

// The same for HHMMSS: 093000 is split into 9, 30 and 0.
bool validStoredTime(const std::string& s) {
    if (s.size() != 6 || !allDigits(s)) return false;
    return ui::isValidTime(std::stoi(s.substr(0, 2)), std::stoi(s.substr(2, 2)), std::stoi(s.substr(4, 2)));
}

// What is wrong with a field's raw text as an answer to its question in
// record n; empty when nothing is.
std::string answerProblem(const SurveyModel& model, const db::FieldDef& f, const std::string& raw, std::uint32_t n) {
    std::size_t at = 0;
    const SurveyItem* q = questionNamed(model, f.name, &at);
    if (!q) return "no question";
    std::size_t first = raw.find_first_not_of(' ');
    // A blank field is a fair answer in general, since skips pass questions over; whether the skip
    // was right is for a later test. CASE, DATE and TIME are different when automatic, and must be
    // filled in every record.
    if (first == std::string::npos) {
        bool stamped = q->flag == survey::FlagAutomatic &&
                       (q->name == "CASE" || q->name == "DATE" || q->name == "TIME");
        return stamped ? "automatic field left blank" : "";
    }
    std::string text = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    bool leftAligned = first == 0;
    // The case number is the record's own number, counted from 1 with deleted records included:
    // record 7 holds "7" in the first column.
    if (q->flag == survey::FlagAutomatic && q->name == "CASE")
        return leftAligned && text == std::to_string(n) ? "" : "not the case number, left-aligned";
    std::vector<const SurveyItem*> codes = codeLines(model, at);
    switch (q->type) {
        case survey::MultipleChoice:
        case survey::WeightedScore: {
            // The whole text must equal one code, so part of a code or two codes together fail.
            bool isCode = std::any_of(codes.begin(), codes.end(), [&](const SurveyItem* c) { return c->name == text; });
            return leftAligned && isCode ? "" : "not one of the codes, left-aligned";
        }
        case survey::AllThatApply: {
            if (!leftAligned || text.find(' ') != std::string::npos) return "not left-aligned codes";
            // Each character is one code, and the places of the codes must rise. With codes A, B
            // and C, "AC" gives 0 and 2 and passes; "CA" fails at A, as 0 is not above 2, and "AA"
            // fails because 0 is not above 0. Starting at -1 lets the first code through.
            long last = -1;
            for (char ch : text) {
                auto it = std::find_if(codes.begin(), codes.end(), [&](const SurveyItem* c) { return c->name[0] == ch; });
                if (it == codes.end()) return std::string("unknown code ") + ch;
                long index = it - codes.begin();
                if (index <= last) return "codes repeated or out of code order";
                last = index;
            }
            return "";
        }
        case survey::NumberQuestion:
        case survey::NumberRanges: {
            // Numbers are set against the right edge, unlike codes and comments, so the last
            // column may not be blank.
            if (raw.back() == ' ') return "number not right-aligned";
            // One leading minus is allowed; a decimal point or a plus sign fails the digit check.
            std::string digits = text[0] == '-' ? text.substr(1) : text;
            if (!allDigits(digits)) return "not a whole number";
            if (q->type == survey::NumberQuestion) return "";
            // Each bound starts from the opposite default, so that the ranges of the codes take
            // its place. The value is held against the lowest low and the highest high: ranges 1
            // to 5 and 6 to 9 give 1 to 9.
            double v = std::stod(text), low = survey::RangeHighDefault, high = survey::RangeLowDefault;
            for (const SurveyItem* c : codes) {
                low = std::min(low, c->low);
                high = std::max(high, c->high);
            }
            return v >= low && v <= high ? "" : "outside the coded ranges";
        }
        case survey::CommentQuestion: {
            // Printable means plain ASCII, 32 to 126. Bytes above that fail whether char is signed
            // or not.
            bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 127; });
            return leftAligned && printable ? "" : "not left-aligned printable text";
        }
        // The raw text is checked, not the trimmed one, so a blank anywhere in the field makes the
        // date or the time below invalid.
        case survey::DateQuestion: return validStoredDate(raw) ? "" : "not a valid YYYYMMDD date";
        case survey::TimeQuestion: return validStoredTime(raw) ? "" : "not a valid HHMMSS time";
        default: return "a field for a question that has none";
    }
}

// The ASSERT leaves just this function; a caller with a second database to check goes on to it.
void expectEveryAnswerValid(const SurveyModel& model, const std::vector<std::uint8_t>& bytes, const char* what) {
    DatabaseImage image = test::readImage(bytes);
    ASSERT_EQ(image.verdict, db::HeaderVerdict::Valid) << what;
    int problems = 0;
    constexpr int Shown = 10;
    for (std::uint32_t n = 1; n <= image.recordCount; ++n) {
        auto rec = image.record(bytes, n);
        for (const db::FieldDef& f : image.header.fields) {
            if (db::isEndMarkName(f.name)) continue;
            std::string raw(db::fieldText(rec, f));
            std::string p = answerProblem(model, f, raw, n);
            // The counter goes up for a bad answer alone, because of the order of the two tests.
            // The first ten are reported one by one; the rest are still counted and show in the
            // total at the end.
            if (p.empty() || ++problems > Shown) continue;
            ADD_FAILURE() << what << " record " << n << " " << f.name << " \"" << raw << "\": " << p;
        }
    }
    EXPECT_EQ(problems, 0) << what;
}

TEST(ExampleData, CheckedInFileIsWhatTheGeneratorMakes) {
    std::vector<std::uint8_t> made = generated(compiledExample("tourism.sur"), DefaultCaseCount, DefaultSeed);
    std::vector<std::uint8_t> checkedIn = test::fileBytes(test::examplePath("tourism.dat"));
    // An empty vector also stands for a file that could not be read, so this is told apart from a
    // file that is out of date.
    ASSERT_FALSE(checkedIn.empty()) << "examples/tourism.dat is missing";
    // Compared inside EXPECT_TRUE so that a difference prints the advice on rebuilding and not the
    // contents of two databases.
    EXPECT_TRUE(made == checkedIn) << "examples/tourism.dat is out of date with the generator or tourism.sur; "
                                      "rebuild it with `ninja -C build example_data`";
}

TEST(ExampleData, IsASoundDatabaseOfTheSurvey) {
    SurveyModel model = compiledExample("tourism.sur");
    std::vector<std::uint8_t> bytes = test::fileBytes(test::examplePath("tourism.dat"));
    DatabaseImage image = test::readImage(bytes);
    ASSERT_EQ(image.verdict, db::HeaderVerdict::Valid);
    EXPECT_EQ(image.header.version(), db::VersionWritten);
    // This count is worked out from the size of the file, the next one is stored in the header;
    // the two must agree.
    EXPECT_EQ(image.recordCount, 300u);
    EXPECT_EQ(image.header.storedRecordCount(), 300u);
    EXPECT_EQ(image.trailing, 0);
    EXPECT_EQ(image.header.lastUpdate().year, 1995);
    ASSERT_TRUE(image.header.hasEndMarkField);
    // Every record ends in the integrity byte, so with no trailing bytes it is also the last byte
    // of the file. A closing 0x1A, as dBase files often have, would show up here.
    EXPECT_EQ(bytes.back(), db::EndMarkByte) << "no end-of-file byte after the last record";

    std::vector<survey::DatabaseField> expected = survey::databaseFields(model);
    // The file has one field more than the survey asks for, the integrity field. The loop compares
    // from the front, so the survey's fields must come first and in the same order.
    ASSERT_EQ(image.header.fields.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(image.header.fields[i].name, expected[i].name);
        EXPECT_EQ(image.header.fields[i].dbType, expected[i].type) << expected[i].name;
        EXPECT_EQ(image.header.fields[i].width, expected[i].width) << expected[i].name;
    }
    int deleted = 0;
    for (std::uint32_t n = 1; n <= image.recordCount; ++n) {
        auto rec = image.record(bytes, n);
        EXPECT_TRUE(rec[0] == db::LiveFlag || rec[0] == db::DeletedFlag) << "record " << n;
        EXPECT_EQ(rec.back(), db::EndMarkByte) << "record " << n;
        // The comparison adds 1 for a deleted record and 0 for a live one.
        deleted += rec[0] == db::DeletedFlag;
    }
    // At least one deleted record, so that readers meet the case, and at most a tenth of the 300.
    EXPECT_GE(deleted, 1);
    EXPECT_LE(deleted, 30);
}

TEST(ExampleData, EveryFieldHoldsAnAnswerItsQuestionAccepts) {
    expectEveryAnswerValid(compiledExample("tourism.sur"), test::fileBytes(test::examplePath("tourism.dat")),
                           "tourism.dat");
    // Any survey, not only the one the named answers were written for.
    SurveyModel tavern = compiledExample("tavern.sur");
    // 200 cases made in memory with a fixed seed, so a failure comes back the same on each run.
    expectEveryAnswerValid(tavern, generated(tavern, 200, 42), "tavern");
}

// The answers of every record of tourism.dat, by field name.
std::vector<std::map<std::string, std::string>> tourismCases() {
    std::vector<std::uint8_t> bytes = test::fileBytes(test::examplePath("tourism.dat"));
    DatabaseImage image = test::readImage(bytes);
    std::vector<std::map<std::string, std::string>> cases;
    // Records count from 1 and the vector from 0: record 1 is cases[0]. Deleted records are
    // included, so they have to keep the rules of the survey as well.
    for (std::uint32_t n = 1; n <= image.recordCount; ++n) cases.push_back(test::trimmedFields(image, image.record(bytes, n)));
    return cases;
}

// True when all the named fields are empty. A name that is not a field makes at() throw, so a
// misspelt name fails the test instead of passing as blank.
bool blank(const std::map<std::string, std::string>& c, std::initializer_list<const char*> names) {
    return std::all_of(names.begin(), names.end(), [&](const char* n) { return c.at(n).empty(); });
}

TEST(ExampleData, QuestionsPassedOverBySkipsStayBlank) {
    auto cases = tourismCases();
    ASSERT_EQ(cases.size(), 300u);
    int dayVisits = 0, business = 0, noContact = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // Puts the case number into each failure below, which would otherwise not tell which of
        // the 300 cases it came from.
        SCOPED_TRACE("case " + c.at("CASE"));
        EXPECT_EQ(c.at("RESIDENT"), "N") << "AbortCase: residents are never saved";
        EXPECT_FALSE(c.at("COUNTRY").empty()) << "required";
        EXPECT_FALSE(c.at("PURPOSE").empty()) << "required";
        // FIRSTVIS: Y asks SOURCE and passes over TIMES; N goes to TIMES.
        if (c.at("FIRSTVIS") == "Y") {
            EXPECT_TRUE(blank(c, {"TIMES"}) && !c.at("SOURCE").empty());
        }
        if (c.at("FIRSTVIS") == "N") {
            EXPECT_TRUE(blank(c, {"SOURCE"}) && !c.at("TIMES").empty());
        }
        // PURPOSE goes on at PARTY; business alone takes the list
        // BUSINESS ARRIVAL TO ACCCOST TRANSP.
        if (c.at("PURPOSE") == "3") {
            // Counted, as are day visits and refused contacts, so that the end of the test can
            // show these branches were really taken.
            ++business;
            EXPECT_TRUE(blank(c, {"PARTY", "CHILDREN", "KIDAGES", "ARRTIME"}));
            EXPECT_FALSE(c.at("BUSINESS").empty());
            EXPECT_FALSE(c.at("ARRIVAL").empty());
        } else {
            EXPECT_TRUE(blank(c, {"BUSINESS"}));
            EXPECT_FALSE(c.at("PARTY").empty());
        }
        // Down on CHILDREN passes over KIDAGES; ages only for children.
        if (c.at("CHILDREN").empty() || c.at("CHILDREN") == "0") {
            EXPECT_TRUE(blank(c, {"KIDAGES"}));
        }
        // The SKIP question: overnight stays or day visits, never both.
        EXPECT_TRUE(c.at("ARRIVAL").empty() != c.at("ARRTIME").empty());
        // Exactly one of ARRIVAL and ARRTIME is filled at this point, so an arrival time alone
        // marks a day visit, and the questions about the stay must then be blank.
        if (!c.at("ARRTIME").empty()) {
            ++dayVisits;
            EXPECT_TRUE(blank(c, {"NIGHTS", "ACCOM", "ACCOMOTH", "ACCCOST"}));
        } else {
            EXPECT_FALSE(c.at("NIGHTS").empty());
            EXPECT_FALSE(c.at("ACCOM").empty());
        }
        if (c.at("ACCOM") != "O") {
            EXPECT_TRUE(blank(c, {"ACCOMOTH"}));
        }
        if (c.at("ACCOM") == "F") {
            EXPECT_TRUE(blank(c, {"ACCCOST"}));
        }
        if (c.at("TRANSP") != "9") {
            EXPECT_TRUE(blank(c, {"TRANSOTH"}));
        }
        // CONTACT N ends the case (Nextcase).
        if (c.at("CONTACT") == "N") {
            ++noContact;
            EXPECT_TRUE(blank(c, {"NAME", "ADDRESS", "POSTCODE", "PHONE", "PHONE2"}));
        } else {
            EXPECT_FALSE(c.at("NAME").empty());
        }
        // Holds for cases without contact too, where both are blank.
        EXPECT_EQ(c.at("PHONE2"), c.at("PHONE")) << "verified against PHONE";
    }
    // Every path through the form is taken by some cases.
    EXPECT_GT(dayVisits, 10);
    EXPECT_GT(business, 5);
    // Both answers to CONTACT must be well represented: from 31 to 269 of the 300 cases end there.
    EXPECT_GT(noContact, 30);
    EXPECT_LT(noContact, 270);
}

// Takes a full YYYYMMDD text; std::stoi throws on a blank one, so callers test for that first. Day
// numbers make differences right across months: 19950730 to 19950801 is 2 days, while the plain
// numbers differ by 71.
std::int32_t dayOf(const std::string& stored) {
    return ui::dateToDayNumber(std::stoi(stored.substr(0, 4)), std::stoi(stored.substr(4, 2)),
                               std::stoi(stored.substr(6, 2)));
}

TEST(ExampleData, AnswersAgreeWithEachOther) {
    auto cases = tourismCases();
    std::string previousStamp;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + c.at("CASE"));
        // Date and time are 8 and 6 digits with leading zeros, so comparing the joined text
        // compares the moments. Two cases with the same stamp are allowed.
        std::string stamp = c.at("DATE") + c.at("TIME");
        EXPECT_GE(stamp, previousStamp) << "cases are entered in time order";
        previousStamp = stamp;
        EXPECT_TRUE(c.at("DATE") >= "19950601" && c.at("DATE") <= "19950831") << c.at("DATE");
        if (!c.at("CHILDREN").empty()) {
            // Strictly fewer, since the party counts the person interviewed: a party of 4 has at
            // most 3 children.
            EXPECT_LT(std::stoi(c.at("CHILDREN")), std::stoi(c.at("PARTY")));
        }
        if (!c.at("ARRIVAL").empty()) {
            int since = dayOf(c.at("DATE")) - dayOf(c.at("ARRIVAL"));
            EXPECT_GE(since, 0) << "arrived after the interview";
            // Someone who came 3 days before the interview must be staying 3 nights or more.
            // Exactly 3 is accepted, for a guest leaving that day.
            EXPECT_GE(std::stoi(c.at("NIGHTS")), since) << "the stay is shorter than the days since arrival";
        }
        if (!c.at("ARRTIME").empty()) {
            // Both are six digits, so text order is time order. A day visitor arrived earlier on
            // the day of the interview.
            EXPECT_LT(c.at("ARRTIME"), c.at("TIME"));
        }
    }
}

TEST(ExampleData, SeedAndCountChooseTheCases) {
    SurveyModel model = compiledExample("tourism.sur");
    std::vector<std::uint8_t> a = generated(model, 20, 1), b = generated(model, 20, 2);
    DatabaseImage ia = test::readImage(a), ib = test::readImage(b);
    EXPECT_EQ(ia.recordCount, 20u);
    // The header's length follows from the fields of the survey, so the seed must not change it;
    // the answers after it do differ.
    EXPECT_EQ(ia.header.headerLength, ib.header.headerLength);
    EXPECT_NE(a, b);
    // Building again with the first seed must repeat every byte.
    EXPECT_EQ(a, generated(model, 20, 1));
}

TEST(ExampleData, RefusesWhatCannotBeMade) {
    SurveyModel tourism = compiledExample("tourism.sur");
    struct Case {
        const char* what;
        int cases;
        std::string survey;  // empty: tourism.sur
        std::string problem;
    } cases[] = {
        {"no cases", 0, "", "the number of cases must be 1 to 1000000"},
        {"case numbers wider than CASE", 100000, "", "case numbers up to 100000 do not fit the CASE field (width 5)"},
        {"a memo question", 5, "A Sex\nM = Male\nF = Female\nN (M) Notes\n",
         "Memo fields not allowed N (line 4)"},
        {"no question with a field", 5, "& Just text\n", "Not enough fieldnames"},
    };
    for (const Case& c : cases) {
        SurveyModel model = tourism;
        // A case with survey text of its own swaps the model for the one compiled from it.
        if (!c.survey.empty()) model = survey::testing::compileText(c.survey).model;
        // Filled beforehand, so that finding it empty shows the builder cleared it on failure and
        // did not merely leave it untouched.
        std::vector<std::uint8_t> out{1, 2, 3};
        std::string problem;
        EXPECT_FALSE(buildExampleDatabase(model, c.cases, DefaultSeed, out, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

}  // namespace
}  // namespace qx::example
