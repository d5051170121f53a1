// The tallies the runs of the Analysis screen share: up to 100, each for a
// field alone or paired with the crosstab field, kept between runs so that
// a run made again counts nothing. Discarding them never changes a table.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/crosstab_tally.h"
#include "analysis/field_tally.h"
#include "db/database_handle.h"

namespace qx::tables {

inline constexpr std::size_t MaxCachedTallies = 100;
// No tally is made while less memory than this stays free.
inline constexpr std::int64_t TallyReserveBytes = 10000;

struct CachedTally {
    int field = 0;
    int crosstabField = 0;          // 0: the field alone, in `one`
    bool crosstabIsColumn = false;  // the crosstab field across, the field down the side
    analysis::FieldTally one;
    analysis::CrosstabTally cross;  // row and column as the orientation puts them
};

class TallyCache {
public:
    // The cached tally of the pair, or null.
    CachedTally* find(int field, int crosstabField, bool crosstabIsColumn);
    CachedTally& add(std::unique_ptr<CachedTally> tally);
    bool full() const { return tallies_.size() >= MaxCachedTallies; }
    void remove(const CachedTally* tally);
    void clear() { tallies_.clear(); }
    std::size_t size() const { return tallies_.size(); }
    // The values single-field runs kept are given back: one store at a time.
    void dropKeptValues();

private:
    std::vector<std::unique_ptr<CachedTally>> tallies_;
};

TallyCache& tallyCache();
void resetTallyCache();

enum class BatchResult { Done, NoCases, ReadError, NoTally };

// Makes or reuses the tallies of fields[first...], each paired with
// `crosstabField` (0 for none), counting the new ones in one pass. It stops
// early when the cache is full or memory is short; `ready` gets the
// tallies of the batch, in field order (at least one unless the result is
// not Done), and the caller prints them, clears the cache and asks again
// from first + ready.size(). With `keepValues` (a run of one number-like
// field) the field's values are kept for its median and quartiles, and
// two number fields' pairs for their rank correlation. The cache is
// emptied first when the workspace asks for a recount.
BatchResult tallyBatch(db::DatabaseHandle& handle, std::span<const int> fields, std::size_t first, int crosstabField,
                       const analysis::AnalysisOptions& options, bool keepValues, std::vector<CachedTally*>& ready);

}  // namespace qx::tables
