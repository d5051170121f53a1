#include "analysis/tally_cases.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "db/case_store.h"
#include "survey/survey_model.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr std::size_t PackedWidth = 8;
// Cases read from the store at a time: about 64 KB of records.
constexpr std::size_t RunBytes = 65536;

std::uint64_t packedBytes(std::string_view t) {
    std::uint64_t word = 0;
    std::memcpy(&word, t.data(), std::min(t.size(), PackedWidth));
    return word;
}

std::string_view trimmedRight(std::string_view t) {
    std::size_t n = t.size();
    while (n > 0 && t[n - 1] == ' ') --n;
    return t.substr(0, n);
}

}  // namespace

TallyCounter::TallyCounter(FieldTally& tally, const TallyOptions& options)
    : tally_(tally), options_(options), notFilled_(tally.notFilledCategory()), miscode_(tally.miscodeCategory()) {
    const int codes = tally.categoryCount() - 2;
    for (int c = 1; c <= codes; ++c) {
        const TallyCategory& cat = tally.categories[static_cast<std::size_t>(c - 1)];
        if (!cat.isCode) continue;
        switch (tally.type) {
            case survey::AllThatApply:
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
    codes_.push_back(tally.categories[static_cast<std::size_t>(notFilled_ - 1)].codeText);
    codeCategory_.push_back(notFilled_);
    usePacked_ = static_cast<std::size_t>(tally.codeWidth) <= PackedWidth;
    if (usePacked_)
        for (const std::string& code : codes_) packed_.push_back(packedBytes(code));
}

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

void TallyCounter::counted(int category) {
    ++tally_.categories[static_cast<std::size_t>(category - 1)].count;
    ++tally_.n;
}

void TallyCounter::countNumber(std::string_view text) {
    double x = 0;
    if (!ui::readFieldNumber(text, x)) return;
    if (options_.zeroIsNotFilled && x == 0) return;
    int category = 1;
    if (tally_.type == survey::NumberRanges) {
        const auto r = std::find_if(ranges_.begin(), ranges_.end(), [x](const Range& r) { return r.low <= x && x <= r.high; });
        category = r == ranges_.end() ? miscode_ : r->category;
        if (category == miscode_ && !options_.countMiscoded) return;
    }
    counted(category);
    addValue(x);
}

void TallyCounter::countAllThatApply(std::string_view text) {
    const std::string_view answer = trimmedRight(text);
    if (answer.empty()) return;
    std::uint64_t holds[4] = {};
    for (char ch : answer) {
        const auto u = static_cast<unsigned char>(ch);
        holds[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
    bool any = false;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string& w = words_[i];
        const bool found = w.size() == 1 ? ((holds[static_cast<unsigned char>(w[0]) >> 6] >> (static_cast<unsigned char>(w[0]) & 63)) & 1) != 0
                                         : answer.find(w) != std::string_view::npos;
        if (!found) continue;
        ++tally_.categories[static_cast<std::size_t>(wordCategory_[i] - 1)].count;
        any = true;
    }
    if (any) ++tally_.n;
}

void TallyCounter::count(std::string_view text) {
    switch (tally_.type) {
        case survey::NumberQuestion:
        case survey::NumberRanges: countNumber(text); return;
        case survey::AllThatApply: countAllThatApply(text); return;
        default: break;
    }
    const std::string_view answer = text.substr(0, static_cast<std::size_t>(tally_.codeWidth));
    Classified c;
    if (usePacked_) {
        const std::uint64_t word = packedBytes(answer);
        Remembered& r = remembered_[(word * 0x9E3779B97F4A7C15ull) >> (64 - RememberedBits)];
        if (!r.filled || r.word != word) r = {word, true, classifyCode(answer)};
        c = r.classified;
    } else {
        c = classifyCode(answer);
    }
    if (c.category == notFilled_ && !options_.countNotFilled) return;
    if (c.category == miscode_ && !options_.countMiscoded) return;
    counted(c.category);
    if (tally_.type == survey::WeightedScore) addValue(c.x);
}

TallyResult tallyCases(db::DatabaseHandle& h, std::span<FieldTally> tallies, const TallyOptions& options) {
    if (!h.isOpen || !h.casesLoaded || h.recordLength <= 0) return TallyResult::NoCases;
    for (const FieldTally& t : tallies)
        if (t.position < 1 || t.width <= 0 || t.position - 1 + t.width > h.recordLength) return TallyResult::FieldOutside;
    for (FieldTally& t : tallies) {
        for (TallyCategory& c : t.categories) c.count = 0;
        t.n = 0;
        t.sums = RunningSums{};
        if (t.keepValues) t.values.start(h.activeCases.activeCount);
    }
    std::vector<TallyCounter> counters;
    counters.reserve(tallies.size());
    for (FieldTally& t : tallies) counters.emplace_back(t, options);

    const auto length = static_cast<std::size_t>(h.recordLength);
    const auto runLength = static_cast<std::uint32_t>(std::max<std::size_t>(1, RunBytes / length));
    std::vector<std::uint8_t> records(runLength * length + 1);
    std::vector<std::uint8_t> statuses(runLength);
    const std::uint32_t last = h.caseCount;
    for (std::uint32_t first = 1; first <= last; first += runLength) {
        const std::uint32_t count = std::min(runLength, last - first + 1);
        // Cases appended past the statuses have none: they read as active.
        std::fill(statuses.begin(), statuses.end(), 0);
        if (first <= h.statusCapacity) {
            const std::uint32_t withStatus = std::min(count, h.statusCapacity - first + 1);
            if (!db::readCaseStatuses(h, first, withStatus, statuses.data())) return TallyResult::NoCases;
        }
        if (!db::readCaseRun(h, first, count, records.data())) return TallyResult::ReadError;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (statuses[i] != 0) continue;
            const char* record = reinterpret_cast<const char*>(records.data() + i * length);
            for (TallyCounter& counter : counters) counter.countRecord(record);
        }
    }
    return TallyResult::Done;
}

}  // namespace qx::analysis
