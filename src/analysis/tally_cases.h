// Counting the active cases of a database into field tallies: one pass
// over the records, a run of them at a time, every tally of the pass fed
// from the same records, nothing allocated per case.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/field_tally.h"
#include "db/database_handle.h"

namespace qx::analysis {

// The analysis options that change what is counted.
struct TallyOptions {
    bool countNotFilled = false;   // blank answers get the "Not filled" row
    bool countMiscoded = false;    // answers matching no code get the "Miscode" row
    bool zeroIsNotFilled = false;  // number fields: a 0 is not counted
};

enum class TallyResult {
    Done,
    NoCases,    // no database open, or its cases not loaded
    ReadError,  // a record could not be read (its code in lastIoResult); the tallies are partial
    FieldOutside,  // a tally's field does not lie inside the record; nothing counted
};

// Classifies one field's text at a time into its tally, as a case is
// counted: the codes are laid out once for the fast comparisons.
class TallyCounter {
public:
    TallyCounter(FieldTally& tally, const TallyOptions& options);
    // Counts one case whose field holds `text` (its whole width).
    void count(std::string_view text);
    // The same for a whole record, the field found at its place.
    void countRecord(const char* record) { count(fieldOf(record)); }
    // The categories one case's field text falls in, not counted: none
    // when the case does not count; one, or for all that apply every code
    // the answer holds. `value` gets a number-like field's number. The
    // span lasts until the next call.
    std::span<const int> classify(std::string_view text, double& value);
    std::string_view fieldOf(const char* record) const { return {record + tally_.position - 1, static_cast<std::size_t>(tally_.width)}; }

private:
    struct Classified {
        int category = 0;
        double x = 0;  // weighted fields: the answer's number, 0 when none
    };
    Classified classifyCode(std::string_view answer) const;
    int findCode(std::string_view answer) const;
    std::size_t classifyNumber(std::string_view text, double& value);
    std::size_t classifyAllThatApply(std::string_view text);
    std::size_t classifyCoded(std::string_view text, double& value);
    void addValue(double x);

    FieldTally& tally_;
    TallyOptions options_;
    int notFilled_ = 0;
    int miscode_ = 0;
    bool numberLike_ = false;
    std::vector<int> chosen_;  // what classify found
    // Choice, weighted and time fields: the codes and then the blanks of
    // "Not filled", in search order with their categories; codes of at
    // most eight bytes also as numbers.
    std::vector<std::string> codes_;
    std::vector<std::uint64_t> packed_;
    bool usePacked_ = false;
    std::vector<int> codeCategory_;
    // Coded answers take few values: what the short ones met lately were,
    // by their bytes as a number.
    struct Remembered {
        std::uint64_t word = 0;
        bool filled = false;
        Classified classified;
    };
    static constexpr int RememberedBits = 6;
    std::array<Remembered, 1 << RememberedBits> remembered_{};
    // All that apply: the codes without trailing blanks; single characters
    // are looked up in the set of characters the answer holds.
    std::vector<std::string> words_;
    std::vector<int> wordCategory_;
    // Range codes: the ranges in code order.
    struct Range {
        double low, high;
        int category;
    };
    std::vector<Range> ranges_;
};

// Whether the tally's field lies inside records of this length.
bool liesInside(const FieldTally& tally, int recordLength);
// The tally back at zero, a store of values kept with room for the
// active cases.
void restartTally(FieldTally& tally, std::uint32_t activeCases);

// Counts every active case of the handle (status 0; cases appended past
// the statuses count as active) into each tally, which starts again from
// zero, in case order. A tally that keeps values starts its store with
// room for the active cases.
TallyResult tallyCases(db::DatabaseHandle& handle, std::span<FieldTally> tallies, const TallyOptions& options);

}  // namespace qx::analysis
