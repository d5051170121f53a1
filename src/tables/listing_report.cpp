#include "tables/listing_report.h"

#include <algorithm>
#include <optional>
#include <string>

#include "analysis/active_runs.h"
#include "analysis/field_tally.h"
#include "analysis/tally_cases.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "select/condition_fields.h"
#include "survey/survey_model.h"
#include "tables/frequency_report.h"
#include "tables/table_stamps.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/text_utils.h"

namespace qx::tables {

namespace {

using analysis::ListingMode;

// A new word entry is made only while this much memory is free.
constexpr std::int64_t WordEntryBytes = 100;
constexpr std::int64_t WordBlock = 1024;  // words granted at a time

bool listedType(int type) { return type == survey::CommentQuestion || type == survey::DateQuestion; }

// The cases of one code of the crosstab field: its answer holds the code.
class CodeFilter {
public:
    CodeFilter(const analysis::FieldTally& tally, int category)
        : tally_(tally), counter_(tally_, analysis::TallyOptions{}), category_(category) {}
    bool passes(const char* record) {
        double value = 0;
        const std::span<const int> found = counter_.classify(counter_.fieldOf(record), value);
        return std::find(found.begin(), found.end(), category_) != found.end();
    }

private:
    analysis::FieldTally tally_;
    analysis::TallyCounter counter_;
    int category_;
};

// The crosstab field's tally when it splits the listing: a choice, weighted
// or all-that-apply field that lies inside the records.
std::optional<analysis::FieldTally> splittingTally(const db::DatabaseHandle& h, int crosstabField) {
    const int type = fieldType(h, crosstabField);
    if (type != survey::MultipleChoice && type != survey::WeightedScore && type != survey::AllThatApply)
        return std::nullopt;
    analysis::FieldTally t;
    if (!analysis::makeFieldTally(h, crosstabField, t) || !analysis::liesInside(t, h.recordLength)) return std::nullopt;
    return t;
}

analysis::WordOrder wordOrder(const TableRun& run, bool dates) {
    if (run.opt().sortResponses) return analysis::WordOrder::LargerCount;
    return dates ? analysis::WordOrder::LaterFirst : analysis::WordOrder::ByWord;
}

// One pass over the active cases: the answers of `fields` of the cases the
// filter lets through (all without one), listed or counted, then the
// stamps. False once the output says stop or the cases could not be read.
bool listPass(const TableRun& run, const std::vector<int>& fields, ListingMode mode, CodeFilter* filter,
              TableOutput& out) {
    db::DatabaseHandle& h = *run.handle;
    const bool dates = fieldType(h, fields.front()) == survey::DateQuestion;
    if (dates) mode = ListingMode::CountWords;
    const bool caseNumbers = run.opt().caseNumberInComments;
    std::vector<const db::FieldDef*> defs;
    for (int f : fields)
        if (const db::FieldDef* d = select::conditionField(h, f)) defs.push_back(d);
    analysis::WordTable words;
    std::uint32_t listed = 0;
    bool full = false;
    // Memory is asked for by the block of words, not for each new one:
    // finding out what is free reads the system's figures. Near the end of
    // it words are granted one at a time again.
    std::int64_t granted = 0;
    const auto room = [&granted] {
        if (granted > 0) {
            --granted;
            return true;
        }
        if (platform::freeMemory() >= WordBlock * WordEntryBytes) {
            granted = WordBlock - 1;
            return true;
        }
        return platform::freeMemory() >= WordEntryBytes;
    };
    const analysis::TallyResult r = analysis::visitActiveCases(
        h, [&](std::span<const char* const> records, std::span<const std::uint32_t> numbers) {
            for (std::size_t i = 0; i < records.size() && !full && !out.stopped(); ++i) {
                if (filter && !filter->passes(records[i])) continue;
                bool firstOfCase = true;
                for (const db::FieldDef* d : defs) {
                    const std::string answer(records[i] + d->position - 1, static_cast<std::size_t>(d->width));
                    if (ui::isBlank(answer)) continue;
                    if (firstOfCase) ++listed;
                    if (mode == ListingMode::AsIs) {
                        const std::uint32_t number = !firstOfCase ? 0 : caseNumbers ? numbers[i] : listed;
                        if (firstOfCase) out.line("");
                        out.lines(analysis::asIsLines(answer, number));
                    } else if (!analysis::countAnswerWords(answer, mode == ListingMode::UnderscoredWords, words, room)) {
                        full = true;  // no memory for another word: the listing ends with what it has
                        break;
                    }
                    firstOfCase = false;
                }
            }
        });
    if (r == analysis::TallyResult::ReadError) {
        devices::reportIoError(platform::lastIoResult(), h.fileName);
        return false;
    }
    if (out.stopped()) return false;
    if (mode != ListingMode::AsIs) {
        analysis::sortWords(words.entries, wordOrder(run, dates));
        if (!out.lines(analysis::wordCountLines(words.entries, listed, dates, ui::usaDates()))) return false;
    }
    return printTableStamps(run, out) && !full;
}

// One listing: the questions, then a pass for each code of a splitting
// crosstab field (a pass over all cases without one).
bool listFields(const TableRun& run, const std::vector<int>& fields, int crosstabField, ListingMode mode,
                TableOutput& out) {
    for (int f : fields)
        if (!printQuestionHeading(run, f, out)) return false;
    std::optional<analysis::FieldTally> split = splittingTally(*run.handle, crosstabField);
    if (!split) return listPass(run, fields, mode, nullptr, out) && out.line("") && out.line("");
    for (int c = 1; c <= split->categoryCount(); ++c) {
        const analysis::TallyCategory& category = split->categories[static_cast<std::size_t>(c - 1)];
        if (!category.isCode) continue;
        if (!out.lines(analysis::crosstabCodeLines(category.codeText, category.label))) return false;
        CodeFilter filter(*split, c);
        if (!listPass(run, fields, mode, &filter, out)) return false;
    }
    return out.line("") && out.line("");
}

}  // namespace

std::vector<int> listedFields(const TableRun& run) {
    std::vector<int> out;
    for (int f : run.fields) {
        const int type = fieldType(*run.handle, f);
        if (!listedType(type)) continue;
        // A table of marked fields lists those of its group only (none for coded or number groups).
        const int groupType = run.group == 3 ? survey::CommentQuestion : run.group == 4 ? survey::DateQuestion : 0;
        if (run.ofMarked() && type != groupType) continue;
        out.push_back(f);
    }
    return out;
}

bool chooseListingMode(const TableRun& run, const std::vector<int>& listed, ListingMode& mode) {
    mode = ListingMode::CountWords;
    const bool comments = std::any_of(listed.begin(), listed.end(),
                                      [&](int f) { return fieldType(*run.handle, f) == survey::CommentQuestion; });
    if (!comments) return true;
    const int answer =
        ui::choiceBox("@As is", "@Count words", "@Underscored words", 3, 1, "List Character field", "");
    if (answer == 0) return false;
    mode = static_cast<ListingMode>(answer);
    return true;
}

bool listCharacterFields(const TableRun& run, const std::vector<int>& listed, int crosstabField, ListingMode mode,
                         TableOutput& out) {
    if (listed.empty()) return true;
    if (run.ofMarked()) return listFields(run, listed, crosstabField, mode, out);
    for (int f : listed)
        if (!listFields(run, {f}, crosstabField, mode, out)) return false;
    return true;
}

}  // namespace qx::tables
