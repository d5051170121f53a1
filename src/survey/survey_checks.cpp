/*
 * Applies the rules that tie a question to its codes. noteCode runs for one code at a time and
 * keeps its findings in the question and its CodeBook. shareQuestionTypes needs the finished
 * model, because a code line can still change its question's type.
 */
#include "survey/survey_checks.h"

#include <algorithm>

#include "survey/survey_text.h"

namespace qx::survey {

bool needsCodes(int type) {
    return type == MultipleChoice || type == WeightedScore || type == TextOnly || type == AllThatApply;
}

std::optional<CompileErrorKind> noteCode(SurveyItem& question, CodeBook& book, const std::string& code) {
    std::optional<CompileErrorKind> error;
    if (question.type == MultipleChoice || question.type == WeightedScore) {
        bool numeric = isNumber(code);
        int length = static_cast<int>(code.size());
        // The number 5 counts as two characters, so codes 1 to 9 give width 2, while a lone "X"
        // gives 1.
        if (numeric) length = std::max(length, 2);
        if (question.type == WeightedScore && !numeric &&
            (code.empty() || std::string_view("xX+-").find(code[0]) == std::string_view::npos))
            error = CompileErrorKind::NumberExpected;
        book.longest = std::max(book.longest, length);
        if (!book.widthFixed) question.width = book.longest;
        else if (code.size() > static_cast<std::size_t>(question.width)) book.wider = true;
    } else if (question.type == AllThatApply) {
        // One place per code: the caller must already have counted this code, so the third code
        // gives width 3.
        question.width = question.codeCount;
        if (!code.empty()) {
            auto first = static_cast<unsigned char>(code[0]);
            if (book.firstChars[first]) error = CompileErrorKind::DuplicateCode;
            book.firstChars[first] = true;
        }
    }
    return error;
}

void shareQuestionTypes(SurveyModel& model) {
    for (SurveyItem& item : model.items) {
        // A negative index marks text that has no question to take a type from.
        if (item.isQuestion() || item.question < 0) continue;
        const SurveyItem& q = model.items[static_cast<std::size_t>(item.question)];
        item.type = q.type;
        if (item.isHeader()) {
            item.flag = q.flag;
            item.minusMark = q.minusMark;
            item.singleScreen = q.singleScreen;  // shown on the screen of their question
        }
    }
}

}  // namespace qx::survey
