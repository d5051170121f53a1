/*
 * Turns conditions into display text. A condition's first line opens with its combination word,
 * field name and operator; operandWords then supplies the operand word by word, and the loop in
 * conditionLines decides where a line breaks. The list form strings together the lines of its
 * conditions in order, and currentConditionLines feeds it the active part of the selection's list.
 */
#include "select/condition_text.h"

#include "db/workspace.h"
#include "select/condition_fields.h"
#include "select/condition_values.h"
#include "select/operators.h"
#include "select/selection_state.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

// The operand words: labels of the chosen responses, or the value's words.
std::vector<std::string> operandWords(const SelectCondition& c, const db::FieldDef* field) {
    const TypeFamily family = typeFamily(c.questionType);
    if (family != TypeFamily::Choice && family != TypeFamily::AllThatApply) return blankWords(c.value);
    const std::vector<Response> responses = field ? fieldResponses(*field) : std::vector<Response>{};
    std::vector<std::string> words;
    for (int ordinal : valueOrdinals(c.value)) {
        // The ordinal itself is shown when the field is unknown or has no response with that
        // number.
        std::string label = std::to_string(ordinal);
        for (const Response& r : responses)
            if (r.ordinal == ordinal) label = r.label;
        words.push_back(label);
    }
    return words;
}

}  // namespace

std::vector<std::string> conditionLines(const SelectCondition& c, const db::DatabaseHandle& handle) {
    std::string line(combinationWord(c.combination));
    // NOT IF uses neither field nor operand, so its line is the word alone.
    if (c.combination == Combination::NotIf) return {ui::trimRight(line)};

    const db::FieldDef* field = conditionField(handle, c.fieldIndex);
    line += field ? field->name : '#' + std::to_string(c.fieldIndex);
    line += ' ' + shownOperatorName(c.op);
    std::vector<std::string> lines;
    bool lineHasOperand = false;
    for (const std::string& word : operandWords(c, field)) {
        // From 55 characters a 4-letter word still fits (55 + 1 + 4 = 60), while a 5-letter one
        // moves on. A continuation line without an operand takes its word at whatever length, so
        // none is left as a bare "&".
        if (line.size() + 1 + word.size() > ConditionLineWidth && (lineHasOperand || lines.empty())) {
            lines.push_back(line);
            line = '&';
            lineHasOperand = false;
        }
        line += " " + word;
        lineHasOperand = true;
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> conditionLines(const std::vector<SelectCondition>& conditions,
                                        const db::DatabaseHandle& handle) {
    std::vector<std::string> out;
    for (const SelectCondition& c : conditions) {
        std::vector<std::string> lines = conditionLines(c, handle);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

std::vector<std::string> currentConditionLines() {
    return conditionLines(selection().list.inForce(), db::workspace().main);
}

}  // namespace qx::select
