/*
 * Builds the list of category numbers that become table rows. The codes are put in order first and
 * filtered afterwards, by hour range and by count, so hiding a row never changes the order of the
 * others. The not filled and miscode categories are appended last, outside the sort.
 */
#include "analysis/row_order.h"

#include <cctype>
#include <string>

#include "survey/survey_model.h"

namespace qx::analysis {

namespace {

bool readsOther(const std::string& label) {
    std::string word;
    for (char c : label)
        if (c != ' ' && c != '_') word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "OTHER";
}

}  // namespace

std::vector<int> shownCategories(const FieldTally& t, const RowOptions& options) {
    std::vector<int> out;
    if (t.type == survey::NumberQuestion || t.categoryCount() < 2) return out;
    const int codes = t.categoryCount() - 2;
    std::vector<int> order;
    for (int c = 1; c <= codes; ++c) order.push_back(c);
    if (options.sortByCount) {
        // Taken out before the sort and put back after it: counts 2, 9, 5 with the third code
        // "Other" give 2, 1, 3.
        const bool otherLast = codes > 0 && readsOther(t.categories[static_cast<std::size_t>(codes - 1)].label);
        if (otherLast) order.pop_back();
        orderLargestFirst(order, [&](int c) { return t.count(c); });
        if (otherLast) order.push_back(codes);
    }
    // A time field's counted hours, first to last.
    int firstHour = 1, lastHour = codes;
    // Counts 0, 3, 0, 1, 0 leave hours 2 to 4, the empty third one still subject to zeroTotals.
    // With nothing counted firstHour passes lastHour and every hour is hidden.
    if (t.type == survey::TimeQuestion) {
        while (firstHour <= codes && t.count(firstHour) == 0) ++firstHour;
        while (lastHour >= firstHour && t.count(lastHour) == 0) --lastHour;
    }
    for (int c : order) {
        if (c < firstHour || c > lastHour) continue;
        if (t.count(c) == 0 && (!options.zeroTotals || !t.categories[static_cast<std::size_t>(c - 1)].isCode)) continue;
        out.push_back(c);
    }
    for (int c : {t.notFilledCategory(), t.miscodeCategory()})
        if (t.count(c) > 0) out.push_back(c);
    return out;
}

}  // namespace qx::analysis
