// The numbers a calculator screen works on, and the kinds of calculator.
// One CalculatorState lives for the run; opening a calculator puts back its
// defaults. The correlation test also keeps its last sample size,
// correlation and names from one use to the next.
#pragma once
#include <array>
#include <string>

namespace qx::calculators {

enum CalculatorKind {
    SampleSize = 1,
    SingleCoded = 11,
    SingleNumbers = 12,
    DifferenceCoded = 13,
    DifferenceNumbers = 14,
    Correlation = 15,
    CorrelationTwoGroups = 16,
    VarianceTwoGroups = 17,
    NormalTable = 21,
    TTable = 22,
    BinomialTable = 23,
    PoissonTable = 24,
};

// Index of the group figures: A is the single group of a one-group calculator.
enum Group { GroupA = 0, GroupB = 1 };

// The four names of the conclusions, in the order of the Labels prompts.
enum NameIndex { NameX = 0, NameY = 1, NameGroupA = 2, NameGroupB = 3 };

struct CalculatorState {
    double confidence = 90;      // percent, two-sided
    double critical = 1.6449;
    double testValue = 0;
    double accuracy = 5;         // half-width of the wanted interval, percentage points
    double hypothesis = 0;
    double low = 0, high = 0;    // interval ends of the conclusions
    double significance2 = 10;   // 100 - confidence
    double significance1 = 5;    // significance2 / 2
    std::array<double, 2> minRequired{0, 0};
    std::array<double, 2> sampleSize{20, 25};
    std::array<double, 2> response{50, 45};
    std::array<double, 2> average{52, 50};
    std::array<double, 2> deviation{8, 9};  // divisor n
    std::array<double, 2> error{0, 0};      // divisor n - 1; set from deviation by the defaults
    std::array<double, 2> correlation{0.4, 0.5};
    std::array<double, 2> freedom{19, 24};
    bool equalVariances = true;
    std::array<std::string, 4> names{"X", "Y", "Group_A", "Group_B"};
    bool conclusionEdited = false;
    std::string conclusionText;  // the sentence made, or the user's own of at most MaxConclusion characters
};

inline constexpr std::size_t MaxConclusion = 240;
inline constexpr std::size_t MaxName = 10;

// The figures of a calculator as it opens: the common defaults and the
// kind's own (hypothesis 45 for single coded responses; the tables' values).
CalculatorState defaultState(int kind);

// The one state of the calculator screens.
CalculatorState& calculatorState();
// Puts back the defaults of `kind`; the correlation test then takes its
// kept values.
void resetCalculatorState(int kind);

// What the correlation test keeps between uses.
struct KeptCorrelation {
    double sampleSize = 200;
    double correlation = 0.5;
    std::string x = "X", y = "Y";
};
KeptCorrelation& keptCorrelation();
void resetKeptCorrelation();
// A correlation worked out elsewhere becomes the next start of the
// correlation test; the names are cut to 10 characters.
void keepCorrelation(double r, double n, const std::string& x, const std::string& y);

// The two group figures that stay tied: error has divisor n - 1, deviation n.
double errorFromDeviation(double deviation, double n);
double deviationFromError(double error, double n);

}  // namespace qx::calculators
