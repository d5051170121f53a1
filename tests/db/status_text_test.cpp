// What row 24 says about the open survey and database.
#include "db/status_text.h"

#include <gtest/gtest.h>

namespace qx::db {
namespace {

// Each variant of the open database is a copy of the filled facts with one matter changed, so
// those facts must be complete before the first copy is made.
TEST(StatusText, EachStateOfSurveyAndDatabase) {
    StatusFacts open;
    open.surveyOpen = open.databaseOpen = true;
    open.databaseName = "C:\\DATA\\TOUR.DAT";
    open.caseCount = 12;
    open.activeCount = 10;
    StatusFacts shared = open;
    shared.shared = true;
    StatusFacts entering = open;
    entering.counter = CaseCounter::Entering;
    entering.caseNumber = 13;
    StatusFacts viewing = open;
    viewing.counter = CaseCounter::Viewing;
    viewing.caseNumber = 5;
    StatusFacts notLoaded = open;
    // The count of 10 stays in the facts; the text has to leave it out on this flag alone.
    notLoaded.activeKnown = false;
    // Neither survey nor database is open here, and the survey is the one reported, so its check
    // has to come first.
    StatusFacts noSurvey;
    StatusFacts noDatabase;
    noDatabase.surveyOpen = true;
    StatusFacts longName = open;
    // With room for 40 characters the counts and the two blanks before them take 20. That leaves
    // 20 for the name: three dots and its last 17 characters.
    longName.databaseName = "/home/someone/surveys/2026/spring/tourism.dat";
    struct Case {
        const char* what;
        StatusFacts facts;
        std::size_t room;
        std::string text;
    } cases[] = {
        {"totals", open, 70, "C:\\DATA\\TOUR.DAT  Cases 12 active 10"},
        {"shared", shared, 70, "(Net) C:\\DATA\\TOUR.DAT  Cases 12 active 10"},
        {"entering", entering, 70, "C:\\DATA\\TOUR.DAT  Case 13  F1-S = Save"},
        {"viewing", viewing, 70, "C:\\DATA\\TOUR.DAT  Case 5 of 12 active 10"},
        {"active cases not yet known", notLoaded, 70, "C:\\DATA\\TOUR.DAT  Cases 12"},
        {"no survey", noSurvey, 70, "Survey file not open"},
        {"no database", noDatabase, 70, "Database file not open"},
        {"a name too long keeps its end", longName, 40, "...pring/tourism.dat  Cases 12 active 10"},
    };
    for (const Case& c : cases) {
        std::string text = statusDetailText(c.facts, c.room);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_LE(text.size(), c.room) << c.what;
    }
}

}  // namespace
}  // namespace qx::db
