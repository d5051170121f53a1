// The operators of select-if conditions: their stored codes, their names
// (with the "@" hot-key marker, as the condition menus show them), which
// question types offer which, and what operand each one takes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qx::select {

enum Operator : int {
    OpNone = 0,  // NOTIF records
    OpEqual = 1,
    OpNotEqual = 2,
    OpGreater = 3,
    OpGreaterOrEqual = 4,
    OpLess = 5,
    OpLessOrEqual = 6,
    OpInRange = 7,
    OpNotInRange = 8,
    OpToday = 9,
    OpYesterday = 10,
    OpTomorrow = 11,
    OpThisWeek = 12,
    OpLastWeek = 13,
    OpNextWeek = 14,
    OpThisMonth = 15,
    OpLastMonth = 16,
    OpNextMonth = 17,
    OpThisYear = 18,
    OpLastYear = 19,
    OpNextYear = 20,
    OpIs = 21,
    OpStartsWith = 22,
    OpContains = 23,
    OpIsBlank = 24,
    OpIsNonBlank = 25,
    OpAnyOf = 26,      // =(OR)
    OpOneOf = 27,      // =(XOR)
    OpAllOf = 28,      // =(AND)
    OpAnyOfOnly = 29,  // =(OR_only)
    OpOneOfOnly = 30,  // =(XOR_only)
    OpAllOfOnly = 31,  // =(AND_only)
};
inline constexpr int FirstOperator = OpEqual;
inline constexpr int LastOperator = OpAllOfOnly;

// How a question type's answers are tested.
enum class TypeFamily { None, Choice, AllThatApply, Number, Comment, Date, Time };
TypeFamily typeFamily(int questionType);

// What a condition's value holds, for a question type and operator.
enum class OperandKind {
    Invalid,      // the operator does not apply to the type
    None,         // no operand (blank tests, relative dates)
    Responses,    // chosen responses, one character per ordinal
    NumberList,   // numbers separated by blanks
    Number,       // one number
    NumberRange,  // minimum and maximum
    Words,        // words separated by blanks, "_" for a space
    Date,         // one YYYYMMDD
    DateRange,    // start and end YYYYMMDD
    Time,         // one HHMMSS
    TimeRange,    // start and end HHMMSS
};
OperandKind operandKind(int questionType, int op);

// "In_the_range", "is_@Blank" ...; empty for a code outside 1..31.
std::string_view operatorName(int op);
// The name as conditions show it: upper case, without "@" (IN_THE_RANGE).
std::string shownOperatorName(int op);
// The operator a word of a query file names: blanks, "@" and "_" are
// ignored and case does not matter (Starts_with, STARTSWITH, STARTS_WITH).
// OpNone when it names none.
int operatorNamed(std::string_view word);

// The operators the condition menu offers for a question type, in menu
// order; empty for types that take no condition.
std::vector<int> operatorsFor(int questionType);
// The menu items: the operator names in that order, then "@Quit".
std::vector<std::string> operatorMenuItems(int questionType);
// The menu's first row: dates have so many operators that theirs starts at
// the top; every other menu stands at column 35, row 7.
inline constexpr int OperatorMenuColumn = 35;
int operatorMenuRow(int questionType);

// True when a condition with this operator may stand on a field of this
// type: the menu's operators, and "=" for a comment, which tests as "@Is".
bool operatorAllowed(int questionType, int op);

}  // namespace qx::select
