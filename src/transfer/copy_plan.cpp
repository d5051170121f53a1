/*
 * Works out once which source field feeds each destination field, then builds every output record
 * from that plan. The plan holds indexes, not names, so both field tables must stay as they were
 * at matching until the last record is built. The append check is a separate, stricter comparison
 * and makes no plan.
 */
#include "transfer/copy_plan.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "survey/survey_model.h"

namespace qx::transfer {

using db::FieldDef;

namespace {

bool isNumberQuestion(int type) { return type == survey::NumberQuestion || type == survey::NumberRanges; }

// Positions count from 1 and the deletion flag takes the first, so data starts at 2. In a 20-byte
// record a field at 16 with width 5 ends on byte 20 and passes; width 6 would end on 21 and fails.
bool liesInside(const FieldDef& f, std::size_t recordSize) {
    return f.position >= 2 && f.width >= 1 && static_cast<std::size_t>(f.position - 1 + f.width) <= recordSize;
}

}  // namespace

std::vector<FieldCopy> matchFieldsByName(const std::vector<FieldDef>& source, const std::vector<FieldDef>& destination) {
    // The first source field of each name, found once for all destination fields.
    std::unordered_map<std::string, int> firstNamed;
    // try_emplace leaves an existing entry alone, so of two source fields with one name the lower
    // index wins.
    for (std::size_t k = 0; k < source.size(); ++k) firstNamed.try_emplace(source[k].name, static_cast<int>(k));
    std::vector<FieldCopy> plan(destination.size());
    for (std::size_t d = 0; d < destination.size(); ++d) {
        auto found = firstNamed.find(destination[d].name);
        // The default entry (-1, not copied) stays in place, which keeps the plan index for index
        // with the destination fields.
        if (found == firstNamed.end()) continue;
        const FieldDef& s = source[static_cast<std::size_t>(found->second)];
        FieldCopy& c = plan[d];
        c.sourceField = found->second;
        // An unmarked field still records its match, so matchedNameCount counts it although
        // nothing is copied.
        c.copied = s.marked != 0;
        c.width = std::min(s.width, destination[d].width);
        c.narrowed = destination[d].width < s.width;
    }
    return plan;
}

int matchedNameCount(const std::vector<FieldCopy>& plan) {
    return static_cast<int>(std::count_if(plan.begin(), plan.end(), [](const FieldCopy& c) { return c.sourceField >= 0; }));
}

AppendCheck checkAppendLayouts(const std::vector<FieldDef>& source, const std::vector<FieldDef>& destination) {
    // Must come first: the loop below indexes both tables with the same k.
    if (source.size() != destination.size()) return {AppendMismatch::FieldCount, -1};
    for (std::size_t k = 0; k < source.size(); ++k) {
        if (source[k].name != destination[k].name) return {AppendMismatch::FieldName, static_cast<int>(k)};
        if (source[k].width != destination[k].width) return {AppendMismatch::FieldWidth, static_cast<int>(k)};
    }
    return {};
}

bool sourceRecordDamaged(const db::RecordLayout& layout, std::span<const std::uint8_t> record) {
    return !db::recordSound(layout, record);
}

void buildDestinationRecord(const std::vector<FieldCopy>& plan, const std::vector<FieldDef>& source,
                            const std::vector<FieldDef>& destination, const db::RecordLayout& destinationLayout,
                            std::span<const std::uint8_t> sourceRecord, bool deleted, std::span<std::uint8_t> out) {
    // The blanks go in before the flag and the end mark, which would otherwise be wiped; a field
    // skipped below simply stays blank.
    std::fill(out.begin(), out.end(), ' ');
    if (deleted && !out.empty()) out.front() = db::DeletedFlag;
    db::markRecordEnd(destinationLayout, out);
    for (std::size_t d = 0; d < plan.size() && d < destination.size(); ++d) {
        const FieldCopy& c = plan[d];
        const FieldDef& to = destination[d];
        if (!c.copied || c.sourceField < 0 || c.width < 1 || !liesInside(to, out.size())) continue;
        const FieldDef& from = source[static_cast<std::size_t>(c.sourceField)];
        std::string_view value = db::fieldText(sourceRecord, from);
        auto at = out.begin() + (to.position - 1);
        const auto width = static_cast<std::size_t>(c.width);
        // The source field's type decides the alignment; the destination's is not looked at.
        if (isNumberQuestion(from.questionType)) {
            // A number keeps its digits when it moves into a narrower field:
            // its blanks go, and it is put right-aligned into the width.
            std::size_t first = value.find_first_not_of(' ');
            value = first == std::string_view::npos ? std::string_view() : value.substr(first);
            // For a blank value find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // result is empty.
            value = value.substr(0, value.find_last_not_of(' ') + 1);
            // " 42  " copied with width 4 is trimmed to "42" and starts 2 bytes further on, giving
            // "  42".
            if (value.size() < width) at += static_cast<std::ptrdiff_t>(width - value.size());
        }
        std::copy_n(value.begin(), std::min(value.size(), width), at);
    }
}

}  // namespace qx::transfer
