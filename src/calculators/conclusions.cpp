/*
 * Turns a template number and the calculator state into a finished conclusion sentence.
 * fillTemplate gets the joined text from templateText, walks it from left to right and swaps each
 * bracketed code for the text that replacement picks out of the state, with figures written by
 * conclusionNumber. Codes and the switch in replacement are tied by position alone, so a code
 * added to one needs its case at the same index in the other. The state is only read, and the low,
 * high and critical figures are printed as they stand, so they must be worked out before the
 * sentence is made.
 */
#include "calculators/conclusions.h"

#include <array>

#include "ui/numbers.h"

namespace qx::calculators {

namespace {

// The pieces, trailing blanks included: joined they make one sentence.
const std::array<std::array<const char*, 4>, TemplateCount> Templates{{
    {"If the population response in favor is [RESPONSE]% and data are ",
     "collected on [SAMPLE] cases, then the chances of the sample ",
     "response in favor falling in the range of [LOW]% to [HIGH]% is ", "[CONFIDENCE]%."},
    {"Conclusion: [REJECT] the null hypothesis that the population ",
     "response in favor is [HYPOTHESIS]% with a confidence level of ", "[CONFIDENCE]%.", " "},
    {"If data are collected on [SAMPLE] cases and the response ",
     "in favor is [RESPONSE]%, then with a confidence level of ",
     "[CONFIDENCE]%, the population value is likely to be in the ", "range of [LOW]% to [HIGH]%."},
    {"Conclusion: [REJECT] the null hypothesis that the population ",
     "average of [X] is [HYPOTHESIS] with a confidence level ", "of [CONFIDENCE]%.", " "},
    {"The population average of [X] is likely to be in the ",
     "range of [LOW] to [HIGH] with a confidence level of ", "[CONFIDENCE]%.", " "},
    {"Conclusion: [REJECT] the null hypothesis that the difference ",
     "of responses in favor ([AGROUP] minus [BGROUP]) is ",
     "[HYPOTHESIS]%, with a confidence level of [CONFIDENCE]%. ", " "},
    {"In the population, the difference in responses in favor ",
     "([AGROUP] minus [BGROUP]) is likely to be in the ",
     "range of [LOW]% to [HIGH]%, with a confidence level ", "of [CONFIDENCE]%. "},
    {"Conclusion: [REJECT] the null hypothesis that in the ", "population, the difference in average values ",
     "([AGROUP] minus [BGROUP]) is [HYPOTHESIS] with a confidence ", "level of [CONFIDENCE]%.   "},
    {"In the population, the difference in average values ",
     "([AGROUP] minus [BGROUP]) is likely to be in the range of ",
     "[LOW] to [HIGH], with a confidence level of [CONFIDENCE]%.", "  "},
    {"Conclusion: [REJECT] the null hypothesis that the ",
     "correlation between [X] and [Y] is [HYPOTHESIS] with a ", "confidence level of [CONFIDENCE]%.", "  "},
    {"Conclusion: [REJECT] the null hypothesis that in the two ",
     "populations, [AGROUP] and [BGROUP], the correlation between ",
     "[X] and [Y] is the same with a confidence level of ", "[CONFIDENCE]%. "},
    {"Conclusion: [REJECT] the null hypothesis that the two ",
     "populations, [AGROUP] and [BGROUP], have the same variance ",
     "with a confidence level of [CONFIDENCE]%. ", " "},
    {"If [HYPOTHESIS]% of [X] are [Y] in the population, then the ",
     "chances of finding [CRITICAL] or more [Y] in a group of ",
     "[SAMPLE] randomly selected [X] is [1SIDE]%. ", "  "},
    {"If the average number of [X] is [AVERAGE] then the ",
     "chances of having [CRITICAL] or more [X] is [1SIDE]%. ", " ", " "},
}};

// The placeholder codes, compared with a placeholder's first four characters.
const std::array<const char*, 14> Codes{"REJE", "X",   "Y",    "AGRO", "BGRO", "RESP", "HYPO",
                                        "CONF", "LOW", "HIGH", "SAMP", "1SID", "CRIT", "AVER"};

// The text for placeholder code index `code`.
std::string replacement(int code, bool reject, const CalculatorState& s) {
    // The case numbers are positions in Codes: "CONF" is the eighth entry, so its index is 7 and
    // it gives the confidence. Reordering Codes without these cases would put the wrong figure
    // into a sentence without any error.
    switch (code) {
        case 0: return reject ? "Reject" : "Do not reject";
        case 1: return s.names[NameX];
        case 2: return s.names[NameY];
        case 3: return s.names[NameGroupA];
        case 4: return s.names[NameGroupB];
        // The figures for response, sample size and average come from group A alone; the two-group
        // templates name both groups but hold none of these three codes.
        case 5: return conclusionNumber(s.response[GroupA]);
        case 6: return conclusionNumber(s.hypothesis);
        case 7: return conclusionNumber(s.confidence);
        case 8: return conclusionNumber(s.low);
        case 9: return conclusionNumber(s.high);
        case 10: return conclusionNumber(s.sampleSize[GroupA]);
        // [1SIDE] prints the one-sided figure, half of 100 minus the confidence: at 90% confidence
        // that is 5.
        case 11: return conclusionNumber(s.significance1);
        case 12: return conclusionNumber(s.critical);
        case 13: return conclusionNumber(s.average[GroupA]);
        default: return {};
    }
}

}  // namespace

std::string templateText(int number) {
    // Numbers count from 1 and the array from 0, so 14 reads entry 13. The test comes before the
    // cast, which would turn 0 into a huge index.
    if (number < 1 || number > TemplateCount) return {};
    std::string t;
    // Nothing is put between the pieces, so a piece that ends inside a sentence must carry its own
    // trailing blank or two words run together.
    for (const char* piece : Templates[static_cast<std::size_t>(number - 1)]) t += piece;
    return t;
}

std::string conclusionNumber(double v) {
    std::string out;
    // realText can pad its result with blanks, which would show as gaps in the middle of a
    // sentence; dropping them all leaves just the number.
    for (char c : ui::realText(v, 2, 0))
        if (c != ' ') out += c;
    return out;
}

std::string fillTemplate(int number, bool reject, const CalculatorState& s, std::vector<std::string>* badCodes) {
    std::string t = templateText(number);
    // The search goes on after each replacement, so that a name holding
    // brackets is never read as a placeholder.
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = t.find('[', from);
        if (open == std::string::npos) break;
        const std::size_t close = t.find(']', open);
        // An opening bracket with no closing one ends the work, and the rest of the text stays as
        // it is.
        if (close == std::string::npos) break;
        // The code is taken without its brackets: for "[LOW]" with open at 10, close is 14 and the
        // length 3.
        const std::string code = t.substr(open + 1, close - open - 1);
        int index = -1;
        // Codes shorter than four characters are compared whole, so "X" matches just [X], while
        // "CONFIDENCE" is cut to "CONF" first. The index test in the loop condition stops at the
        // first match.
        for (std::size_t i = 0; i < Codes.size() && index < 0; ++i)
            if (code.substr(0, 4) == Codes[i]) index = static_cast<int>(i);
        if (index < 0 && badCodes) badCodes->push_back(code);
        const std::string value = index < 0 ? std::string() : replacement(index, reject, s);
        t.replace(open, close - open + 1, value);
        // With open at 10 and the six-character name "Age[1]", the search resumes at 16, behind
        // the name's own brackets. For an unknown code the value is empty and it resumes at open
        // itself.
        from = open + value.size();
    }
    return t;
}

}  // namespace qx::calculators
