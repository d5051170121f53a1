/*
 * Builds the empty tally that counting later fills. The form for a database field turns the
 * survey's responses into CodeDefs and hands them to the general form, which lays out the
 * categories. "Not filled" and "Miscode" must stay the last two, because FieldTally finds them by
 * counting back from the end. Both forms leave `out` untouched when they fail.
 */
#include "analysis/field_tally.h"

#include <algorithm>
#include <cstdio>

#include "select/condition_fields.h"
#include "survey/survey_model.h"

namespace qx::analysis {

namespace {

constexpr int ShortCodeWidth = 10;  // choice and weighted codes compare at most this much
constexpr int HourWidth = 2;
constexpr int Hours = 24;
constexpr std::size_t LeastLabelWidth = 10;

// A choice field 15 wide is compared on its first 10 characters, a time field 5 wide on its first
// 2, the hour.
int codeWidthOf(int type, int width) {
    switch (type) {
        case survey::MultipleChoice:
        case survey::WeightedScore: return std::min(width, ShortCodeWidth);
        case survey::TimeQuestion: return std::min(width, HourWidth);
        default: return width;
    }
}

std::string padded(const std::string& s, int width) {
    std::string out = s.substr(0, static_cast<std::size_t>(width));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

TallyCategory extraCategory(const char* label, int codeWidth) {
    TallyCategory c;
    c.label = label;
    c.codeText = std::string(static_cast<std::size_t>(codeWidth), ' ');
    return c;
}

}  // namespace

bool isTallied(int t) {
    return t == survey::MultipleChoice || t == survey::AllThatApply || t == survey::TimeQuestion || isNumberLike(t);
}

bool isNumberLike(int t) {
    return t == survey::WeightedScore || t == survey::NumberQuestion || t == survey::NumberRanges;
}

bool makeFieldTally(int type, int position, int width, const std::vector<CodeDef>& codes, FieldTally& out) {
    if (!isTallied(type) || width <= 0 || position < 1) return false;
    FieldTally t;
    t.type = type;
    t.position = position;
    t.width = width;
    t.codeWidth = codeWidthOf(type, width);
    if (type == survey::TimeQuestion) {
        // Hour h becomes category h + 1, so "00" is category 1 and "23" category 24.
        for (int h = 0; h < Hours; ++h) {
            char hour[3];
            std::snprintf(hour, sizeof hour, "%02d", h);
            TallyCategory c;
            c.label = hour;
            c.codeText = padded(hour, t.codeWidth);
            c.isCode = true;
            t.categories.push_back(c);
        }
    } else if (type == survey::NumberQuestion) {
        t.categories.emplace_back();  // every counted value
    } else {
        // The highest ordinal is found first because the codes may come in any order. Ordinals 1,
        // 2 and 5 make five categories: 3 and 4 remain as gaps with isCode false, and "Not filled"
        // is 6 and "Miscode" 7.
        int highest = 0;
        for (const CodeDef& d : codes)
            if (d.ordinal >= 1 && d.ordinal <= survey::MaxCodes) highest = std::max(highest, d.ordinal);
        t.categories.resize(static_cast<std::size_t>(highest));
        for (const CodeDef& d : codes) {
            if (d.ordinal < 1 || d.ordinal > survey::MaxCodes) continue;
            TallyCategory& c = t.categories[static_cast<std::size_t>(d.ordinal - 1)];
            if (c.isCode) continue;  // the first code of an ordinal holds it
            c.isCode = true;
            c.codeText = padded(d.code, t.codeWidth);
            c.label = d.label;
            // Other types keep the default range, low 1 and high 0, which holds no value.
            if (type == survey::NumberRanges) {
                c.low = d.low;
                c.high = d.high;
            }
            t.labelWidth = static_cast<int>(std::max(static_cast<std::size_t>(t.labelWidth), d.label.size()));
        }
    }
    t.labelWidth = std::max(t.labelWidth, static_cast<int>(LeastLabelWidth));
    t.categories.push_back(extraCategory("Not filled", t.codeWidth));
    t.categories.push_back(extraCategory("Miscode", t.codeWidth));
    // Replaces everything in `out`, so keepValues must be set after this call.
    out = std::move(t);
    return true;
}

bool makeFieldTally(const db::DatabaseHandle& handle, int field, FieldTally& out) {
    const db::FieldDef* f = select::conditionField(handle, field);
    if (!f) return false;
    std::vector<CodeDef> codes;
    for (const select::Response& r : select::fieldResponses(*f)) codes.push_back({r.ordinal, r.code, r.label, r.low, r.high});
    if (!makeFieldTally(f->questionType, f->position, f->width, codes, out)) return false;
    // Set last, since the call above resets it to 0.
    out.field = field;
    return true;
}

}  // namespace qx::analysis
