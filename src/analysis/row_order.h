// Which categories of a tally a table shows, and in what order. A row is
// hidden when its count is 0 and it is "Not filled" or "Miscode", or zero
// totals are not shown; a time field also hides the empty hours before its
// first and after its last counted hour; a number field without codes
// shows no rows. Sorted by count, the code rows come largest first, except
// a last code labelled "Other" (spaces, underscores and case aside), which
// keeps its place at the end with "Not filled" and "Miscode".
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/field_tally.h"

namespace qx::analysis {

struct RowOptions {
    bool sortByCount = false;  // "Sort responses"
    bool zeroTotals = true;    // "Zero totals"
};

// The shown categories (from 1), in the order shown.
std::vector<int> shownCategories(const FieldTally& tally, const RowOptions& options);

// Orders `items` largest key first by exchanges: for each place i from the
// first and each later place j, the two swap when the key at i is smaller.
// Equal keys may change their order; tables and summaries rely on it
// coming out as this sort leaves them.
template <class Item, class Key>
void orderLargestFirst(std::vector<Item>& items, Key key) {
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (key(items[i]) < key(items[j])) std::swap(items[i], items[j]);
}

}  // namespace qx::analysis
