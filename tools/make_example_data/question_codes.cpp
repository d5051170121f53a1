/*
 * Works out from the compiled survey's flat item list which code lines belong to a question and
 * which whole numbers its field can take. acceptedRange gathers the lines with codesOf and spans
 * them, and codeLineRange takes a single line; both then cut the result to the field width in
 * clampTo.
 */
#include "question_codes.h"

#include <algorithm>
#include <cmath>

namespace qx::example {

using survey::SurveyItem;
using survey::SurveyModel;

std::vector<std::size_t> codesOf(const SurveyModel& model, std::size_t question) {
    std::vector<std::size_t> codes;
    for (std::size_t i = question + 1; i < model.items.size() && !model.items[i].isQuestion(); ++i) {
        const SurveyItem& it = model.items[i];
        if (it.isCode() && it.question == static_cast<int>(question)) codes.push_back(i);
    }
    return codes;
}

bool typeHasField(int type) {
    switch (type) {
        case survey::MultipleChoice:
        case survey::WeightedScore:
        case survey::AllThatApply:
        case survey::NumberQuestion:
        case survey::NumberRanges:
        case survey::CommentQuestion:
        case survey::DateQuestion:
        case survey::TimeQuestion: return true;
        default: return false;
    }
}

bool isCaseNumberQuestion(const SurveyItem& q) {
    return q.flag == survey::FlagAutomatic && q.name == "CASE" &&
           (q.type == survey::NumberQuestion || q.type == survey::CommentQuestion);
}

namespace {

// The numbers a field of this width can show: negative ones need a place
// for the sign.
WholeRange widthRange(int width) {
    long long top = 1;
    // The cap of 18 digits keeps top within a long long. Width 3 gives -99 to 999, width 1 gives 0
    // to 9.
    for (int i = 0; i < std::min(width, 18); ++i) top *= 10;
    long long bottom = width >= 2 ? -(top / 10 - 1) : 0;
    return {bottom, top - 1};
}

WholeRange clampTo(double low, double high, int width) {
    WholeRange w = widthRange(width);
    // The model's open ends (1E36) lie far outside any width.
    long long lo = low <= static_cast<double>(w.low) ? w.low : static_cast<long long>(std::ceil(low));
    // Comparing before converting matters, as casting 1E36 to long long is undefined. Fractions
    // round inwards: 2.5 to 7.5 becomes 3 to 7.
    long long hi = high >= static_cast<double>(w.high) ? w.high : static_cast<long long>(std::floor(high));
    // A range outside the width comes out empty: 200 to 300 in width 2 gives low 200, high 99.
    return {std::max(lo, w.low), std::min(hi, w.high)};
}

}  // namespace

WholeRange codeLineRange(const SurveyItem& code, int width) { return clampTo(code.low, code.high, width); }

WholeRange acceptedRange(const SurveyModel& model, std::size_t question) {
    const SurveyItem& q = model.items[question];
    std::vector<std::size_t> codes = codesOf(model, question);
    if (q.type != survey::NumberRanges || codes.empty()) return widthRange(q.width);
    double low = survey::RangeHighDefault, high = survey::RangeLowDefault;
    for (std::size_t c : codes) {
        // Gaps between lines are lost: 1 to 5 and 10 to 20 give 1 to 20.
        low = std::min(low, model.items[c].low);
        high = std::max(high, model.items[c].high);
    }
    return clampTo(low, high, q.width);
}

}  // namespace qx::example
