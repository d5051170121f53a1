// Following a survey's skips for one case, as the entry form does: which
// questions are asked, in which order, and how a case ends.
#include "case_walk.h"

#include <gtest/gtest.h>

#include <map>

#include "question_codes.h"
#include "survey/survey_test_util.h"

namespace qx::example {
namespace {

// What a test can check after a walk: how the case ended, the route taken and the answers left in
// the draft.
struct Walk {
    CaseEnd end = CaseEnd::Saved;
    std::string asked;  // the fieldnames in the order asked, blank-separated ("SKIP" for a SKIP question)
    CaseDraft draft;
};

// Walks a survey with scripted answers: a response's code for choice and
// SKIP questions (SKIP's under the key "SKIP"), the text for the others;
// unscripted questions are left blank.
Walk walkWith(const std::string& text, const std::map<std::string, std::string>& script) {
    survey::testing::Compiled compiled = survey::testing::compileText(text);
    EXPECT_TRUE(compiled.errors.empty()) << text;
    const survey::SurveyModel& model = compiled.model;
    Walk w;
    // The callback records each question as the walk reaches it, so the route is seen from outside
    // walkCase. It holds w, model and script by reference and is used only while they live.
    AnswerFor answerFor = [&](std::size_t at, const CaseDraft&) {
        const survey::SurveyItem& q = model.items[at];
        std::string key = q.type == survey::TextOnly ? "SKIP" : q.name;
        w.asked += (w.asked.empty() ? "" : " ") + key;
        Answer a;
        auto it = script.find(key);
        if (it == script.end()) return a;
        // chosenCode is an index into model.items, so the scripted name is looked up among this
        // question's own responses.
        for (std::size_t c : codesOf(model, at))
            if (model.items[c].name == it->second) a.chosenCode = static_cast<int>(c);
        // A choice question gets its code as text as well; a SKIP question has no field, so its
        // text stays empty.
        if (q.type != survey::TextOnly) a.text = it->second;
        return a;
    };
    w.end = walkCase(model, answerFor, w.draft);
    return w;
}

TEST(CaseWalk, ResponseSkipComesBeforeTheQuestionSkip) {
    // Response 1 goes to B against the question's {C}; response 2 has no skip of its own, so {C}
    // applies and B is passed over.
    const std::string s = "A Which? {C}\n1 = One {B}\n2 = Two\nB (C 5) b\nC (C 5) c\nD (C 5) d\n";
    EXPECT_EQ(walkWith(s, {{"A", "1"}}).asked, "A B C D");
    EXPECT_EQ(walkWith(s, {{"A", "2"}}).asked, "A C D");
    EXPECT_EQ(walkWith(s, {}).asked, "A C D") << "leaving a question unanswered follows its question skip";
}

TEST(CaseWalk, ListAsksOnlyTheNamedQuestionsThenGoesOn) {
    // C TO D F names C, D and F; after F the walk goes on in survey order with G. B and E are
    // scripted to show that an answer never asked for does not reach the draft.
    const std::string s = "A (C 1) a {C TO D F}\nB (C 1) b\nC (C 1) c\nD (C 1) d\nE (C 1) e\nF (C 1) f\nG (C 1) g\n";
    Walk w = walkWith(s, {{"A", "x"}, {"B", "x"}, {"E", "x"}});
    EXPECT_EQ(w.asked, "A C D F G");
    EXPECT_FALSE(w.draft.answered("B")) << "passed over, so saved blank";
    EXPECT_FALSE(w.draft.answered("E"));
}

TEST(CaseWalk, ListOnAResponseSpansTwoLines) {
    // ARR TO COST covers whatever lies between in the survey, so N is asked though not named,
    // while Q and DAY are left out. Response 1 has no list and follows {Q}, which passes over W
    // alone.
    const std::string s =
        "P Purpose {Q}\n1 = Fun\n3 = Work {W ARR TO COST\n    T}\nW (C 5) w\nQ (C 1) q\nARR (D) a\nN (N 2) n\n"
        "COST (N 3) c\nDAY (T) d\nT (C 1) t\n";
    EXPECT_EQ(walkWith(s, {{"P", "3"}}).asked, "P W ARR N COST T");
    EXPECT_EQ(walkWith(s, {{"P", "1"}}).asked, "P Q ARR N COST DAY T");
}

TEST(CaseWalk, StarSkipIsTakenOnlyWhenTheQuestionIsLeftBlank) {
    // The star ties the skip to a blank answer: with 3 typed in N, the ages in B are asked.
    const std::string s = "N (N 2) How many? {*C}\nB (C 5) Ages\nC (C 5) c\n";
    EXPECT_EQ(walkWith(s, {}).asked, "N C");
    EXPECT_EQ(walkWith(s, {{"N", "3"}}).asked, "N B C");
}

TEST(CaseWalk, SkipQuestionJumpsToTheChosenCode) {
    const std::string s = "SKIP Staying?\nC = Yes\nB = No\nB (C 1) b\nC (C 1) c\nD (C 1) d\n";
    EXPECT_EQ(walkWith(s, {{"SKIP", "C"}}).asked, "SKIP C D");
    EXPECT_EQ(walkWith(s, {{"SKIP", "B"}}).asked, "SKIP B C D");
}

TEST(CaseWalk, NextcaseEndsTheCaseAndAbortCaseAbandonsIt) {
    // The targets are spelled with an underscore and in lower case, and both are still recognised.
    // Either one ends the walk before B, but the saved case keeps its answer N.
    const std::string s = "A Go on?\nY = Yes\nN = No {Next_Case}\nX = Stop {abortcase}\nB (C 1) b\n";
    Walk next = walkWith(s, {{"A", "N"}});
    EXPECT_EQ(next.end, CaseEnd::Saved);
    EXPECT_EQ(next.asked, "A");
    EXPECT_EQ(next.draft.answerOf("A"), "N");
    EXPECT_EQ(walkWith(s, {{"A", "X"}}).end, CaseEnd::Abandoned);
    EXPECT_EQ(walkWith(s, {{"A", "Y"}}).asked, "A B");
}

TEST(CaseWalk, VerifiedQuestionsBracesNameAFieldNotATarget) {
    // The leading quote marks P2 as verified, so {P} says what it is checked against and the walk
    // goes on to R.
    const std::string s = "P (C 5) Phone\nQ (C 1) q\n\"P2 (C 5) Again {P}\nR (C 1) r\n";
    EXPECT_EQ(walkWith(s, {}).asked, "P Q P2 R");
}

TEST(CaseWalk, TargetsBehindOrNowhereGoOn) {
    // Neither an earlier question nor an unknown name moves the walk; it takes the next question,
    // so A is not asked twice.
    const std::string s = "A (C 1) a\nB Back?\n1 = Yes {A}\n2 = Lost {NOSUCH}\nC (C 1) c\n";
    EXPECT_EQ(walkWith(s, {{"B", "1"}}).asked, "A B C");
    EXPECT_EQ(walkWith(s, {{"B", "2"}}).asked, "A B C");
}

TEST(CaseWalk, MarkersAndTextAreNotAsked) {
    // The skip lands on the marker M, which passes over B; from there the walk runs on past the
    // text to C.
    const std::string s = "A (C 1) a {M}\nB (C 1) b\nM (X) Marker\n& Some text\nC (C 1) c\n";
    EXPECT_EQ(walkWith(s, {}).asked, "A C");
}

}  // namespace
}  // namespace qx::example
