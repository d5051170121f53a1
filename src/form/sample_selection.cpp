/*
 * Narrows the open database to a sample of its cases by rewriting their statuses: a range of
 * numbers, every n-th active case or a random draw. A case with status 0 is active. The range goes
 * through active and inactive cases alike and replaces earlier unselected marks, while the other
 * two start from the cases active now and so narrow an existing selection.
 */
#include "form/sample_selection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "db/case_store.h"
#include "db/workspace.h"
#include "form/case_navigation.h"
#include "form/entry_menus.h"

namespace qx::form {

namespace {

constexpr int SubMenuColumn = 30;
constexpr int SubMenuRow = 8;

db::DatabaseHandle& mainHandle() { return db::workspace().main; }

std::uint32_t casesWithStatus(const db::DatabaseHandle& h) { return std::min(h.caseCount, h.statusCapacity); }

// A count typed by the user, as a whole number; nothing outside 1..most.
std::optional<std::uint32_t> wholeCount(double typed, std::uint32_t most) {
    // Negated so that NaN fails too. With most 5, 2.9 gives 2 but 5.5 is refused, as the limit is
    // tested before rounding down.
    if (!(typed >= 1) || typed > static_cast<double>(most)) return std::nullopt;
    return static_cast<std::uint32_t>(std::floor(typed));
}

bool askRange() {
    std::optional<double> from = askNumber("From case number", 1.0);
    if (!from) return false;
    std::optional<double> to = askNumber("To case number", static_cast<double>(mainHandle().caseCount));
    return to && selectCaseRange(*from, *to);
}

bool askEveryNth() {
    std::optional<double> n = askNumber("value for n", std::nullopt);
    return n && selectEveryNth(*n);
}

bool askRandom() {
    std::optional<double> k = askNumber("Cases", std::nullopt);
    return k && selectRandomCases(*k);
}

}  // namespace

bool selectCaseRange(double from, double to) {
    if (std::isnan(from) || std::isnan(to) || from > to) return false;
    db::DatabaseHandle& h = mainHandle();
    const std::uint32_t last = casesWithStatus(h);
    for (std::uint32_t n = 1; n <= last; ++n) {
        const std::uint8_t s = db::getCaseStatus(h, n);
        const bool inside = n >= from && n <= to;
        // Only the unselected bit changes; the other status bits stay. Limits may be fractions:
        // 2.5 to 4 selects cases 3 and 4.
        db::setCaseStatus(h, n, static_cast<std::uint8_t>(inside ? s & ~db::StatusUnselected : s | db::StatusUnselected));
    }
    db::recountActiveCases(h, 0);
    return true;
}

bool selectEveryNth(double typed) {
    db::DatabaseHandle& h = mainHandle();
    std::optional<std::uint32_t> n = wholeCount(typed, h.activeCases.activeCount);
    if (!n) return false;
    const std::uint32_t last = casesWithStatus(h);
    std::uint32_t seen = 0;
    for (std::uint32_t c = 1; c <= last; ++c) {
        if (db::getCaseStatus(h, c) != 0) continue;
        // Counts active cases, not case numbers: with n = 3 and ten active, the 3rd, 6th and 9th
        // stay. Writing the bare flag loses nothing, since the status was 0.
        if (++seen % *n != 0) db::setCaseStatus(h, c, db::StatusUnselected);
    }
    db::recountActiveCases(h, 0);
    return true;
}

bool selectRandomCases(double typed) {
    db::DatabaseHandle& h = mainHandle();
    const std::uint32_t active = h.activeCases.activeCount;
    // The draw must leave out at least one active case. With none active, active - 1 would wrap
    // round, hence the test first.
    std::optional<std::uint32_t> k = active > 1 ? wholeCount(typed, active - 1) : std::nullopt;
    if (!k) return false;
    std::vector<std::uint32_t> pool;
    pool.reserve(active);
    const std::uint32_t last = casesWithStatus(h);
    for (std::uint32_t c = 1; c <= last; ++c)
        if (db::getCaseStatus(h, c) == 0) pool.push_back(c);
    // Each draw takes one of the cases not drawn yet, all equally likely.
    std::mt19937_64& random = sampleRandom();
    for (std::uint32_t i = 0; i < *k && i < pool.size(); ++i) {
        // Slots before i hold the cases already drawn; with 5 cases the second draw picks from
        // slots 1 to 4.
        std::uniform_int_distribution<std::size_t> pick(i, pool.size() - 1);
        std::swap(pool[i], pool[pick(random)]);
        db::setCaseStatus(h, pool[i], db::StatusQuerySelected);
    }
    applyManualSubgroup();
    return true;
}

Step runSampleSelection(EntryLoop& loop) {
    (void)loop;
    const int chosen = menuOverForm(SubMenuColumn, SubMenuRow,
                                    {"cases @From - To", "Every n-th Active case", "Random selection from Active cases"});
    bool changed = false;
    switch (chosen) {
        case 1: changed = askRange(); break;
        case 2: changed = askEveryNth(); break;
        case 3: changed = askRandom(); break;
        default: break;
    }
    return changed ? Step::Restart : Step::Stay;
}

std::mt19937_64& sampleRandom() {
    // Seeded once, at first use, and shared by all draws, so after seedSampleRandom the same pool
    // and count give the same cases.
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void seedSampleRandom(std::uint64_t seed) { sampleRandom().seed(seed); }

}  // namespace qx::form
