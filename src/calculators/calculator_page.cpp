// What a calculator screen shows, worked out from the state: the results
// panel and the sentences, wrapped to the conclusion box.
#include "calculators/calculations.h"
#include "calculators/calculator_items.h"
#include "calculators/calculator_screen.h"
#include "calculators/conclusions.h"
#include "ui/text_utils.h"

namespace qx::calculators {

namespace {

const char* tableTitle(int kind) {
    switch (kind) {
        case NormalTable: return "Normal table";
        case TTable: return "T-table";
        case BinomialTable: return "Binomial table";
        case PoissonTable: return "Poisson table";
        default: return "";
    }
}

}  // namespace

CalculatorPage calculatorPage(int kind) {
    CalculatorState& s = calculatorState();
    const Outcome o = calculate(kind, s);
    CalculatorPage page;
    page.title = tableTitle(kind);
    page.message = o.message;
    page.results = resultLines(s, kind, o.belowMinimum);
    if (o.firstTemplate > 0) {
        // The user's own wording stands until an input it speaks of changes.
        if (!s.conclusionEdited)
            s.conclusionText = fillTemplate(o.firstTemplate, o.reject, s, &page.badCodes);
        page.conclusion = ui::wrapWords(s.conclusionText, ConclusionWidth);
    }
    if (kind == SampleSize)
        page.note = ui::wrapWords("(Required sample size does not depend on population size. "
                              "This is counter-intutive, but true.)",
                              80 - 5);
    if (o.intervalTemplate > 0)
        page.interval = ui::wrapWords(fillTemplate(o.intervalTemplate, o.reject, s, &page.badCodes), ConclusionWidth);
    return page;
}

}  // namespace qx::calculators
