/*
 * Keeps running totals for each question of the form and turns them into the text shown in summary
 * mode. clearSummary zeroes the totals, addCaseToSummary then adds one record at a time, and the
 * two text functions read what has been added so far. The totals live in the shared FormState, and
 * a record passed in twice counts twice. Adding records does not mark the summary as current; the
 * caller does that with setSummaryCurrent.
 */
#include "form/form_summary.h"

#include <algorithm>

#include "db/record_layout.h"
#include "db/workspace.h"
#include "form/form_items.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;

bool countsValue(int type) {
    return type == sv::NumberQuestion || type == sv::NumberRanges || type == sv::WeightedScore;
}

// The codes of a question's responses by ordinal.
void countResponses(FormQuestion& q, const std::string& value) {
    const sv::SurveyItem& head = sv::loadItem(q.surveyItem);
    const std::size_t count = static_cast<std::size_t>(std::max(head.codeCount, 0));
    // Grown before the type check, so question types without counting get a zero for each code as
    // well.
    if (q.responseCounts.size() < count) q.responseCounts.resize(count, 0);
    if (q.type != sv::MultipleChoice && q.type != sv::WeightedScore && q.type != sv::AllThatApply) return;
    for (std::size_t i = q.surveyItem + 1; i < sv::endItem(); ++i) {
        const sv::SurveyItem& code = sv::loadItem(i);
        if (code.isQuestion()) break;
        if (!code.isCode() || code.question != static_cast<int>(q.surveyItem) || code.ordinal < 1) continue;
        const auto slot = static_cast<std::size_t>(code.ordinal - 1);
        if (slot >= q.responseCounts.size()) continue;
        // For AllThatApply the value is a string of one-character codes: "AC" adds one to A and
        // one to C, and "AA" adds only one to A. The other types need the whole name, so "1" does
        // not match "01".
        bool hit = q.type == sv::AllThatApply ? !code.name.empty() && value.find(code.name[0]) != std::string::npos
                                               : code.name == value;
        if (hit) ++q.responseCounts[slot];
    }
}

}  // namespace

void clearSummary() {
    FormState& f = formState();
    for (FormQuestion& q : f.questions) {
        q.answered = 0;
        q.sum = 0;
        q.valued = 0;
        q.responseCounts.assign(q.responseCounts.size(), 0);
    }
    f.summaryCurrent = false;
}

void addCaseToSummary(std::span<const std::uint8_t> record) {
    FormState& f = formState();
    if (!f.built || !f.withDatabase) return;
    const auto& fields = db::workspace().main.fields;
    for (FormQuestion& q : f.questions) {
        if (q.fieldNumber < 1 || q.fieldNumber > static_cast<int>(fields.size())) continue;
        std::string value = ui::trimLeft(ui::trimRight(std::string(db::fieldText(record, fields[static_cast<std::size_t>(q.fieldNumber - 1)]))));
        if (value.empty()) continue;
        // A number that does not read as one counts nowhere; a weighted
        // response coded "X" (not used, don't know) counts in its row and
        // among the answers, and only the average leaves it out.
        if (countsValue(q.type)) {
            ui::ParsedNumber n = ui::parseNumber(value);
            if (n.errorPosition == 0) {
                q.sum += n.value;
                ++q.valued;
            } else if (q.type != sv::WeightedScore) {
                continue;
            }
        }
        countResponses(q, value);
        ++q.answered;
    }
}

bool summaryIsCurrent() { return formState().summaryCurrent; }
void setSummaryCurrent(bool current) { formState().summaryCurrent = current; }

std::string responseTotalText(int group, int ordinal, const FormSession& session) {
    const FormQuestion& q = question(group);
    std::uint32_t count = 0;
    if (ordinal >= 1 && static_cast<std::size_t>(ordinal) <= q.responseCounts.size())
        count = q.responseCounts[static_cast<std::size_t>(ordinal - 1)];
    if (!session.showPercent) return std::to_string(count);
    // Divided by answered cases, not by responses chosen, so the shares of an AllThatApply
    // question can add up to more than 100. One of 3 with one decimal gives 33.3.
    double share = q.answered == 0 ? 0.0 : 100.0 * count / q.answered;
    return ui::fixedText(share, std::clamp(session.percentDecimals, 0, 2));
}

std::string questionTotalsText(int group) {
    const FormQuestion& q = question(group);
    std::string text = "n=" + std::to_string(q.answered);
    // Weighted answers 2, 4 and X give n=3 but a sum of 6 over 2 valued, so the average is 3.00.
    if (countsValue(q.type)) text += "  Average " + ui::fixedText(q.valued == 0 ? 0.0 : q.sum / q.valued, 2);
    return text;
}

}  // namespace qx::form
