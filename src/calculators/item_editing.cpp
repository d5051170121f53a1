/*
 * Asks the user for a new value of one calculator item and stores it in the shared calculator
 * state, together with the figures that depend on it. editItem sends the item to a helper, and
 * nearly every number goes through askNumber, which leaves the old value in place unless the new
 * one differs and passes its check. Confidence and the two significances are set together through
 * setConfidence, and error and deviation are kept in step for each group. Helpers report whether
 * an input changed, and editItem then clears conclusionEdited, so the user's own wording does not
 * outlive the figures it was written for.
 */
#include "calculators/item_editing.h"

#include <cmath>
#include <string>
#include <vector>

#include "calculators/calculator_items.h"
#include "calculators/calculator_state.h"
#include "stats/distributions.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/menus.h"
#include "ui/numbers.h"

namespace qx::calculators {

namespace {

// Where the number prompts and the choices stand: beside the input menu,
// clear of the conclusion rows.
constexpr int PromptCol = 30, PromptRow = 11;
constexpr int ChoiceCol = 26, ChoiceRow = 4;

// Asks for a number; true with `value` set when the typed one passes `ok`.
template <class Check>
bool askNumber(double& value, const std::string& prompt, Check ok) {
    // The prompt works on a copy, so a rejected entry never reaches value. Typing the old number
    // again counts as no change and returns false, which also spares an edited conclusion.
    double typed = value;
    ui::inputNumber(typed, PromptCol, PromptRow, true, prompt);
    if (typed == value || !ok(typed)) return false;
    value = typed;
    return true;
}

// Both ends are excluded: between(v, 0, 100) refuses 0 and 100 themselves.
bool between(double v, double low, double high) { return v > low && v < high; }

// Sets the three tied figures at once; writing confidence alone would leave the significances
// stale. A confidence of 97.5 gives significance2 2.5 and significance1 1.25.
void setConfidence(CalculatorState& s, double confidence) {
    s.confidence = confidence;
    s.significance2 = 100 - confidence;
    s.significance1 = s.significance2 / 2;
}

bool chooseConfidence(CalculatorState& s) {
    std::vector<std::string> items;
    for (double level : ConfidenceLevels) {
        std::string t = ui::realText(level, 2, 0);
        t.back() = '%';  // in place of realText's blank
        items.push_back(t);
    }
    items.push_back("other");
    ui::buildMenu(items);
    int r = ui::pullDownMenu(ChoiceCol, ChoiceRow, 2, ui::ChooseOne, true);
    if (r < 1) return false;
    // Answers 1 to 7 are the listed levels, so answer 4 reads ConfidenceLevels[3], 97.5. The next
    // answer, "other", falls through to the typed number. A listed level returns true even when it
    // is already in use.
    if (r <= static_cast<int>(std::size(ConfidenceLevels))) {
        setConfidence(s, ConfidenceLevels[r - 1]);
        return true;
    }
    double c = s.confidence;
    if (!askNumber(c, "% Confidence level", [](double v) { return between(v, 0, 100); })) return false;
    setConfidence(s, c);
    return true;
}

// For these kinds the hypothesis is a percentage, and editItem holds it to 0 to 100; for the
// others it may be any number, negative ones included.
bool hypothesisInPercent(int kind) { return kind == SingleCoded || kind == DifferenceCoded || kind == BinomialTable; }

// A group item: one number per group, each checked on its own.
bool editGroupItem(int kind, int item, CalculatorState& s) {
    const bool two = calculatorLayout(kind).twoGroups;
    bool changed = false;
    for (int g = GroupA; g <= (two ? GroupB : GroupA); ++g) {
        const auto i = static_cast<std::size_t>(g);
        // With two groups the prompt starts with the group's name. NameGroupA + g works because
        // NameGroupB directly follows NameGroupA.
        const std::string prompt = two ? s.names[NameGroupA + g] + ": " + itemTitle(item) : itemTitle(item);
        const double n = s.sampleSize[i];
        switch (item) {
            case SampleSizeItem:
                if (askNumber(s.sampleSize[i], prompt, [](double v) { return v > 2; })) {
                    // A new sample size keeps error and works deviation out again. The size is
                    // read from the state because n still holds the one from before the prompt.
                    s.deviation[i] = deviationFromError(s.error[i], s.sampleSize[i]);
                    changed = true;
                }
                break;
            // The |= runs the prompt whatever changed holds; a short-circuiting || with changed on
            // the left would skip group B once group A had changed.
            case ResponseItem: changed |= askNumber(s.response[i], prompt, [](double v) { return between(v, 0, 100); }); break;
            case AverageItem: changed |= askNumber(s.average[i], prompt, [](double) { return true; }); break;
            case ErrorItem:
                if (askNumber(s.error[i], prompt, [](double v) { return v > 0; })) {
                    s.deviation[i] = deviationFromError(s.error[i], n);
                    changed = true;
                }
                break;
            case DeviationItem:
                if (askNumber(s.deviation[i], prompt, [](double v) { return v > 0; })) {
                    // The reverse of the error case: the typed deviation stands and error follows
                    // from it, so the two describe the same spread.
                    s.error[i] = errorFromDeviation(s.deviation[i], n);
                    changed = true;
                }
                break;
            case CorrelationItem:
                changed |= askNumber(s.correlation[i], prompt, [](double v) { return between(v, -1, 1); });
                break;
            case FreedomItem: changed |= askNumber(s.freedom[i], prompt, [](double v) { return v > 0; }); break;
            default: break;
        }
    }
    // The question comes once, after both groups, and just when a spread really changed. Any
    // answer other than the first button stores false.
    if (changed && kind == DifferenceNumbers && (item == ErrorItem || item == DeviationItem))
        s.equalVariances = ui::choiceBox("@Yes", "@No", "", 2, 1, "Are population variances equal?", "") == 1;
    return changed;
}

// The names the conclusions of `kind` use, in the order they are asked.
std::vector<int> labelsOf(int kind) {
    // Kinds without names in their sentences get an empty list, so editLabels asks nothing and
    // reports no change.
    switch (kind) {
        case SingleNumbers: return {NameX};
        case DifferenceCoded:
        case DifferenceNumbers:
        case VarianceTwoGroups: return {NameGroupA, NameGroupB};
        case Correlation:
        case BinomialTable: return {NameX, NameY};
        case CorrelationTwoGroups: return {NameX, NameY, NameGroupA, NameGroupB};
        case PoissonTable: return {NameX};
        default: return {};
    }
}

bool editLabels(int kind, CalculatorState& s) {
    bool changed = false;
    for (int n : labelsOf(kind)) {
        std::string name = s.names[static_cast<std::size_t>(n)];
        if (!ui::inputLine(name, PromptCol, PromptRow, 1, 40, true, "Labels")) break;  // Esc: the rest stay
        // An empty or unchanged name is skipped and the next one is still asked, unlike Esc, which
        // ends the round. Names stored before Esc stay and still count as a change.
        if (name.empty() || name == s.names[static_cast<std::size_t>(n)]) continue;
        s.names[static_cast<std::size_t>(n)] = name;
        changed = true;
    }
    return changed;
}

void editConclusion(CalculatorState& s) {
    std::string text = s.conclusionText;
    if (!ui::inputLine(text, 5, 15, 4, 65, true, "")) return;
    // The text is cut to its first 240 characters. The flag marks it as the user's own; editItem
    // leaves it set here because this item does not touch changed.
    s.conclusionText = text.substr(0, MaxConclusion);
    s.conclusionEdited = true;
}

// The tables' critical value: the confidence follows from it, or for the
// Binomial and Poisson tables it is the count looked up.
bool editCritical(int kind, CalculatorState& s) {
    double v = s.critical;
    switch (kind) {
        case NormalTable:
        case TTable:
            if (!askNumber(v, itemTitle(CriticalItem), [](double) { return true; })) return false;
            s.critical = v;
            // The t distribution is used for freedom above 0 and up to 125, and the normal one
            // beyond that. Both probabilities are scaled by 100 to give a percentage.
            if (kind == TTable && s.freedom[GroupA] > 0 && s.freedom[GroupA] <= 125)
                setConfidence(s, 100 * stats::tProbability(v, s.freedom[GroupA]));
            else
                setConfidence(s, 100 * stats::normalProbability(v));
            return true;
        case BinomialTable: {
            const double n = s.sampleSize[GroupA];
            askNumber(s.critical, itemTitle(CriticalItem), [n](double x) { return between(x, 0, n); });
            break;
        }
        case PoissonTable:
            // The count is stored as a whole number: an entry of 2.6 becomes 3.
            if (askNumber(v, itemTitle(CriticalItem), [](double x) { return x > 0; })) s.critical = std::round(v);
            break;
        default: break;
    }
    return false;
}

}  // namespace

void editItem(int kind, int item) {
    CalculatorState& s = calculatorState();
    bool changed = false;  // an input the conclusion speaks of
    switch (item) {
        case ConfidenceItem: changed = chooseConfidence(s); break;
        case HypothesisItem:
            changed = askNumber(s.hypothesis, itemTitle(item), [kind](double v) {
                return !hypothesisInPercent(kind) || (v >= 0 && v <= 100);
            });
            break;
        case AccuracyItem: changed = askNumber(s.accuracy, itemTitle(item), [](double v) { return v >= 0 && v <= 100; }); break;
        case CriticalItem: changed = editCritical(kind, s); break;
        case Significance2Item: {
            double v = s.significance2;
            changed = askNumber(v, itemTitle(item), [](double x) { return between(x, 0, 100); });
            // The typed significance is turned into a confidence, and setConfidence derives both
            // significances from it: 4 gives 96, then 4 and 2.
            if (changed) setConfidence(s, 100 - v);
            break;
        }
        case Significance1Item: {
            // One side of the two: beyond 50 no confidence is left.
            double v = s.significance1;
            changed = askNumber(v, itemTitle(item), [](double x) { return between(x, 0, 50); });
            if (changed) setConfidence(s, 100 - 2 * v);
            break;
        }
        case FreedomShownItem:
            askNumber(s.freedom[GroupA], itemTitle(FreedomItem), [](double v) { return v > 0; });
            break;
        case SampleSizeItem:
        case ResponseItem:
        case AverageItem:
        case ErrorItem:
        case DeviationItem:
        case CorrelationItem:
        case FreedomItem: changed = editGroupItem(kind, item, s); break;
        case LabelsItem: changed = editLabels(kind, s); break;
        case EditConclusionItem: editConclusion(s); break;
        default: break;
    }
    // A refused or cancelled entry leaves changed false, so the user's edited sentence is kept.
    if (changed) s.conclusionEdited = false;
}

}  // namespace qx::calculators
