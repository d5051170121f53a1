/*
 * Turns a field's stored text into its printed form, choosing the conversion by question type.
 * Choice answers become labels by finding the question in the open survey and reading the code
 * lines up to the next question. Numbers, dates and times need no such lookup, and the remaining
 * types only have their underscores replaced.
 */
#include "reports/field_value.h"

#include <algorithm>
#include <vector>

#include "survey/open_survey.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/numbers.h"

namespace qx::reports {

namespace {

namespace sv = survey;

std::string underscoresAsBlanks(std::string s) {
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Where the question lies in the open survey: the item itself when it is
// one of the survey's, else the question of the same name; endItem() when
// neither.
std::size_t questionIndex(const sv::SurveyItem& item) {
    const std::size_t end = sv::endItem();
    // An empty survey has no item 0 to take an address from.
    if (end == 0) return end;
    const sv::SurveyItem* first = &sv::loadItem(0);
    // The subtraction gives an index only while loadItem returns references into one contiguous
    // array.
    if (&item >= first && &item < first + end) return static_cast<std::size_t>(&item - first);
    for (std::size_t i = 0; i < end; ++i) {
        const sv::SurveyItem& q = sv::loadItem(i);
        if (q.isQuestion() && q.name == item.name) return i;
    }
    return end;
}

// The code lines of the question, in order.
std::vector<const sv::SurveyItem*> codeLines(const sv::SurveyItem& item) {
    std::vector<const sv::SurveyItem*> out;
    const std::size_t q = questionIndex(item);
    // For a question that was not found q is endItem(), so the loop never starts and the list
    // stays empty.
    for (std::size_t i = q + 1; i < sv::endItem(); ++i) {
        const sv::SurveyItem& c = sv::loadItem(i);
        if (c.isQuestion()) break;
        if (c.isCode() && c.question == static_cast<int>(q)) out.push_back(&c);
    }
    return out;
}

std::string padRight(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Pads answer and code alike, so at width 2 a stored "1" matches the code "1 ". No match gives an
// empty text.
std::string choiceLabel(const sv::SurveyItem& item, std::string_view text) {
    const std::size_t width = static_cast<std::size_t>(std::max(item.width, 0));
    const std::string value = padRight(std::string(text), width);
    for (const sv::SurveyItem* c : codeLines(item))
        if (padRight(c->name, width) == value) return underscoresAsBlanks(c->shortLabel());
    return {};
}

// Labels follow the order of the code lines, not of the answer: "CA" gives the label of A before
// that of C. Only a code's first character is compared.
std::string chosenLabels(const sv::SurveyItem& item, std::string_view text) {
    std::string out;
    for (const sv::SurveyItem* c : codeLines(item))
        if (!c->name.empty() && text.find(c->name.front()) != std::string_view::npos)
            out += underscoresAsBlanks(c->shortLabel()) + " ";
    return out;
}

std::string numberText(std::string_view text, int width, int decimals) {
    std::string digits;
    for (char ch : text)
        if (ch != ' ') digits += ch;
    double value = 0;
    if (ui::readFieldNumber(digits, value)) digits = ui::fixedText(value, std::max(decimals, 0));
    // Width 8 pads "12.5" to six characters. The comparison stays signed because a width below 2
    // makes this negative.
    const int padded = width - 2;
    if (padded > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(padded) - digits.size(), ' ');
    return digits;
}

}  // namespace

std::string formatFieldValue(const sv::SurveyItem& item, int width, int decimals, std::string_view text) {
    switch (item.type) {
        case sv::MultipleChoice:
        case sv::WeightedScore: return choiceLabel(item, text);
        case sv::AllThatApply: return chosenLabels(item, text);
        case sv::NumberQuestion:
        case sv::NumberRanges: return numberText(text, width, decimals);
        case sv::DateQuestion: return ui::parseStoredDate(std::string(text), ui::usaDates()).display;
        case sv::TimeQuestion: return ui::parseStoredTime(std::string(text)).display;
        default: return underscoresAsBlanks(std::string(text));
    }
}

}  // namespace qx::reports
