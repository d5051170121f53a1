/*
 * Answers one question at a time by trying sources in a fixed order: automatic values from the
 * case setting, a copy of the verified field, the previous case's answer, and last a draw by
 * question type. The draws for choices, numbers and comments ask the rules keyed by question name
 * first and fall back on the codes and ranges in the model. startCase has to hand over each case's
 * setting before its questions are asked. All draws share one random source, so adding, dropping
 * or reordering a draw shifts every later result of the run.
 */
#include "answer_maker.h"

#include <algorithm>

#include "named_fields.h"
#include "question_codes.h"
#include "survey/survey_text.h"
#include "word_lists.h"

namespace qx::example {

using survey::SurveyItem;

namespace {

constexpr int KeptChangePercent = 10;  // a protected answer changes during a session
constexpr int GeneralCommentPercent = 40;
constexpr int DownOnlyBlankPercent = 50;
// The rows of ScoreProfile each add up to 100, so beside five numeric scores this weight stands at
// 6 in 106.
constexpr int NotApplicableWeight = 6;  // "X = Not used" beside the scores

// How often each score is given, best first, by mood.
constexpr int ScoreProfile[3][5] = {{5, 20, 35, 25, 15}, {20, 45, 25, 8, 2}, {50, 35, 10, 4, 1}};

std::vector<std::string> codeNames(const survey::SurveyModel& model, const std::vector<std::size_t>& codes) {
    std::vector<std::string> names;
    for (std::size_t c : codes) names.push_back(model.items[c].name);
    return names;
}

// Both ends of the range count as inside; text that does not parse as a whole number is refused.
bool isWholeNumber(const std::string& text, const WholeRange& range) {
    long long v = 0;
    return survey::wholeNumber(text, v) && v >= range.low && v <= range.high;
}

}  // namespace

Answer AnswerMaker::answer(std::size_t question, const CaseDraft& draft) {
    const SurveyItem& q = model_.items[question];
    Answer a;
    // An automatic question that is neither the case number nor DATE or TIME returns false here
    // and is answered by its type below.
    if (automaticAnswer(q, a)) return a;
    if (q.flag == survey::FlagVerify) {
        // For a verified question, skip holds the name of the field to compare with. If that field
        // was left blank, this one stays blank too; a value wider than this field is dropped, not
        // cut.
        const std::string& first = draft.answerOf(survey::normaliseName(q.skip));
        if (first.size() <= static_cast<std::size_t>(q.width)) a.text = first;
        return a;
    }
    // A refusal can leave the old text in a. That happens just for the two coded types, whose
    // branch below builds a fresh Answer.
    if (q.flag == survey::FlagProtected && keptAnswer(question, a)) return a;
    switch (q.type) {
        case survey::MultipleChoice:
        case survey::WeightedScore:
        case survey::TextOnly: return choice(question, draft);
        case survey::AllThatApply: return allThatApply(question, draft);
        case survey::NumberQuestion:
        case survey::NumberRanges: return number(question, draft);
        case survey::CommentQuestion: return comment(question, draft);
        case survey::DateQuestion: return date();
        case survey::TimeQuestion: return time();
        default: return a;
    }
}

bool AnswerMaker::automaticAnswer(const SurveyItem& q, Answer& out) const {
    if (q.flag != survey::FlagAutomatic) return false;
    if (isCaseNumberQuestion(q)) out.text = std::to_string(setting_.caseNumber);
    else if (q.name == "DATE" && q.type == survey::DateQuestion) out.text = storedDate(setting_.slot.day);
    else if (q.name == "TIME" && q.type == survey::TimeQuestion) out.text = storedTime(setting_.slot.seconds);
    else return false;
    return true;
}

bool AnswerMaker::keptAnswer(std::size_t question, Answer& out) {
    // The percent draw comes last, so it uses up a random number only when there is a previous
    // case from the same day.
    if (!setting_.previous || !setting_.sameDayAsPrevious || rng_.percent(KeptChangePercent)) return false;
    const SurveyItem& q = model_.items[question];
    const std::string& before = setting_.previous->answerOf(q.name);
    if (before.empty()) return false;
    out.text = before;
    // walkCase finds a response's skip through chosenCode, so copying the text alone would lose
    // the skip. An old answer that matches no code is drawn anew.
    if (q.type == survey::MultipleChoice || q.type == survey::WeightedScore) {
        std::vector<std::size_t> codes = codesOf(model_, question);
        auto it = std::find_if(codes.begin(), codes.end(), [&](std::size_t c) { return model_.items[c].name == before; });
        if (it == codes.end()) return false;
        out.chosenCode = static_cast<int>(*it);
    }
    return true;
}

std::vector<int> AnswerMaker::generalWeights(const SurveyItem& q, const std::vector<std::size_t>& codes) const {
    std::vector<int> weights(codes.size(), 1);
    // Weights fall by one down the list: three codes get 3, 2 and 1.
    if (q.type != survey::WeightedScore) {
        // The answers listed first are usually the common ones.
        for (std::size_t i = 0; i < codes.size(); ++i) weights[i] = static_cast<int>(codes.size() - i);
        return weights;
    }
    // Scores: the higher the value the better; codes that are no number
    // ("X = Not used") now and then.
    std::vector<std::pair<double, std::size_t>> scored;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        double v = 0;
        // Negating the value makes the ascending sort put the highest score first; equal scores
        // keep their listed order through the index.
        if (survey::numberValue(model_.items[codes[i]].name, v)) scored.emplace_back(-v, i);
        else weights[i] = NotApplicableWeight;
    }
    std::sort(scored.begin(), scored.end());
    const int* profile = ScoreProfile[static_cast<int>(setting_.mood)];
    for (std::size_t r = 0; r < scored.size(); ++r) {
        // Spreads any number of scores over the five profile slots: three scores take slots 0, 2
        // and 4, ten scores share them. A single score takes slot 0, which also avoids dividing by
        // zero.
        std::size_t slot = scored.size() == 1 ? 0 : r * 4 / (scored.size() - 1);
        weights[scored[r].second] = profile[slot];
    }
    return weights;
}

