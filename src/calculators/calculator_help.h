// The help topics of the calculator menus and screens (data/help/calculators.txt).
#pragma once

namespace qx::calculators {

enum CalculatorTopic {
    CalculatorsTopic = 142,  // the calculators menu
    SampleSizeTopic = 143,
    SingleGroupTopic = 144,
    DifferenceTopic = 145,
    CorrelationTopic = 146,
    CorrelationGroupsTopic = 147,
    VarianceTopic = 148,
    NormalTTopic = 149,
    BinomialPoissonTopic = 150,
    ScreenItemsTopic = 151,  // the items every calculator shares
};

// The topic of a calculator of `kind` as a whole.
int calculatorHelpTopic(int kind);
// F1 on an input item: the shared items have their own topic, the others
// the calculator's.
int itemHelpTopic(int kind, int item);

}  // namespace qx::calculators
