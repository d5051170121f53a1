/*
 * Holds the one calculator state that the screens and computations share, and the correlation that
 * outlives it. Opening a calculator overwrites the state with the defaults of its kind; only a
 * correlation screen then takes back the values kept from its last use.
 */
#include "calculators/calculator_state.h"

#include <cmath>

namespace qx::calculators {

// Goes from the divisor n to n - 1: a deviation of 3 with n = 10 gives 3.162. The size must be
// above 1, or the division is by zero.
double errorFromDeviation(double deviation, double n) { return deviation * std::sqrt(n / (n - 1)); }
double deviationFromError(double error, double n) { return error * std::sqrt((n - 1) / n); }

CalculatorState defaultState(int kind) {
    CalculatorState s;
    // Derived, so that both measures of spread agree from the start.
    for (int g : {GroupA, GroupB}) s.error[g] = errorFromDeviation(s.deviation[g], s.sampleSize[g]);
    switch (kind) {
        case SingleCoded: s.hypothesis = 45; break;
        case TTable: s.freedom[GroupA] = 19; break;
        case BinomialTable:
            s.sampleSize[GroupA] = 100;
            s.hypothesis = 20;
            s.critical = 25;
            s.names[NameX] = "products";
            s.names[NameY] = "defectives";
            break;
        case PoissonTable:
            s.critical = 5;
            s.average[GroupA] = 4;
            s.names[NameX] = "phone calls";
            break;
        default: break;
    }
    return s;
}

CalculatorState& calculatorState() {
    static CalculatorState state = defaultState(SampleSize);
    return state;
}

KeptCorrelation& keptCorrelation() {
    static KeptCorrelation kept;
    return kept;
}

void resetKeptCorrelation() { keptCorrelation() = KeptCorrelation{}; }

void keepCorrelation(double r, double n, const std::string& x, const std::string& y) {
    KeptCorrelation& k = keptCorrelation();
    k.correlation = r;
    k.sampleSize = n;
    k.x = x.substr(0, MaxName);
    k.y = y.substr(0, MaxName);
}

void resetCalculatorState(int kind) {
    CalculatorState& s = calculatorState();
    // Assigned in place, so references obtained from calculatorState stay valid.
    s = defaultState(kind);
    if (kind == Correlation) {
        const KeptCorrelation& k = keptCorrelation();
        s.sampleSize[GroupA] = k.sampleSize;
        s.correlation[GroupA] = k.correlation;
        s.names[NameX] = k.x;
        s.names[NameY] = k.y;
    }
}

}  // namespace qx::calculators
