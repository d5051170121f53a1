// Randomised groups: found when laid out, shuffled uniformly for each case
// while entering and editing, in survey order while viewing.
#include <gtest/gtest.h>

#include <map>

#include "form/form_state.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Lays out a survey holding one run of grouped questions and checks how reorderGroups rearranges
// it in each entry mode. The tests never look inside the shuffle: they read the resulting order
// back from the linked list of items in formState(), either as question names or as full lines.
// Each test opens its survey and starts a case before it reorders, because the groups belong to
// the laid-out form. ViewMode and SummaryMode serve as the way back to survey order, which gives
// the shuffled orders something to be compared with.
class FormGroupsTest : public FormTest {
protected:
    // The fieldnames of the question lines in the order the form has them.
    static std::string order() {
        std::string s;
        const FormState& f = formState();
        for (int i = f.items[0].next; i != NoItem; i = f.items[static_cast<std::size_t>(i)].next) {
            const FormItem& it = f.items[static_cast<std::size_t>(i)];
            // An item's group is the 1-based number of its question, hence the - 1. Each name is
            // followed by a space, including the last, so expected strings end in one.
            if (it.displayKind == QuestionLine) s += f.questions[static_cast<std::size_t>(it.group - 1)].name + " ";
        }
        return s;
    }
    // Every line's text or kind, in list order, walking back as well: the
    // links must agree both ways.
    static std::vector<std::string> lines() {
        std::vector<std::string> forward;
        const FormState& f = formState();
        int last = NoItem;
        for (int i = f.items[0].next; i != NoItem; i = f.items[static_cast<std::size_t>(i)].next) {
            const FormItem& it = f.items[static_cast<std::size_t>(i)];
            forward.push_back(it.source != NoSurveyItem ? survey::loadItem(it.source).text : std::to_string(it.displayKind));
            last = i;
        }
        std::size_t back = 0;
        // Item 0 is the head of the list and is not a line itself, so the backward walk stops
        // there without counting it.
        for (int i = last; i != 0 && i != NoItem; i = f.items[static_cast<std::size_t>(i)].previous) ++back;
        EXPECT_EQ(back, forward.size());
        return forward;
    }
};

constexpr char Grouped[] =
    "FIRST (C 3) First\n"
    "<A (W) Alpha\n1 = Low\n5 = High\n& note on A\n"
    "\n& header of B\n<B (W) Beta\n1 = Low\n5 = High\n"
    ">C (W) Gamma\n1 = Low\n5 = High\n"
    "LAST (C 3) Last\n";

TEST_F(FormGroupsTest, EveryOrderIsEquallyLikely) {
    openSurvey(Grouped);
    startCase(AppendMode);
    ASSERT_EQ(formState().groups.size(), 1u);
    std::map<std::string, int> seen;
    constexpr int Draws = 6000;
    for (int k = 0; k < Draws; ++k) {
        reorderGroups(AppendMode);
        ++seen[order()];
    }
    // A, B and C can stand in 3! = 6 orders, and the map holds only orders that were drawn, so six
    // entries mean that each came up and nothing else did.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [o, count] : seen) {
        EXPECT_EQ(o.substr(0, 6), "FIRST ");
        EXPECT_EQ(o.substr(o.size() - 5), "LAST ");
        // 1000 expected; five standard deviations either way.
        EXPECT_NEAR(count, Draws / 6, 150) << o;
    }
}

TEST_F(FormGroupsTest, EachQuestionMovesWithAllItsLines) {
    openSurvey(Grouped);
    startCase(AppendMode);
    // The case was started in AppendMode, so the lines are put back in survey order before they
    // are taken as the reference.
    reorderGroups(ViewMode);
    const std::vector<std::string> surveyOrder = lines();
    for (int k = 0; k < 20; ++k) {
        reorderGroups(EditMode);
        std::vector<std::string> now = lines();
        ASSERT_EQ(now.size(), surveyOrder.size());
        // The note follows Alpha's responses; B's header comes right before Beta.
        auto at = [&](const std::string& t) { return std::find(now.begin(), now.end(), t) - now.begin(); };
        // Alpha's two responses share one row: the question is at n, the responses at n + 1 and
        // the note at n + 2. The leading space is part of the text after the "&".
        EXPECT_EQ(at(" note on A"), at("Alpha") + 2);
        EXPECT_EQ(at(" header of B") + 1, at("Beta"));
    }
    reorderGroups(ViewMode);
    EXPECT_EQ(lines(), surveyOrder);
    EXPECT_EQ(order(), "FIRST A B C LAST ");
}

TEST_F(FormGroupsTest, ViewingAndSummaryKeepTheSurveyOrder) {
    openSurvey(Grouped);
    startCase(AppendMode);
    for (EntryMode mode : {ViewMode, SummaryMode}) {
        for (int k = 0; k < 10; ++k) {
            // Shuffling first gives the next call something to undo; without it the order might
            // already be that of the survey.
            reorderGroups(AppendMode);
            reorderGroups(mode);
            EXPECT_EQ(order(), "FIRST A B C LAST ");
        }
    }
}

TEST_F(FormGroupsTest, TheSameSeedGivesTheSameOrders) {
    openSurvey(Grouped);
    startCase(AppendMode);
    auto run = [&] {
        // Seeding inside the lambda starts both runs from the same random state. The second run
        // begins with the order the first one left, so equal strings also require that a new order
        // does not depend on the previous one.
        seedFormRandom(99);
        std::string all;
        for (int k = 0; k < 10; ++k) {
            reorderGroups(AppendMode);
            all += order() + "|";
        }
        return all;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(FormGroupsTest, RunsOfTwoOrMoreMakeGroupsUpToForty) {
    // LONE is a single marked question followed by an unmarked one, so it makes no group. The
    // unmarked S questions keep neighbouring pairs from joining into one long run.
    std::string text = "<LONE Alone\n1 = Yes\n2 = No\nSEP Between\n1 = Yes\n2 = No\n";
    for (int g = 0; g < 42; ++g) {
        text += "<G" + std::to_string(g) + "A One\n1 = Yes\n2 = No\n";
        text += "<G" + std::to_string(g) + "B Two\n1 = Yes\n2 = No\n";
        text += 'S' + std::to_string(g) + " Between\n1 = Yes\n2 = No\n";
    }
    openSurvey(text);
    startCase(AppendMode);
    const FormState& f = formState();
    // Of the 42 pairs only G0 to G39 become groups. The size is asserted first because front() and
    // back() need a non-empty list.
    ASSERT_EQ(f.groups.size(), 40u);
    EXPECT_EQ(f.questions[static_cast<std::size_t>(f.groups.front().questions.front() - 1)].name, "G0A");
    EXPECT_EQ(f.questions[static_cast<std::size_t>(f.groups.back().questions.back() - 1)].name, "G39B");
}

TEST_F(FormGroupsTest, ANewOrderStartsTheCaseOnTheFirstQuestion) {
    openSurvey(Grouped);
    startCase(AppendMode);
    keys("abc<D><Esc>");
    run();
    // Which question follows FIRST depends on the shuffle, so the test can only say that the
    // highlight has left it.
    EXPECT_NE(currentName(), "FIRST");
    reorderGroups(AppendMode);
    EXPECT_EQ(currentName(), "FIRST");
}

}  // namespace
}  // namespace qx::form::testing
