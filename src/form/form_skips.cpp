/*
 * Works out where the highlight goes when a question is left, and puts it there. skipOnLeaving
 * picks the one skip text that counts, and doSkip reads it as a word that ends the case, a list of
 * fieldnames or a single destination. A list first turns questions on and off; both kinds of
 * destination end in moveToQuestion. Lists are resolved from the question under the highlight, so
 * current must still stand on the question being left. An outcome not taken has changed nothing.
 */
#include "form/form_skips.h"

#include <algorithm>
#include <vector>

#include "form/form_checks.h"
#include "form/form_items.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "survey/survey_text.h"
#include "ui/dialogs.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;

constexpr char NotFoundMessage[] = "Skip destination not found";

void reportMissing(const std::string& name, const FormSession& session) {
    // Outside preview a missing destination passes without a message.
    if (session.mode == PreviewMode) ui::messageBox(NotFoundMessage, name);
}

// The questions after `group` in the order the form shows them now.
std::vector<int> questionsAfter(int group) {
    std::vector<int> after;
    for (int i = item(question(group).lastItem).next; i != NoItem; i = item(i).next) {
        const FormItem& it = item(i);
        // A question is added when the walk meets its first item, so it enters once, in the order
        // of the list and not of its number.
        if (it.group > 0 && (after.empty() || after.back() != it.group) && i == question(it.group).firstItem)
            after.push_back(it.group);
    }
    return after;
}

// {A B TO D}: A, and B through D; the others between are passed over.
SkipOutcome listSkip(const std::vector<std::string>& words, FormSession& session) {
    FormState& f = formState();
    const int from = item(f.current).group;
    std::vector<int> after = questionsAfter(from);
    // Finds names only among the later questions; the current one and those before it count as
    // missing.
    auto where = [&](const std::string& word) -> std::optional<std::size_t> {
        std::string name = sv::normaliseName(word);
        for (std::size_t k = 0; k < after.size(); ++k)
            if (question(after[k]).name == name) return k;
        return std::nullopt;
    };
    std::vector<bool> listed(after.size(), false);
    std::string missing;
    for (std::size_t w = 0; w < words.size(); ++w) {
        // With {X TO D} and no X ahead, the TO is passed over here and D is listed alone.
        if (ui::upperCase(words[w]) == "TO") continue;
        std::optional<std::size_t> a = where(words[w]);
        if (!a) {
            if (missing.empty()) missing = words[w];
            continue;
        }
        std::size_t last = *a;
        if (w + 2 < words.size() && ui::upperCase(words[w + 1]) == "TO") {
            // An end that stands before its start, or is not found, leaves just the start listed.
            if (std::optional<std::size_t> b = where(words[w + 2])) last = std::max(*b, *a);
            else if (missing.empty()) missing = words[w + 2];
            w += 2;
        }
        for (std::size_t k = *a; k <= last; ++k) listed[k] = true;
    }
    auto first = std::find(listed.begin(), listed.end(), true);
    if (first == listed.end()) {
        reportMissing(missing, session);
        // Taken although nothing moved: the highlight stays, and the caller does not go on to the
        // next item.
        return {true, std::nullopt};
    }
    std::size_t lastListed = static_cast<std::size_t>(std::find(listed.rbegin(), listed.rend(), true) - listed.rbegin());
    // Turns the distance from the end into an index: of 5 questions with the fourth listed last,
    // the distance is 1 and the index 3.
    lastListed = listed.size() - 1 - lastListed;
    // If A X B C D E follow, {A B TO D} turns X off and A, B, C and D on. E lies past the last
    // listed question and keeps its state.
    for (std::size_t k = 0; k <= lastListed; ++k) setQuestionEnabled(after[k], listed[k]);
    f.listSkipUsed = true;
    moveToQuestion(after[static_cast<std::size_t>(first - listed.begin())]);
    return {true, std::nullopt};
}

}  // namespace

void moveToQuestion(int group) {
    FormState& f = formState();
    // A destination that an earlier list skip turned off is turned on again.
    if (!questionEnabled(group)) setQuestionEnabled(group, true);
    f.current = firstStopFrom(group);
    f.currentResponse = 0;
}

SkipOutcome doSkip(SkipKind kind, const std::string& target, FormSession& session) {
    std::string text = ui::trimLeft(ui::trimRight(target));
    if (kind == SkipKind::DownStar && !text.empty() && text[0] == '*') text.erase(0, 1);
    // The double-quote check is made on leaving (form_checks); it moves nothing.
    if (kind == SkipKind::Verify || text.empty() || session.mode == SummaryMode) return {};
    // Compared before the split into words, since "next case" with its blank would otherwise be
    // read as a list of two names.
    const std::string word = ui::noBlanksUpper(text);
    if (word == "ABORTCASE") return {true, FormExit::AbortCase};
    if (word == "NEXTCASE") {
        return {true, session.mode == EditMode || session.mode == ViewMode ? FormExit::NextCase : FormExit::SaveAndNext};
    }
    std::vector<std::string> words = sv::splitWords(text);
    if (words.size() > 1) {
        // Lists change which questions are enabled and are followed only while appending or
        // editing.
        if (session.mode != AppendMode && session.mode != EditMode) return {};
        return listSkip(words, session);
    }
    const std::string name = sv::normaliseName(words.front());
    // The first question of that name as the form stands now.
    int found = 0;
    // Searches from the start of the form, so unlike a list a single name can lead backwards; of
    // questions sharing a name the first wins.
    for (int i = formState().items[0].next; i != NoItem && found == 0; i = item(i).next)
        if (item(i).displayKind == QuestionLine && question(item(i).group).name == name) found = item(i).group;
    if (found == 0) {
        reportMissing(words.front(), session);
        return {true, std::nullopt};
    }
    moveToQuestion(found);
    return {true, std::nullopt};
}

SkipOutcome skipOnLeaving(int index, bool byDownArrow, FormSession& session) {
    const FormItem& it = item(index);
    if (it.group == 0) return {};
    const FormItem& line = item(question(it.group).lineItem);
    const sv::SurveyItem& q = sv::loadItem(line.question);
    // A double-quote question names the field it verifies, not a destination.
    const bool questionSkip = line.flag != sv::FlagVerify && ui::hasText(q.skip);
    const bool star = questionSkip && line.skipWords == StarSkipWords;
    // Comes before the blank test because a "*" skip works on an unanswered question; the skips
    // below need an answer.
    if (byDownArrow && star) return doSkip(SkipKind::DownStar, q.skip, session);
    if (answerBlank(it.group)) return {};
    if (isChoiceType(it.type) && it.type != sv::AllThatApply) {
        // The chosen response decides first, as when it was chosen.
        for (int i = question(it.group).firstItem; i != NoItem; i = item(i).next) {
            const FormItem& row = item(i);
            if (row.displayKind == ResponseRow && row.selected != 0) {
                for (const ResponseSlot& slot : row.responses) {
                    if (slot.ordinal != row.selected) continue;
                    const sv::SurveyItem& code = sv::loadItem(slot.code);
                    // In this type the code's own name is the destination. For the other types a
                    // chosen response without a skip falls through to the question skip.
                    if (it.type == sv::TextOnly) return doSkip(SkipKind::SkipCode, code.name, session);
                    if (ui::hasText(code.skip)) return doSkip(SkipKind::Response, code.skip, session);
                }
            }
            if (i == question(it.group).lastItem) break;
        }
    }
    if (questionSkip && !star) return doSkip(SkipKind::Question, q.skip, session);
    return {};
}

}  // namespace qx::form
