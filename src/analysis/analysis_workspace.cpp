/*
 * Keeps the field list of the analysis screen and the order in which its fields were marked. The
 * order is stored in the list itself: the first markedCount slots hold field numbers, whichever
 * entries they sit in. Marking and unmarking therefore read the order out as a vector, change it
 * and write it back whole, and set the entry's own mark alongside so that the two agree.
 */
#include "analysis/analysis_workspace.h"

#include <algorithm>

#include "db/field_def.h"
#include "select/condition_fields.h"

namespace qx::analysis {

namespace {

bool validEntry(const AnalysisWorkspace& ws, int entry) {
    return entry >= 0 && entry < static_cast<int>(ws.fieldList.size());
}

// Writes the order back into the slots and the count.
void setOrder(AnalysisWorkspace& ws, const std::vector<int>& order) {
    // Marking field 7 and then field 3 in a list of four gives the slots 7, 3, 0, 0. Slots past
    // the order are cleared, so no old number is left behind.
    for (std::size_t k = 0; k < ws.fieldList.size(); ++k) ws.fieldList[k].orderSlot = k < order.size() ? order[k] : 0;
    ws.markedCount = static_cast<int>(order.size());
}

}  // namespace

AnalysisWorkspace& analysisWorkspace() {
    static AnalysisWorkspace ws;
    return ws;
}

void resetAnalysisWorkspace() { analysisWorkspace() = AnalysisWorkspace{}; }

std::vector<FieldPickEntry> analysisFieldList(const db::DatabaseHandle& handle) {
    std::vector<FieldPickEntry> out;
    for (const select::QueryScreenField& f : select::queryScreenFields(handle)) {
        // Field indexes count from 1 and the vector from 0, hence the - 1. A field whose question
        // number is 0 or less is not offered.
        if (handle.fields[static_cast<std::size_t>(f.fieldIndex - 1)].question <= 0) continue;
        FieldPickEntry e;
        e.fieldNumber = f.fieldIndex;
        e.name = f.label.substr(0, MaxPickNameLength);
        out.push_back(std::move(e));
    }
    return out;
}

// The memo text, the last graph field and the kind of run are left as they were; only what depends
// on the database's fields or counts starts afresh.
void beginAnalysis(AnalysisWorkspace& ws, const db::DatabaseHandle& handle) {
    ws.fieldList = analysisFieldList(handle);
    ws.markedCount = 0;
    ws.crosstabField = 0;
    ws.currentField = 0;
    ws.lastRunKind = RunKind::Table;
    ws.recountNeeded = true;
    ws.runFields.clear();
}

int entryOfField(const AnalysisWorkspace& ws, int fieldNumber) {
    for (std::size_t k = 0; k < ws.fieldList.size(); ++k)
        if (ws.fieldList[k].fieldNumber == fieldNumber) return static_cast<int>(k);
    return -1;
}

std::vector<int> markingOrder(const AnalysisWorkspace& ws) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size,
    // and the list's size keeps the reading inside the slots.
    const std::size_t count = std::min(ws.fieldList.size(), static_cast<std::size_t>(std::max(ws.markedCount, 0)));
    std::vector<int> order;
    for (std::size_t k = 0; k < count; ++k) order.push_back(ws.fieldList[k].orderSlot);
    return order;
}

bool markEntry(AnalysisWorkspace& ws, int entry) {
    if (!validEntry(ws, entry) || ws.fieldList[static_cast<std::size_t>(entry)].marked) return false;
    FieldPickEntry& e = ws.fieldList[static_cast<std::size_t>(entry)];
    std::vector<int> order = markingOrder(ws);
    order.push_back(e.fieldNumber);
    e.marked = true;
    setOrder(ws, order);
    return true;
}

void toggleMark(AnalysisWorkspace& ws, int entry) {
    if (!validEntry(ws, entry)) return;
    FieldPickEntry& e = ws.fieldList[static_cast<std::size_t>(entry)];
    if (!e.marked) {
        markEntry(ws, entry);
        return;
    }
    std::vector<int> order = markingOrder(ws);
    // Unmarking field 3 in the order 7, 3, 9 leaves 7, 9, and setOrder clears the third slot.
    order.erase(std::remove(order.begin(), order.end(), e.fieldNumber), order.end());
    e.marked = false;
    setOrder(ws, order);
}

void clearMarks(AnalysisWorkspace& ws) {
    for (FieldPickEntry& e : ws.fieldList) e.marked = false;
    setOrder(ws, {});
}

void toggleCrosstabField(AnalysisWorkspace& ws, int fieldNumber) {
    // Choosing field 7 twice ends at 0, no crosstab; choosing 7 and then 9 ends at 9.
    ws.crosstabField = ws.crosstabField == fieldNumber ? 0 : fieldNumber;
}

}  // namespace qx::analysis
