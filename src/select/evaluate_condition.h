// Testing one case's field against a condition. A condition is prepared
// once per application (its operand read, the response codes and date
// ranges looked up) and then tested against every case's field text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_handle.h"
#include "select/operators.h"
#include "select/relative_dates.h"
#include "select/select_condition.h"

namespace qx::select {

// Today and the date order, for the relative date operators.
struct DateContext {
    std::int32_t today = 0;  // day number
    bool usaDates = true;
};
// Today from the program clock and the run's date order.
DateContext currentDateContext();

inline constexpr double MissingMinimum = -1.0E30;
inline constexpr double MissingMaximum = 1.0E30;

struct PreparedCondition {
    Combination combination = Combination::If;
    int op = OpNone;
    TypeFamily family = TypeFamily::None;  // from the field's current question type
    int position = 0;  // the field in the record, from 1
    int width = 0;
    std::vector<std::string> codes;  // choice: chosen codes padded to the width
    // Choice fields of at most eight bytes: the codes that can match
    // (neither blank nor longer than the field), their bytes as numbers.
    bool packedCodes = false;
    std::vector<std::uint64_t> packed;
    std::string firsts;              // all that apply: first character of each chosen code
    std::vector<double> numbers;     // "=" and "<>": the listed numbers
    double minimum = MissingMinimum; // the first number (">" ... "<=" and the ranges)
    double maximum = MissingMaximum;
    std::vector<std::string> words;  // comment words (blanks for "_"), date and time values
    DayRange days;                   // relative dates
    // The real days of `days` as YYYYMMDD numbers, which order dates as
    // their day numbers do (an empty range when none is a real day).
    std::int32_t firstDate = 1;
    std::int32_t lastDate = 0;
    mutable std::string answer;      // comment: scratch room for the upper-cased answer
};

// Prepares a condition for a field of the given question type and width.
// `codes` holds the codes of the field's question by ordinal (codes[0] is
// response 1); position is where the field starts in the record.
PreparedCondition prepareCondition(const SelectCondition& c, int questionType, int position, int width,
                                   const std::vector<std::string>& codes, const DateContext& dates);
// The same for a field of the open database, its codes taken from the
// open survey and its current question type.
PreparedCondition prepareCondition(const SelectCondition& c, const db::FieldDef& field, const DateContext& dates);

// True when the field's text (its whole width) meets the condition.
bool evaluateCondition(const PreparedCondition& p, std::string_view text);

// Marks a case of a run that no condition changes (a deleted one).
inline constexpr std::uint8_t RunSkip = 0x80;
// Applies one condition to a run of `count` records laid end to end,
// `length` bytes each: bits[i], the StatusUnselected bit of record i, is
// changed as the condition's combination says. A record whose bit the
// test cannot change is not tested (AND IF only matters to a selected
// case, OR IF to an unselected one), nor one marked RunSkip.
void applyToRun(const PreparedCondition& p, const std::uint8_t* records, std::size_t length, std::uint32_t count,
                std::uint8_t* bits);

// One-off test of a text against a condition (tests, the screens).
bool evaluateCondition(const SelectCondition& c, std::string_view text, int questionType, int width,
                       const std::vector<std::string>& codes, const DateContext& dates);

}  // namespace qx::select