Answer AnswerMaker::choice(std::size_t question, const CaseDraft& draft) {
    const SurveyItem& q = model_.items[question];
    std::vector<std::size_t> codes = codesOf(model_, question);
    FieldContext context{draft, setting_, rng_};
    std::vector<int> weights = knownResponseWeights(q.name, codeNames(model_, codes), context);
    // A list of another length cannot be matched to the codes by index, so the general weights
    // replace it.
    if (weights.size() != codes.size()) weights = generalWeights(q, codes);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const SurveyItem& code = model_.items[codes[i]];
        // An abandoned case is never saved, and a code wider than the field
        // could not be stored.
        bool storable = q.type == survey::TextOnly || code.name.size() <= static_cast<std::size_t>(q.width);
        // A TextOnly question keeps its target in the code's name, other types in the code's skip,
        // the same split as skipTaken in walkCase makes.
        const std::string& target = q.type == survey::TextOnly ? code.name : code.skip;
        if (isAbortTarget(target) || !storable || code.name.empty()) weights[i] = 0;
    }
    int chosen = rng_.weighted(weights);
    Answer a;
    // With no code picked the answer stays blank and chosenCode stays -1, so walkCase looks only
    // at the question's own skip.
    if (chosen < 0) return a;
    std::size_t code = codes[static_cast<std::size_t>(chosen)];
    a.chosenCode = static_cast<int>(code);
    if (q.type != survey::TextOnly) a.text = model_.items[code].name;
    return a;
}

Answer AnswerMaker::allThatApply(std::size_t question, const CaseDraft& draft) {
    const SurveyItem& q = model_.items[question];
    std::vector<std::size_t> codes = codesOf(model_, question);
    FieldContext context{draft, setting_, rng_};
    std::vector<int> chances = knownMentionChances(q.name, codeNames(model_, codes), context);
    // At 30 percent each, three codes would all be missed in about 34 of 100 cases (0.7 cubed), so
    // the fallback below is used often.
    if (chances.size() != codes.size()) chances.assign(codes.size(), 30);
    std::vector<bool> chosen(codes.size(), false);
    for (std::size_t i = 0; i < codes.size(); ++i) chosen[i] = rng_.percent(chances[i]);
    // Someone asked always names at least one.
    if (std::none_of(chosen.begin(), chosen.end(), [](bool b) { return b; })) {
        // The same chances now serve as weights for a single pick; a negative result leaves the
        // answer blank.
        int one = rng_.weighted(chances);
        if (one >= 0) chosen[static_cast<std::size_t>(one)] = true;
    }
    Answer a;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string& name = model_.items[codes[i]].name;
        // Each code is stored as its first character, and codes that share one are stored once, in
        // listed order.
        if (chosen[i] && !name.empty() && a.text.find(name[0]) == std::string::npos) a.text += name[0];
    }
    // Whatever exceeds the field is cut from the end: ABDE in a field of width 3 becomes ABD.
    if (a.text.size() > static_cast<std::size_t>(q.width)) a.text.resize(static_cast<std::size_t>(q.width));
    return a;
}

