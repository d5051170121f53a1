/*
 * Holds the operator table and the rules for which operators a question type offers and what
 * operand each takes. Question types are first reduced to a family by typeFamily, and the menus,
 * the permission test and the operand kinds all follow from that family. Names are looked up in
 * both directions in one table indexed by operator number. Several rules compare operator numbers,
 * so they depend on the numbering order.
 */
#include "select/operators.h"

#include <array>

#include "survey/survey_model.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

// The position is the operator number, so the order must match the operator constants. Entry 0 is
// empty. An entry left out at the end would still compile and give an empty name.
constexpr std::array<std::string_view, LastOperator + 1> Names = {
    "",           "=",          "<>",           ">",          ">=",         "<",
    "<=",         "In_the_range", "NOT_in_the_range", "Today", "Yesterday", "Tomorrow",
    "This_week",  "Last_week",  "Next_week",    "This_month", "Last_month", "Next_month",
    "This_year",  "Last_year",  "Next_year",    "@Is",        "@Starts_with", "@Contains",
    "is_@Blank",  "is_@Non_blank", "=(OR)",     "=(XOR)",     "=(AND)",     "=(OR_only)",
    "=(XOR_only)", "=(AND_only)",
};

// A name as query files may write it: no blanks, "@" or "_", upper case.
std::string comparable(std::string_view s) { return ui::removeChars(std::string(s), " @_"); }

// Both ends are included; the operators of a run must therefore be numbered without gaps.
std::vector<int> range(int first, int last) {
    std::vector<int> ops;
    for (int op = first; op <= last; ++op) ops.push_back(op);
    return ops;
}

}  // namespace

TypeFamily typeFamily(int questionType) {
    switch (questionType) {
        case survey::MultipleChoice:
        case survey::WeightedScore: return TypeFamily::Choice;
        case survey::AllThatApply: return TypeFamily::AllThatApply;
        case survey::NumberQuestion:
        case survey::NumberRanges: return TypeFamily::Number;
        case survey::CommentQuestion: return TypeFamily::Comment;
        case survey::DateQuestion: return TypeFamily::Date;
        case survey::TimeQuestion: return TypeFamily::Time;
        // Other question types end up with no operators, no menu and an Invalid operand kind.
        default: return TypeFamily::None;
    }
}

std::vector<int> operatorsFor(int questionType) {
    switch (typeFamily(questionType)) {
        case TypeFamily::Choice: return {OpIs};
        case TypeFamily::AllThatApply: return {OpIs, OpAnyOf, OpOneOf, OpAllOf, OpAnyOfOnly, OpOneOfOnly, OpAllOfOnly};
        case TypeFamily::Number:
        case TypeFamily::Time: return range(OpEqual, OpNotInRange);
        case TypeFamily::Date: return range(OpEqual, OpNextYear);
        case TypeFamily::Comment: return range(OpIs, OpIsNonBlank);
        case TypeFamily::None: break;
    }
    return {};
}

bool operatorAllowed(int questionType, int op) {
    // "=" is accepted for comments although operatorsFor, and so the menu, does not list it;
    // operandKind then treats it as taking words, as for OpIs.
    if (typeFamily(questionType) == TypeFamily::Comment && op == OpEqual) return true;
    for (int allowed : operatorsFor(questionType))
        if (allowed == op) return true;
    return false;
}

OperandKind operandKind(int questionType, int op) {
    // Settles the operators a type does not offer, so the comparisons below need only separate
    // those it does.
    if (!operatorAllowed(questionType, op)) return OperandKind::Invalid;
    switch (typeFamily(questionType)) {
        case TypeFamily::Choice:
        case TypeFamily::AllThatApply: return OperandKind::Responses;
        case TypeFamily::Number:
            // Number operators run from "=" and "<>" (a list) through ">" to "<=" (one number) to
            // the two ranges (two numbers).
            if (op <= OpNotEqual) return OperandKind::NumberList;
            return op <= OpLessOrEqual ? OperandKind::Number : OperandKind::NumberRange;
        case TypeFamily::Comment: return op == OpIsBlank || op == OpIsNonBlank ? OperandKind::None : OperandKind::Words;
        case TypeFamily::Date:
            // Relative days such as Today carry their meaning in the operator. They are numbered
            // after the ranges, so this test has to come first or they would be taken for a
            // DateRange.
            if (op >= OpToday) return OperandKind::None;
            return op <= OpLessOrEqual ? OperandKind::Date : OperandKind::DateRange;
        case TypeFamily::Time: return op <= OpLessOrEqual ? OperandKind::Time : OperandKind::TimeRange;
        case TypeFamily::None: break;
    }
    return OperandKind::Invalid;
}

std::string_view operatorName(int op) {
    // Guards the table index; a number outside the operators gives an empty name.
    if (op < FirstOperator || op > LastOperator) return {};
    return Names[static_cast<std::size_t>(op)];
}

std::string shownOperatorName(int op) { return ui::removeChars(std::string(operatorName(op)), "@"); }

int operatorNamed(std::string_view word) {
    // Both sides lose blanks, "@" and "_" before comparing, so "This week" finds "This_week". A
    // word made only of those characters gives OpNone.
    const std::string key = comparable(word);
    if (key.empty()) return OpNone;
    for (int op = FirstOperator; op <= LastOperator; ++op)
        if (comparable(Names[static_cast<std::size_t>(op)]) == key) return op;
    return OpNone;
}

std::vector<std::string> operatorMenuItems(int questionType) {
    std::vector<std::string> items;
    for (int op : operatorsFor(questionType)) items.emplace_back(operatorName(op));
    // A type without operators gets an empty menu, not one holding only Quit.
    if (!items.empty()) items.emplace_back("@Quit");
    return items;
}

// Dates add the relative days to the comparisons and ranges, which makes theirs the longest menu;
// it starts at row 1, the others at row 7.
int operatorMenuRow(int questionType) { return typeFamily(questionType) == TypeFamily::Date ? 1 : 7; }

}  // namespace qx::select
