/*
 * Counts the active cases of a loaded database into any number of tallies in one pass. tallyCases
 * checks the fields, sets the tallies back to zero and makes one TallyCounter for each, which then
 * sees every record visited. A counter prepares its codes once, when built; for each case it turns
 * the field's text into category numbers in a way that depends on the question type, then raises
 * the counts. Number-like fields also add the value to their sums.
 */
#include "analysis/tally_cases.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "analysis/active_runs.h"
#include "survey/survey_model.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr std::size_t PackedWidth = 8;

// The first eight bytes (or fewer) as one number, byte i at bits 8i up.
// Loaded in whole pieces of 4, 2 and 1 bytes: a copy of a varying length
// into the word would make the next read of it wait for the stores.
std::uint64_t packedBytes(std::string_view t) {
    const char* p = t.data();
    const std::size_t n = std::min(t.size(), PackedWidth);
    std::uint64_t word = 0;
    if (n == PackedWidth) {
        std::memcpy(&word, p, PackedWidth);
        return word;
    }
    std::size_t at = 0;
    // n is below 8 here, so its bits name the pieces: 7 bytes are read as 4 from place 0, 2 from
    // place 4 and 1 from place 6.
    if (n & 4) {
        std::uint32_t four = 0;
        std::memcpy(&four, p, 4);
        word = four;
        at = 4;
    }
    if (n & 2) {
        std::uint16_t two = 0;
        std::memcpy(&two, p + at, 2);
        word |= std::uint64_t{two} << (8 * at);
        at += 2;
    }
    if (n & 1) word |= std::uint64_t{static_cast<unsigned char>(p[at])} << (8 * at);
    return word;
}

std::string_view trimmedRight(std::string_view t) {
    std::size_t n = t.size();
    while (n > 0 && t[n - 1] == ' ') --n;
    return t.substr(0, n);
}

}  // namespace

// Sorts the codes by how the type matches them: words searched for, ranges, or codes compared
// whole. The category number is stored beside each, since skipped entries make the places in these
// lists differ from it.
TallyCounter::TallyCounter(FieldTally& tally, const TallyOptions& options)
    : tally_(tally), options_(options), notFilled_(tally.notFilledCategory()), miscode_(tally.miscodeCategory()) {
    const int codes = tally.categoryCount() - 2;
    for (int c = 1; c <= codes; ++c) {
        const TallyCategory& cat = tally.categories[static_cast<std::size_t>(c - 1)];
        if (!cat.isCode) continue;
        switch (tally.type) {
            case survey::AllThatApply:
                // An empty word would be found in every answer, so a blank code is left out.
                if (const std::string_view w = trimmedRight(cat.codeText); !w.empty()) {
                    words_.emplace_back(w);
                    wordCategory_.push_back(c);
                }
                break;
            case survey::NumberRanges: ranges_.push_back({cat.low, cat.high, c}); break;
            default:
                codes_.push_back(cat.codeText);
                codeCategory_.push_back(c);
        }
    }
    // Not filled is matched by its own code text like any code, but stands last: a code with the
    // same text wins.
    codes_.push_back(tally.categories[static_cast<std::size_t>(notFilled_ - 1)].codeText);
    codeCategory_.push_back(notFilled_);
    numberLike_ = isNumberLike(tally.type);
    // Room for the most one case can yield: every word at once, or the single category of the
    // other types.
    chosen_.assign(std::max<std::size_t>(1, words_.size()), 0);
    // packedBytes reads no further than eight bytes, so wider codes have to be compared as text.
    usePacked_ = static_cast<std::size_t>(tally.codeWidth) <= PackedWidth;
    if (usePacked_)
        for (const std::string& code : codes_) packed_.push_back(packedBytes(code));
}

// The first match wins, and no match is a miscode. Nothing is trimmed: "A" and "A " are different
// answers.
int TallyCounter::findCode(std::string_view answer) const {
    if (usePacked_) {
        const std::uint64_t word = packedBytes(answer);
        for (std::size_t i = 0; i < packed_.size(); ++i)
            if (packed_[i] == word) return codeCategory_[i];
        return miscode_;
    }
    for (std::size_t i = 0; i < codes_.size(); ++i)
        if (answer == codes_[i]) return codeCategory_[i];
    return miscode_;
}

// A weighted code that is no number counts as not filled.
TallyCounter::Classified TallyCounter::classifyCode(std::string_view answer) const {
    Classified c{findCode(answer), 0};
    if (tally_.type == survey::WeightedScore && !ui::readFieldNumber(answer, c.x) && c.category < notFilled_)
        c.category = notFilled_;
    return c;
}

void TallyCounter::addValue(double x) {
    tally_.sums.add(x);
    if (tally_.keepValues) tally_.values.add(x);
}