Answer AnswerMaker::number(std::size_t question, const CaseDraft& draft) {
    const SurveyItem& q = model_.items[question];
    WholeRange accepted = acceptedRange(model_, question);
    FieldContext context{draft, setting_, rng_};
    Answer a;
    if (std::optional<std::string> known = knownTypedAnswer(q.name, context)) {
        // An empty known answer is a deliberate blank and is kept; one outside the accepted range
        // is dropped and a general draw follows.
        if (known->empty() || isWholeNumber(*known, accepted)) {
            a.text = *known;
            return a;
        }
    }
    if (accepted.empty()) return a;
    if (q.type == survey::NumberQuestion) {
        // A "*" skip is followed only from a blank answer, so blanks are needed for that path to
        // occur at all.
        if (!q.skip.empty() && q.skip.front() == '*' && rng_.percent(DownOnlyBlankPercent)) return a;
        long long low = std::max(accepted.low, 0LL);
        // Accepted values 1 to 500 are drawn from 1 to 99. If the low end is already above 99, say
        // 150, the outer max makes the range 150 to 150, so its ends do not cross.
        a.text = std::to_string(rng_.betweenSkewedLow(low, std::max(low, std::min(accepted.high, 99LL))));
        return a;
    }
    // A number with ranges: first a range, the earlier ones more often, then
    // a value in it; an open range is kept to a few times its low end.
    std::vector<std::size_t> codes = codesOf(model_, question);
    std::vector<WholeRange> ranges;
    std::vector<int> weights;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const SurveyItem& code = model_.items[codes[i]];
        WholeRange r = codeLineRange(code, q.width);
        // An open range from 5 ends at 14 (5 + 9), one from 100 at 200 (twice the low end).
        if (code.high >= survey::RangeHighDefault) r.high = std::min(r.high, std::max(r.low * 2, r.low + 9));
        r.low = std::max(r.low, accepted.low);
        r.high = std::min(r.high, accepted.high);
        // Empty ranges are kept in the list with weight 0, so that band indexes ranges and weights
        // alike.
        ranges.push_back(r);
        weights.push_back(r.empty() ? 0 : static_cast<int>(codes.size() - i));
    }
    int band = rng_.weighted(weights);
    if (band < 0) return a;
    const WholeRange& r = ranges[static_cast<std::size_t>(band)];
    a.text = std::to_string(rng_.betweenSkewedLow(r.low, r.high));
    return a;
}

Answer AnswerMaker::comment(std::size_t question, const CaseDraft& draft) {
    const SurveyItem& q = model_.items[question];
    const std::size_t width = static_cast<std::size_t>(q.width);
    FieldContext context{draft, setting_, rng_};
    Answer a;
    if (std::optional<std::string> known = knownTypedAnswer(q.name, context)) {
        // A known comment that is too long is not cut; the general path below takes over, which
        // may also leave the field blank.
        if (known->size() <= width) {
            a.text = *known;
            return a;
        }
    }
    if (!rng_.percent(GeneralCommentPercent)) return a;
    std::vector<const char*> fitting;
    for (const char* remark : generalRemarks())
        if (std::char_traits<char>::length(remark) <= width) fitting.push_back(remark);
    if (!fitting.empty()) {
        a.text = fitting[rng_.below(static_cast<std::uint32_t>(fitting.size()))];
        return a;
    }
    // Too narrow for words: a short code, as initials are.
    for (std::size_t i = 0; i < std::min<std::size_t>(width, 3); ++i) a.text += static_cast<char>('A' + rng_.below(26));
    return a;
}

Answer AnswerMaker::date() {
    Answer a;
    // Goes back 0 to 13 days from the interview, so the date does not fall after it.
    a.text = storedDate(setting_.slot.day - static_cast<std::int32_t>(rng_.betweenSkewedLow(0, 13)));
    return a;
}

// A time earlier on the day of the interview, typed to the five minutes.
Answer AnswerMaker::time() {
    constexpr int Earliest = 7 * 3600;
    int latest = setting_.slot.seconds - 15 * 60;
    Answer a;
    // Reached only by interviews before 07:15, which get their own time rounded down to five
    // minutes.
    if (latest < Earliest) {
        a.text = storedTime(setting_.slot.seconds / 300 * 300);
        return a;
    }
    // An interview at 14:00 draws from 07:45 to 13:45; one at 09:00 draws from 07:00 to 08:45, as
    // Earliest cuts off the six hours.
    int t = static_cast<int>(rng_.between(std::max(Earliest, latest - 6 * 3600), latest));
    // Integer division rounds down, so 13:43:20 becomes 13:40:00. Earliest is itself a multiple of
    // 300 and cannot be undercut.
    a.text = storedTime(t / 300 * 300);
    return a;
}

}  // namespace qx::example
