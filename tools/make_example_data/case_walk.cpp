#include "case_walk.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "question_codes.h"
#include "survey/survey_text.h"

namespace qx::example {

using survey::SurveyItem;
using survey::SurveyModel;

namespace {

std::string squeezed(const std::string& target) {
    std::string s;
    for (char c : target)
        if (c != ' ' && c != '_') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The question named by a skip target; -1 when there is none. Searched from
// the start, as the form does.
long findQuestion(const SurveyModel& model, const std::string& word) {
    std::string name = survey::normaliseName(word);
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        const SurveyItem& it = model.items[i];
        if (it.isQuestion() && it.type != survey::TextOnly && it.name == name) return static_cast<long>(i);
    }
    return -1;
}

// The questions after `current` that a list of targets names, "A TO B"
// taking in every question from A to B.
std::vector<std::size_t> listedQuestions(const SurveyModel& model, std::size_t current,
                                         const std::vector<std::string>& words) {
    std::vector<std::size_t> listed;
    auto add = [&](long at) {
        if (at > static_cast<long>(current)) listed.push_back(static_cast<std::size_t>(at));
    };
    for (std::size_t w = 0; w < words.size(); ++w) {
        bool range = w + 2 < words.size() && squeezed(words[w + 1]) == "TO";
        long from = findQuestion(model, words[w]);
        if (!range) {
            add(from);
            continue;
        }
        long to = findQuestion(model, words[w + 2]);
        if (from >= 0 && to >= from)
            for (long i = from; i <= to; ++i)
                if (model.items[static_cast<std::size_t>(i)].isQuestion()) add(i);
        w += 2;
    }
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    return listed;
}

// The skip that leaving the question with this answer follows; empty for none.
std::string skipTaken(const SurveyModel& model, const SurveyItem& q, const Answer& a) {
    if (a.chosenCode >= 0) {
        const SurveyItem& code = model.items[static_cast<std::size_t>(a.chosenCode)];
        if (q.type == survey::TextOnly) return code.name;
        if (!code.skip.empty()) return code.skip;
    }
    // A verified question's braces name the field to compare with, not a target.
    if (q.flag == survey::FlagVerify || q.skip.empty()) return {};
    if (q.skip.front() == '*') return a.text.empty() ? q.skip.substr(1) : std::string();
    return q.skip;
}

}  // namespace

bool isAbortTarget(const std::string& target) { return squeezed(target) == "ABORTCASE"; }
bool isNextCaseTarget(const std::string& target) { return squeezed(target) == "NEXTCASE"; }

CaseEnd walkCase(const SurveyModel& model, const AnswerFor& answerFor, CaseDraft& draft) {
    const std::size_t end = model.items.size();
    std::vector<bool> enabled(end, true);
    std::size_t i = 0;
    while (i < end) {
        const SurveyItem& q = model.items[i];
        bool asks = q.isQuestion() && enabled[i] && (typeHasField(q.type) || q.type == survey::TextOnly);
        if (!asks) {
            ++i;
            continue;
        }
        Answer a = answerFor(i, draft);
        if (typeHasField(q.type) && !a.text.empty()) draft.answers[q.name] = a.text;
        std::string target = skipTaken(model, q, a);
        if (target.empty()) {
            ++i;
            continue;
        }
        if (isAbortTarget(target)) return CaseEnd::Abandoned;
        if (isNextCaseTarget(target)) return CaseEnd::Saved;
        std::vector<std::string> words = survey::splitWords(target);
        if (words.size() == 1) {
            long at = findQuestion(model, words[0]);
            // A target behind the question would ask the questions again, one
            // that names nothing leaves the highlight where it is: go on.
            if (at > static_cast<long>(i)) {
                i = static_cast<std::size_t>(at);
                enabled[i] = true;
            } else {
                ++i;
            }
            continue;
        }
        std::vector<std::size_t> listed = listedQuestions(model, i, words);
        if (listed.empty()) {
            ++i;
            continue;
        }
        for (std::size_t k = i + 1; k <= listed.back(); ++k)
            enabled[k] = std::binary_search(listed.begin(), listed.end(), k);
        i = listed.front();
    }
    return CaseEnd::Saved;
}

}  // namespace qx::example
