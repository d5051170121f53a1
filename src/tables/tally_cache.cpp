/*
 * Counts fields or crosstabs in batches and keeps the results, so that later runs can use them
 * without reading the cases again. tallyBatch takes what the cache can serve, prepares the rest
 * with makeTally, counts them together in one call and hands them to the cache, which owns them.
 * The pointers in `ready` are for use only after Done, and a later batch may make them invalid by
 * clearing the cache or replacing a tally.
 */
#include "tables/tally_cache.h"

#include "analysis/analysis_workspace.h"
#include "analysis/tally_cases.h"
#include "platform/memory_info.h"

namespace qx::tables {

// Without a crosstab field the orientation has no meaning, so it is left out of the comparison and
// a change of that option does not cause a recount.
CachedTally* TallyCache::find(int field, int crosstabField, bool crosstabIsColumn) {
    for (const std::unique_ptr<CachedTally>& t : tallies_)
        if (t->field == field && t->crosstabField == crosstabField &&
            (crosstabField == 0 || t->crosstabIsColumn == crosstabIsColumn))
            return t.get();
    return nullptr;
}

// Each tally is held by its own pointer, so the reference stays good when the list grows.
CachedTally& TallyCache::add(std::unique_ptr<CachedTally> tally) {
    tallies_.push_back(std::move(tally));
    return *tallies_.back();
}

void TallyCache::remove(const CachedTally* tally) {
    std::erase_if(tallies_, [tally](const std::unique_ptr<CachedTally>& t) { return t.get() == tally; });
}

void TallyCache::dropKeptValues() {
    for (const std::unique_ptr<CachedTally>& t : tallies_)
        if (t->one.keepValues) {
            // The flag goes with the store: were it left on, serves would offer this tally to a
            // run that needs the values. The counts themselves stay usable.
            t->one.keepValues = false;
            t->one.values.drop();
        }
}

TallyCache& tallyCache() {
    static TallyCache cache;
    return cache;
}

void resetTallyCache() { tallyCache().clear(); }

namespace {

// A cached tally serves a run that needs its values (or its pairs' rank
// correlation) only when it was counted keeping them (a store that
// outgrew the memory stays dropped).
bool serves(const CachedTally& t, bool keepValues) {
    if (!keepValues) return true;
    return t.crosstabField == 0 ? t.one.keepValues : t.cross.pairs.keepPairs;
}

// Prepares an uncounted tally and its cache key. For field 3 with crosstab field 8, the row is 3
// and the column 8 when crosstabIsColumn is set, and the other way round when not.
bool makeTally(const db::DatabaseHandle& h, int field, int crosstabField, bool crosstabIsColumn, bool keepValues,
               CachedTally& out) {
    out.field = field;
    out.crosstabField = crosstabField;
    out.crosstabIsColumn = crosstabIsColumn;
    if (crosstabField == 0) {
        if (!analysis::makeFieldTally(h, field, out.one)) return false;
        // Values are kept just for number-like fields, whatever the run asks for.
        out.one.keepValues = keepValues && analysis::isNumberLike(out.one.type);
        return true;
    }
    const int row = crosstabIsColumn ? field : crosstabField;
    const int column = crosstabIsColumn ? crosstabField : field;
    if (!analysis::makeCrosstabTally(h, row, column, out.cross)) return false;
    out.cross.pairs.keepPairs = keepValues && analysis::comparesPairs(out.cross.row.type, out.cross.column.type);
    return true;
}

BatchResult fromTally(analysis::TallyResult r) {
    switch (r) {
        case analysis::TallyResult::Done: return BatchResult::Done;
        case analysis::TallyResult::ReadError: return BatchResult::ReadError;
        case analysis::TallyResult::FieldOutside: return BatchResult::NoTally;
        default: return BatchResult::NoCases;
    }
}

}  // namespace

BatchResult tallyBatch(db::DatabaseHandle& h, std::span<const int> fields, std::size_t first, int crosstabField,
                       const analysis::AnalysisOptions& options, bool keepValues, std::vector<CachedTally*>& ready) {
    ready.clear();
    TallyCache& cache = tallyCache();
    analysis::AnalysisWorkspace& ws = analysis::analysisWorkspace();
    // Has to come before the first lookup, or old counts would be found and served.
    if (ws.recountNeeded) {
        cache.clear();
        ws.recountNeeded = false;
    }
    const bool swapped = options.crosstabIsColumn;
    std::vector<std::unique_ptr<CachedTally>> made;
    std::vector<std::size_t> madeAt;  // places in `ready` still to be filled
    for (std::size_t k = first; k < fields.size(); ++k) {
        CachedTally* found = cache.find(fields[k], crosstabField, swapped);
        if (found && serves(*found, keepValues)) {
            ready.push_back(found);
            continue;
        }
        // Tallies prepared in this batch count towards the limit too. Once the batch has
        // something, it stops short, and the caller can go on at first + ready.size(); clearing
        // the cache at that point would break the pointers already in `ready`.
        if (cache.size() + made.size() >= MaxCachedTallies ||
            platform::freeMemory() < TallyReserveBytes) {
            if (!ready.empty() || !made.empty()) break;
            // Room for one at least: the next batch starts from an empty cache.
            cache.clear();
            // The tally it pointed to went with the cache, so the removal below must not see it.
            found = nullptr;
        }
        // Taken out before the recount, so that the cache never holds two tallies for one key, of
        // which find would return the older.
        if (found) cache.remove(found);
        auto t = std::make_unique<CachedTally>();
        if (!makeTally(h, fields[k], crosstabField, swapped, keepValues, *t)) return BatchResult::NoTally;
        // An empty place keeps the order of the fields. For fields 4, 7 and 9 with only 7 cached,
        // `ready` becomes empty, 7, empty and madeAt holds 0 and 2.
        madeAt.push_back(ready.size());
        ready.push_back(nullptr);
        made.push_back(std::move(t));
    }
    if (!made.empty()) {
        const analysis::TallyOptions counting = analysis::tallyOptions(options);
        analysis::TallyResult r;
        if (crosstabField == 0) {
            std::vector<analysis::FieldTally> tallies;
            tallies.reserve(made.size());
            // The counting call wants the tallies side by side in one vector, so they are moved
            // there and back; i stands for the same field in both lists.
            for (auto& t : made) tallies.push_back(std::move(t->one));
            r = analysis::tallyCases(h, tallies, counting);
            for (std::size_t i = 0; i < made.size(); ++i) made[i]->one = std::move(tallies[i]);
        } else {
            std::vector<analysis::CrosstabTally> tallies;
            tallies.reserve(made.size());
            for (auto& t : made) tallies.push_back(std::move(t->cross));
            r = analysis::tallyCrosstabs(h, tallies, counting);
            for (std::size_t i = 0; i < made.size(); ++i) made[i]->cross = std::move(tallies[i]);
        }
        if (r != analysis::TallyResult::Done) {
            // Nothing from a failed count reaches the cache; the prepared tallies are freed on
            // return, while those cached earlier stay.
            ready.clear();
            return fromTally(r);
        }
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (made[i]->one.keepValues) cache.dropKeptValues();
            ready[madeAt[i]] = &cache.add(std::move(made[i]));
        }
    }
    // Empty only when `first` is already past the last field.
    return ready.empty() ? BatchResult::NoTally : BatchResult::Done;
}

}  // namespace qx::tables
