// Tallies of a generated database: every kind of field counted in one
// pass over the active cases, beside a count made here from the rows the
// database was written from; and the value store under a memory budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/field_tally.h"
#include "analysis/generated_cases_fixture.h"
#include "analysis/number_stats.h"
#include "analysis/tally_cases.h"
#include "analysis/value_store.h"
#include "db/case_store.h"
#include "platform/memory_info.h"

namespace qx::analysis {
namespace {

// The counters in the tests are sized and indexed by these codes and ranges, so a change here has
// to be made there too. X in SEX and ACTIV, 7 in SCORE and anything above 120 in BAND match no
// code.
constexpr char Survey[] =
    "SEX Sex of the respondent\nM = Male\nF = Female\n"
    "AGE (N 3) Age in years\n"
    "ACTIV+ What did you do?\nA = Angling\nB = Boating\nC = Cycling\nD = Diving\n"
    "ARRIVE (T) Time of arrival\n"
    "SCORE (W) Overall score\n1 = Low\n2 = Medium\n3 = High\n"
    "BAND (N 3) Age band\n0 17 = Young\n18 64 = Adult\n65 120 = Older\n"
    "NOTE (C 10) Any comment\n";

// About 4286 cases stay active and nine in ten of them have an AGE, roughly 3850 values. The
// memory budget test needs well over 1000 of them and checks for more than 3000.
constexpr std::uint32_t CaseCount = 5000;

class TallyCasesTest : public GeneratedCasesTest {
protected:
    // Random answers of every sort: codes, blanks, miscodes, numbers out
    // of every range; every seventh case deleted.
    void makeCases() {
        compile(Survey);
        // The seed makes runs repeatable, but the standard leaves the distributions' results to
        // the library. Exact expectations are therefore worked out from the rows and not written
        // as constants.
        std::mt19937 rng(20261224);
        auto pick = [&](std::initializer_list<const char*> from) {
            return std::string(from.begin()[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)]);
        };
        // Both ends are included, so upTo(9) > 0 holds nine times in ten.
        auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
        for (std::uint32_t n = 1; n <= CaseCount; ++n) {
            select::test::CaseRow row;
            row.deleted = n % 7 == 0;
            row.answers["SEX"] = pick({"M", "F", "F", "", "X"});
            if (upTo(9) > 0) row.answers["AGE"] = std::to_string(upTo(99));
            std::string activ;
            for (char c : std::string("ABCDX"))
                if (upTo(2) == 0) activ += c;
            // All five letters can be drawn, but at most four are stored; "ABCDX" becomes "ABCD"
            // and loses its miscode.
            row.answers["ACTIV"] = activ.substr(0, 4);
            // 0 to 23 give a time such as 093000, 24 gives the miscode, and 25 and 26 leave the
            // field blank.
            const int hour = upTo(26);
            char time[16];
            std::snprintf(time, sizeof time, "%02d3000", hour);
            if (hour < 24) row.answers["ARRIVE"] = time;
            else if (hour == 24) row.answers["ARRIVE"] = "99XXXX";
            row.answers["SCORE"] = pick({"1", "2", "3", "", "7"});
            if (upTo(9) > 0) row.answers["BAND"] = std::to_string(upTo(130));
            rows.push_back(row);
        }
        // The rows must be complete by now, because the database is written from them.
        openGeneratedCases();
    }
    // EXPECT is used because ASSERT cannot return from a function with a result.
    FieldTally tallyOf(const char* name) {
        FieldTally t;
        EXPECT_TRUE(makeFieldTally(mainDb(), fieldNo(name), t)) << name;
        return t;
    }
    static std::vector<std::uint32_t> countsOf(const FieldTally& t) {
        std::vector<std::uint32_t> out;
        for (const TallyCategory& c : t.categories) out.push_back(c.count);
        return out;
    }

};

TEST_F(TallyCasesTest, EveryKindInOnePassMatchesACountOfTheRows) {
    makeCases();
    std::vector<FieldTally> tallies;
    // The order of the names fixes the indexes used below: 0 is SEX, 5 is BAND.
    for (const char* name : {"SEX", "AGE", "ACTIV", "ARRIVE", "SCORE", "BAND"}) tallies.push_back(tallyOf(name));
    // Has to be set before the pass, which is when the values are collected.
    tallies[1].keepValues = true;
    ASSERT_EQ(tallyCases(mainDb(), tallies, {true, true, false}), TallyResult::Done);

    // The count made here, from the rows.
    std::vector<std::uint32_t> sex(4), activ(6), arrive(26), score(5), band(5), ageCount(3);
    std::uint32_t sexN = 0, activN = 0, arriveN = 0, scoreN = 0, bandN = 0;
    double ageSum = 0, scoreSum = 0, bandSum = 0;
    std::vector<double> ages;
    for (std::uint32_t n = 1; n <= CaseCount; ++n) {
        if (!active(n)) continue;
        const std::string s = answer(n, "SEX");
        ++sex[s == "M" ? 0 : s == "F" ? 1 : s.empty() ? 2 : 3];
        ++sexN;
        if (const std::string a = answer(n, "AGE"); !a.empty()) {
            ++ageCount[0];
            ageSum += std::stod(a);
            ages.push_back(std::stod(a));
        }
        bool any = false;
        for (char c : answer(n, "ACTIV"))
            if (c >= 'A' && c <= 'D') {
                ++activ[static_cast<std::size_t>(c - 'A')];
                any = true;
            }
        // n counts cases and not answers: "AB" adds two to the counts but one here.
        activN += any;
        const std::string t = answer(n, "ARRIVE");
        ++arrive[t.empty() ? 24 : t == "99XXXX" ? 25 : static_cast<std::size_t>(std::stoi(t.substr(0, 2)))];
        ++arriveN;
        const std::string w = answer(n, "SCORE");
        ++score[w.empty() ? 3 : w == "7" ? 4 : static_cast<std::size_t>(std::stoi(w) - 1)];
        ++scoreN;
        // A blank adds nothing to the sum though it is in n, while the miscode 7 is added at its
        // value.
        scoreSum += w.empty() ? 0 : std::stod(w);
        if (const std::string b = answer(n, "BAND"); !b.empty()) {
            const int x = std::stoi(b);
            // 121 to 130 fall in no band and go to the miscoded place, yet they enter n and the
            // sum.
            ++band[x <= 17 ? 0 : x <= 64 ? 1 : x <= 120 ? 2 : 4];
            ++bandN;
            bandSum += x;
        }
    }
    EXPECT_EQ(countsOf(tallies[0]), sex);
    EXPECT_EQ(tallies[0].n, sexN);
    EXPECT_EQ(countsOf(tallies[1]), ageCount);
    EXPECT_EQ(tallies[1].n, ageCount[0]);
    EXPECT_DOUBLE_EQ(tallies[1].sums.total(), ageSum);
    EXPECT_EQ(tallies[1].sums.min, *std::min_element(ages.begin(), ages.end()));
    EXPECT_EQ(tallies[1].sums.max, *std::max_element(ages.begin(), ages.end()));
    EXPECT_TRUE(tallies[1].values.kept());
    EXPECT_EQ(tallies[1].values.values(), ages);  // in case order
    EXPECT_EQ(countsOf(tallies[2]), activ);
    EXPECT_EQ(tallies[2].n, activN);
    EXPECT_EQ(countsOf(tallies[3]), arrive);
    EXPECT_EQ(tallies[3].n, arriveN);
    EXPECT_EQ(countsOf(tallies[4]), score);
    EXPECT_EQ(tallies[4].n, scoreN);
    EXPECT_DOUBLE_EQ(tallies[4].sums.total(), scoreSum);
    EXPECT_EQ(countsOf(tallies[5]), band);
    EXPECT_EQ(tallies[5].n, bandN);
    EXPECT_DOUBLE_EQ(tallies[5].sums.total(), bandSum);

    // Without the options the blank and miscoded rows stay empty and out of n.
    ASSERT_EQ(tallyCases(mainDb(), tallies, {}), TallyResult::Done);
    // The same tallies are used again, so this also shows that a pass starts from zero. count()
    // numbers categories from 1: 3 is not filled and 4 is miscoded.
    EXPECT_EQ(tallies[0].count(3) + tallies[0].count(4), 0u);
    EXPECT_EQ(tallies[0].n, sex[0] + sex[1]);
    EXPECT_EQ(tallies[5].n, bandN - band[4]);
}

TEST_F(TallyCasesTest, WhatCannotBeTallied) {
    FieldTally t;
    EXPECT_FALSE(makeFieldTally(mainDb(), 1, t));  // no database
    std::vector<FieldTally> none;
    EXPECT_EQ(tallyCases(mainDb(), none, {}), TallyResult::NoCases);
    makeCases();
    EXPECT_FALSE(makeFieldTally(mainDb(), fieldNo("NOTE"), t));  // listed, not tallied
    EXPECT_FALSE(makeFieldTally(mainDb(), 99, t));
    std::vector<FieldTally> outside(1);
    // The field starts in the record's last column and is two wide, so it ends one past the
    // record. Making the tally succeeds because no database is passed in; the pass finds the
    // mismatch.
    ASSERT_TRUE(makeFieldTally(survey::MultipleChoice, mainDb().recordLength, 2, {{1, "M", "Male"}}, outside[0]));
    EXPECT_EQ(tallyCases(mainDb(), outside, {}), TallyResult::FieldOutside);
}

// The store holds as much as memory allows, far past ten thousand values;
// once the budget cannot hold it, it is dropped and the figures that need
// it are left out, the sums kept.
TEST_F(TallyCasesTest, ValueStoreWithinTheMemoryBudget) {
    ValueStore store;
    store.start(0);
    for (int i = 0; i < 50000; ++i) store.add(i);
    EXPECT_TRUE(store.kept());
    EXPECT_EQ(store.values().size(), 50000u);

    makeCases();
    std::vector<FieldTally> tallies{tallyOf("AGE")};
    tallies[0].keepValues = true;
    // What the heap holds now, and room for about 1000 values beside it.
    platform::setMemoryBudget(std::int64_t{1} << 40);
    // With a huge budget set, what is no longer free is what the program already uses. It is
    // measured after the cases and the tally exist, so that the 8000 bytes added next are left for
    // about 1000 doubles of 8 bytes.
    const std::int64_t used = (std::int64_t{1} << 40) - platform::freeMemory();
    platform::setMemoryBudget(used + 8000);
    ASSERT_EQ(tallyCases(mainDb(), tallies, {}), TallyResult::Done);
    // Put back before the figures are worked out, so the small budget bears on the pass alone.
    platform::setMemoryBudget(0);
    const FieldTally& age = tallies[0];
    // Every answer is still counted, although the store had room for only about a third of them.
    EXPECT_GT(age.n, 3000u);
    EXPECT_FALSE(age.values.kept());
    EXPECT_TRUE(age.values.values().empty());
    // A copy, because describeNumbers takes a pointer to a vector it may change and age is const.
    std::vector<double> values = age.values.values();
    NumberStats s;
    ASSERT_EQ(describeNumbers(age.sums, &values, {true, true}, s), StatsResult::Done);
    EXPECT_EQ(s.all.n, age.n);
    // The standard error comes from the sums, so it survives the loss of the values; the median,
    // the moments and the trimmed figures do not.
    EXPECT_GT(s.all.stdError, 0);
    EXPECT_FALSE(s.hasMedian);
    EXPECT_FALSE(s.hasMoments);
    EXPECT_FALSE(s.hasTrimmed);
}

}  // namespace
}  // namespace qx::analysis
