// The one-way tally of a field: its categories 1..K (the codes by ordinal,
// then "Not filled", then "Miscode"; a time field's 24 hours instead of
// codes), the cases counted, and for number-like fields their sums and,
// when asked for, their values.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/running_sums.h"
#include "analysis/value_store.h"
#include "db/database_handle.h"

namespace qx::analysis {

struct TallyCategory {
    std::uint32_t count = 0;
    std::string codeText;  // the code cut to the code width, blank-padded; blanks for "Not filled"
    std::string label;     // the code's short label; "Not filled", "Miscode", or the two-digit hour
    bool isCode = false;   // a code of the survey (not a gap in the ordinals, nor an extra row)
    double low = 1;        // a range code's range; empty (low > high) for the rest
    double high = 0;
};

// A code of the field's question, as the survey gives it.
struct CodeDef {
    int ordinal = 0;  // from 1
    std::string code;
    std::string label;
    double low = 0;
    double high = 0;
};

struct FieldTally {
    int field = 0;          // field number, from 1
    int type = 0;           // question type
    int position = 0;       // first byte in the record, from 1
    int width = 0;
    int codeWidth = 0;      // how much of the answer is compared with the codes
    int labelWidth = 10;    // the longest code label, at least 10
    std::vector<TallyCategory> categories;  // category c at [c − 1]
    std::uint32_t n = 0;    // cases counted
    RunningSums sums;       // number-like fields: the counted values
    bool keepValues = false;
    ValueStore values;      // when keepValues: the counted values in case order

    int categoryCount() const { return static_cast<int>(categories.size()); }
    int notFilledCategory() const { return categoryCount() - 1; }
    int miscodeCategory() const { return categoryCount(); }
    std::uint32_t count(int category) const { return categories[static_cast<std::size_t>(category - 1)].count; }
};

// Question types that have a tally, and those whose values are numbers.
bool isTallied(int questionType);
bool isNumberLike(int questionType);

// The empty tally of a field of this type and place with these codes (by
// ordinal; gaps and codes past 250 are not categories). False, the tally
// untouched, for a type without a tally (comments and dates are listed,
// not counted) or a field of no width.
bool makeFieldTally(int questionType, int position, int width, const std::vector<CodeDef>& codes, FieldTally& out);
// The same for field `field` (from 1) of a database, its codes from the
// open survey.
bool makeFieldTally(const db::DatabaseHandle& handle, int field, FieldTally& out);

}  // namespace qx::analysis
