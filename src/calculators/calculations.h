// What each calculator works out from its inputs: the critical value, the
// statistic and the decision, the interval, the minimum sample sizes, and
// which conclusion sentences follow. No screen: the calculator screens and
// the tests call it alike.
#pragma once
#include <string>

#include "calculators/calculator_state.h"

namespace qx::calculators {

struct Outcome {
    // The first sentence (row 15): a test's conclusion, or the sample-size
    // and table sentences. 0: none, the inputs allowed no computation.
    int firstTemplate = 0;
    bool reject = false;
    // The interval sentence (row 20); 0: none.
    int intervalTemplate = 0;
    bool belowMinimum = false;  // item 19 and its line join the results
    std::string message;        // shown to the user instead of a computation
};

// Works out `kind` on the state: the figures land in the state (a
// computation whose conditions fail leaves the previous ones), the
// sentences due come back.
Outcome calculate(int kind, CalculatorState& s);

// Whether a statistic rejects against the critical value in test `kind`:
// beyond it for the coded-difference and correlation tests, on it or
// beyond for the others; the sign does not count.
bool rejects(int kind, double statistic, double critical);

// The critical value at `confidence` percent: t with df degrees of freedom
// up to 125, the normal beyond (and for df <= 0, the normal alone).
double criticalFor(double confidence, double df);
double normalCritical(double confidence);

// The Fisher transform with its guard against ±1.
double fisherZ(double r);

// The rule of thumb for a proportion q in [0, 1]: round(9 (1 - r) / r),
// r the smaller of q and 1 - q.
double minimumSampleFor(double q);

}  // namespace qx::calculators
