/*
 * Builds the complete database image in memory: a header made from the survey's fields, then one
 * record per case. For each case a setting is drawn, walkCase leads the AnswerMaker through the
 * questions, and the resulting draft is laid out as a record. Schedule, moods, answers and
 * deletion marks all draw from one seeded source, so the order of these steps is part of what
 * makes a seed repeatable. The caller's buffer is cleared at the start and filled only on success.
 */
#include "example_database.h"

#include "answer_maker.h"
#include "case_walk.h"
#include "db/create_database.h"
#include "db/header.h"
#include "db/header_writer.h"
#include "db/record_layout.h"
#include "interview_schedule.h"
#include "question_codes.h"
#include "survey/database_fields.h"
#include "ui/dates.h"

namespace qx::example {

using survey::DatabaseField;
using survey::SurveyItem;
using survey::SurveyModel;

namespace {

std::string fieldProblemText(const survey::FieldProblem& p) {
    std::string text = survey::fieldProblemMessage(p.kind);
    if (!p.name.empty()) text += " " + p.name + " (line " + std::to_string(p.line) + ")";
    return text;
}

// The survey's fields, when it makes a database that can number `cases`.
bool surveyFields(const SurveyModel& model, int cases, std::vector<DatabaseField>& fields, std::string& problem) {
    std::vector<survey::FieldProblem> problems;
    fields = databaseFields(model, &problems);
    // Only the first problem is reported, though the call may collect several.
    if (!problems.empty()) {
        problem = fieldProblemText(problems.front());
        return false;
    }
    for (const DatabaseField& f : fields) {
        // The highest number has the most digits, so testing it covers every case: 999 cases fit a
        // width of 3, 1000 need 4.
        if (isCaseNumberQuestion(model.items[f.item]) && std::to_string(cases).size() > static_cast<std::size_t>(f.width)) {
            problem = "case numbers up to " + std::to_string(cases) + " do not fit the CASE field (width " +
                      std::to_string(f.width) + ")";
            return false;
        }
    }
    return true;
}

Mood drawMood(RandomSource& rng) {
    static constexpr int Weights[] = {15, 45, 40};
    // The index drawn is cast straight to Mood, so the weights must stay in the order of the enum:
    // 15 Disappointed, 45 Content, 40 Delighted.
    return static_cast<Mood>(rng.weighted(Weights));
}

// The record of a case's answers; false when one does not fit its field.
bool caseRecord(const SurveyModel& model, const std::vector<DatabaseField>& fields, const db::HeaderInfo& info,
                const CaseDraft& draft, std::vector<std::uint8_t>& record, std::string& problem) {
    record = db::blankRecord(db::layoutOf(info));
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const SurveyItem& q = model.items[fields[k].item];
        // Questions the case passed over are absent from the draft and come back as empty text.
        std::string text = draft.answerOf(q.name);
        // The case number is written left-aligned in a number field too.
        if (isCaseNumberQuestion(q)) text.resize(static_cast<std::size_t>(fields[k].width), ' ');
        if (!db::putFieldText(record, info.fields[k], text)) {
            problem = "the answer \"" + text + "\" does not fit the field " + q.name;
            return false;
        }
    }
    return true;
}

}  // namespace

bool buildExampleDatabase(const SurveyModel& model, int cases, std::uint64_t seed, std::vector<std::uint8_t>& out,
                          std::string& problem, ExampleSummary* summary) {
    out.clear();
    // The lower limit also guarantees that slots.back() below has an element to read.
    if (cases < 1 || cases > MaxCaseCount) {
        problem = "the number of cases must be 1 to " + std::to_string(MaxCaseCount);
        return false;
    }
    std::vector<DatabaseField> fields;
    if (!surveyFields(model, cases, fields, problem)) return false;

    RandomSource rng(seed);
    std::vector<InterviewSlot> slots = interviewSchedule(cases, surveyYear(model.options.title), rng);
    // The file was last updated on the day of the last interview.
    ui::DateValue lastDay = ui::dayNumberToDate(slots.back().day, true);
    const db::DateStamp stamp{lastDay.year, lastDay.month, lastDay.day};

    std::vector<std::uint8_t> bytes;
    db::LayoutProblem layoutProblem = db::buildHeader(db::fieldDefsFor(fields), stamp, bytes);
    if (layoutProblem != db::LayoutProblem::None) {
        problem = std::string(db::layoutProblemText(layoutProblem));
        return false;
    }
    // Reading the header back gives the record layout as any reader sees it.
    db::HeaderInfo info;
    if (db::readHeader(bytes, info) != db::HeaderVerdict::Valid) {
        problem = "the header does not read back";
        return false;
    }
    // buildHeader was not told the number of cases; it is written here, into the first eight
    // bytes, before any record is appended.
    db::stampHeader(std::span<std::uint8_t>(bytes).first(8), db::VersionWritten, stamp,
                    static_cast<std::uint32_t>(cases));

    // Both factors are widened before multiplying, since a million long records can exceed the
    // range of int.
    bytes.reserve(bytes.size() + static_cast<std::size_t>(info.recordLength) * static_cast<std::size_t>(cases));
    AnswerMaker maker(model, rng);
    AnswerFor answerFor = [&](std::size_t q, const CaseDraft& d) { return maker.answer(q, d); };
    CaseDraft previous;
    ExampleSummary made;
    for (int n = 1; n <= cases; ++n) {
        CaseSetting setting;
        setting.caseNumber = n;
        setting.slot = slots[static_cast<std::size_t>(n - 1)];
        // The maker keeps a copy of this setting, pointer included, so previous is declared
        // outside the loop and outlives every case.
        setting.previous = n > 1 ? &previous : nullptr;
        // Case n uses slot n - 1 and the case before it slot n - 2; testing n > 1 first keeps the
        // index from going below zero.
        setting.sameDayAsPrevious = n > 1 && slots[static_cast<std::size_t>(n - 2)].day == setting.slot.day;
        setting.mood = drawMood(rng);
        setting.homeTown = rng.below(1000);
        maker.startCase(setting);
        CaseDraft draft;
        // The maker never chooses a response that abandons the case.
        if (walkCase(model, answerFor, draft) != CaseEnd::Saved) {
            problem = "case " + std::to_string(n) + " was abandoned (AbortCase)";
            return false;
        }
        std::vector<std::uint8_t> record;
        if (!caseRecord(model, fields, info, draft, record, problem)) return false;
        // A deleted case keeps its answers and its place; only the flag byte changes. It counts in
        // both cases and deleted.
        if (rng.percent(DeletedPercent)) {
            record[0] = db::DeletedFlag;
            ++made.deleted;
        }
        bytes.insert(bytes.end(), record.begin(), record.end());
        // Comes after caseRecord, because the move empties the draft. A deleted case is still the
        // previous one for the next.
        previous = std::move(draft);
        ++made.cases;
    }
    out = std::move(bytes);
    if (summary) *summary = made;
    return true;
}

}  // namespace qx::example
