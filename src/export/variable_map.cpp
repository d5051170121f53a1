/*
 * Turns the fields of a survey's database into the variables an export writes, with their names,
 * kinds, widths and value labels. mapVariables first gathers the code lines under their questions,
 * then goes through the fields in order: fieldVariable makes a variable from the database
 * definition alone, and the question's type then overrides its kind and adds labels. An
 * all-that-apply question becomes one flag variable per code, tied together by a response set.
 * noteShownDecimals widens a variable to fit a number's text and never narrows it.
 */
#include "export/variable_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/cp437.h"

namespace qx::exporter {

namespace {

using survey::SurveyItem;
using survey::SurveyModel;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A code that is one number as a whole ("+5", "2.5", "-1").
bool codeNumber(std::string_view code, double& out) {
    std::string text(trimmed(code));
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "5a" fails because the end is not
    // reached; text that reads as infinity or NaN fails too.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// A response as the form shows it: its first word, underscores as blanks.
std::string responseLabel(const SurveyItem& code) {
    std::string label = code.shortLabel();
    std::replace(label.begin(), label.end(), '_', ' ');
    return platform::cp437TextToUtf8(label);
}

// Names the statistics programs take: letters, digits and "_", a letter first.
std::string variableName(std::string_view raw) {
    std::string name;
    for (char c : raw) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // One character for each byte: "Q 1.a" becomes "Q_1_a", and the step below turns "1st"
        // into "V1st" and an empty name into "V". Different names can come out alike, which `add`
        // in mapVariables settles.
        name += ok ? c : '_';
    }
    if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        name = std::string(1, 'V') + name;
    return name;
}

// Numbers for the codes that answer without a value, beyond every real
// code: 9, 99, 999 ... downwards from the first all-nines number above them.
void giveMissingStandIns(Variable& v, double largestCode) {
    // Counting down may run into real codes, so these are set aside first. With codes 7 and 8 and
    // two missing answers, the first gets 9; the second passes over 9, 8 and 7 and gets 6.
    std::set<double> taken;
    for (const ValueLabel& l : v.labels)
        if (!l.missing) taken.insert(l.number);
    double next = 9;
    while (next <= largestCode) next = next * 10 + 9;
    char tag = 'a';
    for (ValueLabel& l : v.labels) {
        if (!l.missing) continue;
        while (taken.count(next)) next -= 1;
        l.number = next;
        taken.insert(next);
        // Tags run from 'a' to 'z'. From the 27th missing code on the tag is 0, and only the
        // number tells the codes apart.
        l.tag = tag <= 'z' ? tag++ : 0;
    }
}

// Multiple choice and weighted scores: numeric when every code is a number
// (weighted codes beginning with a letter being missing answers).
void mapChoice(Variable& v, const SurveyItem& question, const std::vector<const SurveyItem*>& codes) {
    // For a weighted score, a code that is no number becomes a missing answer, so the variable
    // stays numeric. For multiple choice, a single such code turns the whole variable into text.
    bool allNumbers = true;
    double largest = 0;
    for (const SurveyItem* c : codes) {
        ValueLabel l;
        l.code = std::string(trimmed(c->name));
        l.label = responseLabel(*c);
        double number = 0;
        if (codeNumber(l.code, number)) {
            l.number = number;
            largest = std::max(largest, std::fabs(number));
        } else if (question.type == survey::WeightedScore) {
            l.missing = true;
        } else {
            allNumbers = false;
        }
        v.labels.push_back(std::move(l));
    }
    v.kind = allNumbers ? VariableKind::Number : VariableKind::Text;
    if (!allNumbers) {
        for (ValueLabel& l : v.labels) l.missing = false;
        v.width = 1;
        // Text must hold the longest code, and the width is at least 1 even when the codes are
        // empty.
        for (const ValueLabel& l : v.labels) v.width = std::max<int>(v.width, static_cast<int>(l.code.size()));
        return;
    }
    for (const ValueLabel& l : v.labels)
        if (!l.missing) noteShownDecimals(v, l.code.data(), l.code.size());
    giveMissingStandIns(v, largest);
    v.missingCodes = std::any_of(v.labels.begin(), v.labels.end(), [](const ValueLabel& l) { return l.missing; });
}

// Coded ranges label the values they hold alone ("0 0 = Nothing").
void mapRanges(Variable& v, const std::vector<const SurveyItem*>& codes) {
    for (const SurveyItem* c : codes) {
        // A true range such as 1 to 5 has no single number to carry its label, so it gets none.
        if (c->low != c->high) continue;
        ValueLabel l;
        l.number = c->low;
        l.code = std::string(trimmed(c->name));
        l.label = responseLabel(*c);
        v.labels.push_back(std::move(l));
    }
}

Variable fieldVariable(const db::FieldDef& f) {
    Variable v;
    v.name = variableName(f.name);
    v.position = f.position;
    v.fieldWidth = f.width;
    // Only 'N' fields bring their width and decimals along; others start at width 1 with no
    // decimals, while fieldWidth keeps the width of the field itself.
    v.width = f.dbType == 'N' ? f.width : 1;
    v.decimals = f.dbType == 'N' ? f.decimals : 0;
    v.kind = f.dbType == 'N' ? VariableKind::Number : f.dbType == 'D' ? VariableKind::Date : VariableKind::Text;
    return v;
}

}  // namespace

void noteShownDecimals(Variable& v, const char* text, std::size_t length) {
    // This runs for every number of every case. The point is looked for
    // over the whole field, a loop as long for every case, without a turn
    // that depends on where (or whether) it is.
    std::size_t point = length;
    // Going from back to front without stopping leaves the first point in `point`, or `length`
    // when there is none; such text changes neither decimals nor width.
    for (std::size_t i = length; i-- > 0;) point = text[i] == '.' ? i : point;
    if (point == length) return;
    int shown = 0;
    for (std::size_t i = point + 1; i < length && text[i] >= '0' && text[i] <= '9'; ++i) ++shown;
    // For " 2.50" this counts two decimals. Its length of 5 exceeds a width of 3, so the width
    // grows to 4, the size without the blank.
    v.decimals = std::max(v.decimals, shown);
    if (length > static_cast<std::size_t>(v.width))
        v.width = std::max(v.width, static_cast<int>(trimmed(std::string_view(text, length)).size()));
}

VariableMap mapVariables(const SurveyModel& model, const std::vector<db::FieldDef>& fields, bool onlyMarked) {
    // The code lines of every question, found in one pass.
    std::vector<std::vector<const SurveyItem*>> codesOf(model.items.size());
    for (const SurveyItem& item : model.items)
        if (item.isCode() && item.question >= 0 && static_cast<std::size_t>(item.question) < model.items.size())
            codesOf[static_cast<std::size_t>(item.question)].push_back(&item);

    VariableMap map;
    std::set<std::string> names;
    auto add = [&](Variable v) {
        std::string base = v.name;
        // The suffix is put on the base name each time, so a third AGE becomes AGE_3 and not
        // AGE_2_3.
        for (int k = 2; names.count(v.name); ++k) v.name = base + "_" + std::to_string(k);
        names.insert(v.name);
        map.variables.push_back(std::move(v));
    };
    for (const db::FieldDef& f : fields) {
        if (db::isEndMarkName(f.name) || f.dbType == 'M' || (onlyMarked && !f.marked)) continue;
        Variable v = fieldVariable(f);
        // Question numbers count from 1. A 0 would wrap round to a huge index here, so the test
        // below looks at f.question itself before the index is used.
        const std::size_t q = static_cast<std::size_t>(f.question - 1);
        if (f.question <= 0 || q >= model.items.size() || !model.items[q].isQuestion()) {
            add(std::move(v));
            continue;
        }
        const SurveyItem& question = model.items[q];
        const auto& codes = codesOf[q];
        v.label = platform::cp437TextToUtf8(std::string(trimmed(question.text)));
        switch (question.type) {
        case survey::MultipleChoice:
        case survey::WeightedScore:
            mapChoice(v, question, codes);
            break;
        case survey::NumberQuestion:
        case survey::NumberRanges:
            v.kind = VariableKind::Number;
            // fieldVariable gave a field not typed 'N' a width of 1, too narrow once it is treated
            // as a number.
            v.width = f.width;
            mapRanges(v, codes);
            break;
        case survey::DateQuestion:
            v.kind = VariableKind::Date;
            break;
        case survey::TimeQuestion:
            v.kind = VariableKind::Time;
            break;
        case survey::AllThatApply: {
            ResponseSet set{v.name, v.label, {}};
            for (const SurveyItem* c : codes) {
                // The first character of the code is read below, so an empty code cannot make a
                // flag.
                if (c->name.empty()) continue;
                // Copying `v` gives each flag the position and width of the one field they share;
                // what differs is the code, name and label.
                Variable flag = v;
                flag.kind = VariableKind::Flag;
                flag.flagCode = c->name[0];
                flag.name = variableName(f.name + "_" + c->name.substr(0, 1));
                flag.label = responseLabel(*c);
                flag.width = 1;
                add(std::move(flag));
                // The index is valid only after `add` has appended the flag. Indices stay right
                // while the vector grows, where pointers would not.
                set.variables.push_back(map.variables.size() - 1);
            }
            map.sets.push_back(std::move(set));
            // This skips the `add` below: the field is represented by its flags alone.
            continue;
        }
        default:
            break;
        }
        add(std::move(v));
    }
    return map;
}

}  // namespace qx::exporter
