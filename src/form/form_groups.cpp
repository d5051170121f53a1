/*
 * Shuffles runs of consecutive randomised questions by changing links in the item list, while the
 * items keep their indexes. The runs are found from the questions already laid out, and each is
 * kept in the form state with both its layout order and its present order. A reorder starts from
 * the layout order whatever came before, and relinks the groups even when the mode calls for no
 * shuffle, which puts the layout order back. It does nothing until the form is built, and ends by
 * starting the case afresh.
 */
#include "form/form_groups.h"

#include <random>
#include <vector>

#include "form/form.h"
#include "form/form_case.h"
#include "form/form_state.h"
#include "platform/services.h"
#include "survey/open_survey.h"

namespace qx::form {

namespace {

bool isRandomised(int group) { return survey::loadItem(question(group).surveyItem).flag == survey::FlagRandom; }

// A number below n, every one equally likely.
std::size_t drawBelow(std::size_t n) {
    FormState& f = formState();
    if (!f.randomSeeded) {
        std::random_device device;
        f.random.seed(device() ^ static_cast<std::uint64_t>(platform::services().clock->monotonicCs()));
        f.randomSeeded = true;
    }
    const std::uint64_t range = n;
    // Draws at or above this multiple of range are thrown away, because their remainders would
    // favour small results. With a maximum of 13 and a range of 5 the limit is 10, so 10 to 13 are
    // drawn again.
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
    for (;;) {
        std::uint64_t r = f.random();
        if (r < limit) return static_cast<std::size_t>(r % range);
    }
}

// Puts the questions of the group into the list in `order`, each with all
// its lines, between the lines that stood before and after the group.
void relink(RandomGroup& g, const std::vector<int>& order) {
    // Both outer neighbours are found through the old g.order, so that is replaced last.
    int before = item(question(g.order.front()).firstItem).previous;
    int after = item(question(g.order.back()).lastItem).next;
    int previous = before;
    for (int q : order) {
        const FormQuestion& fq = question(q);
        item(previous).next = fq.firstItem;
        item(fq.firstItem).previous = previous;
        previous = fq.lastItem;
    }
    item(previous).next = after;
    if (after != NoItem) item(after).previous = previous;
    g.order = order;
}

}  // namespace

void findRandomGroups() {
    FormState& f = formState();
    f.groups.clear();
    const int count = static_cast<int>(f.questions.size());
    for (int q = 1; q <= count;) {
        int end = q;
        while (end <= count && isRandomised(end)) ++end;
        // A run of one has nothing to swap with. With questions 3 to 5 flagged, end is 6 and the
        // search goes on from there.
        if (end - q >= 2 && f.groups.size() < MaxRandomGroups) {
            RandomGroup g;
            for (int k = q; k < end; ++k) g.questions.push_back(k);
            g.order = g.questions;
            f.groups.push_back(std::move(g));
        }
        q = end > q ? end : q + 1;
    }
}

void reorderGroups(EntryMode mode) {
    FormState& f = formState();
    if (!f.built) return;
    f.caseMode = mode;
    const bool shuffle = mode == AppendMode || mode == EditMode || mode == PreviewMode;
    for (RandomGroup& g : f.groups) {
        std::vector<int> order = g.questions;
        if (shuffle) {
            // Each position takes one of the questions not yet placed.
            for (std::size_t pos = 0; pos + 1 < order.size(); ++pos)
                std::swap(order[pos], order[pos + drawBelow(order.size() - pos)]);
        }
        relink(g, order);
    }
    startCaseAfresh();
}

}  // namespace qx::form