// Returns how many categories it put in chosen_. With 0 the case is left out of the counts and the
// sums alike, even though x may have been set.
std::size_t TallyCounter::classifyNumber(std::string_view text, double& x) {
    if (!ui::readFieldNumber(text, x)) return 0;
    if (options_.zeroIsNotFilled && x == 0) return 0;
    int category = 1;
    if (tally_.type == survey::NumberRanges) {
        // Both ends belong to a range and the first fit wins: with 1 to 10 before 10 to 20, a 10
        // goes to the first.
        const auto r = std::find_if(ranges_.begin(), ranges_.end(), [x](const Range& r) { return r.low <= x && x <= r.high; });
        category = r == ranges_.end() ? miscode_ : r->category;
        if (category == miscode_ && !options_.countMiscoded) return 0;
    }
    chosen_[0] = category;
    return 1;
}

// One answer may hold several codes. An answer with none of them returns 0, so it is not counted,
// not even as a miscode.
std::size_t TallyCounter::classifyAllThatApply(std::string_view text) {
    const std::string_view answer = trimmedRight(text);
    if (answer.empty()) return 0;
    // One bit for each possible byte, so that one-character words need no search: "A" is 65, bit 1
    // of holds[1].
    std::uint64_t holds[4] = {};
    for (char ch : answer) {
        const auto u = static_cast<unsigned char>(ch);
        holds[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
    std::size_t found = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string& w = words_[i];
        const bool holdsWord = w.size() == 1 ? ((holds[static_cast<unsigned char>(w[0]) >> 6] >> (static_cast<unsigned char>(w[0]) & 63)) & 1) != 0
                                             : answer.find(w) != std::string_view::npos;
        if (holdsWord) chosen_[found++] = wordCategory_[i];
    }
    return found;
}

std::size_t TallyCounter::classifyCoded(std::string_view text, double& x) {
    // Cut to the code width, so that a packed word covers the whole answer.
    const std::string_view answer = text.substr(0, static_cast<std::size_t>(tally_.codeWidth));
    Classified c;
    if (usePacked_) {
        const std::uint64_t word = packedBytes(answer);
        Remembered& r = remembered_[(word * 0x9E3779B97F4A7C15ull) >> (64 - RememberedBits)];
        // Each slot remembers one answer. Another answer falling on the same slot replaces it,
        // which costs a new search but never gives a wrong category, as the whole word is
        // compared. The codes do not change after construction, so a remembered result stays
        // valid.
        if (!r.filled || r.word != word) r = {word, true, classifyCode(answer)};
        c = r.classified;
    } else {
        c = classifyCode(answer);
    }
    if (c.category == notFilled_ && !options_.countNotFilled) return 0;
    if (c.category == miscode_ && !options_.countMiscoded) return 0;
    chosen_[0] = c.category;
    x = c.x;
    return 1;
}

// The result points into chosen_ and holds until the next call; value has a meaning only when the
// result is not empty.
std::span<const int> TallyCounter::classify(std::string_view text, double& value) {
    value = 0;
    std::size_t found = 0;
    switch (tally_.type) {
        case survey::NumberQuestion:
        case survey::NumberRanges: found = classifyNumber(text, value); break;
        case survey::AllThatApply: found = classifyAllThatApply(text); break;
        default: found = classifyCoded(text, value);
    }
    return {chosen_.data(), found};
}

// A counted case of a number-like field (a weighted code that is no
// number among them, at 0) adds its value.
void TallyCounter::count(std::string_view text) {
    double x = 0;
    const std::span<const int> categories = classify(text, x);
    if (categories.empty()) return;
    // A case with three chosen codes raises three counts but n by one, so the counts may add up to
    // more than n.
    for (int c : categories) ++tally_.categories[static_cast<std::size_t>(c - 1)].count;
    ++tally_.n;
    if (numberLike_) addValue(x);
}

// Positions count from 1: in a record of 80, position 78 with width 3 just fits (77 + 3), width 4
// does not.
bool liesInside(const FieldTally& t, int recordLength) {
    return t.position >= 1 && t.width > 0 && t.position - 1 + t.width <= recordLength;
}

void restartTally(FieldTally& t, std::uint32_t activeCases) {
    for (TallyCategory& c : t.categories) c.count = 0;
    t.n = 0;
    t.sums = RunningSums{};
    if (t.keepValues) t.values.start(activeCases);
}

TallyResult tallyCases(db::DatabaseHandle& h, std::span<FieldTally> tallies, const TallyOptions& options) {
    if (!h.isOpen || !h.casesLoaded || h.recordLength <= 0) return TallyResult::NoCases;
    // All fields are checked before any tally is reset, so a refusal leaves every tally as it was.
    for (const FieldTally& t : tallies)
        if (!liesInside(t, h.recordLength)) return TallyResult::FieldOutside;
    for (FieldTally& t : tallies) restartTally(t, h.activeCases.activeCount);
    std::vector<TallyCounter> counters;
    counters.reserve(tallies.size());
    for (FieldTally& t : tallies) counters.emplace_back(t, options);

    // The records are the outer loop, so each is read once for all tallies.
    return visitActiveRuns(h, [&counters](std::span<const char* const> records) {
        for (const char* record : records)
            for (TallyCounter& counter : counters) counter.countRecord(record);
    });
}

}  // namespace qx::analysis
