/*
 * Simulates disk, sharing and memory failures from one plan shared by the whole process. The plan
 * is filled from a comma-separated text, and the fault functions consult it, each using up its own
 * fault as it strikes unless the plan is persistent. The order and number of calls therefore
 * decide which operation fails.
 */
#include "platform/fault_injection.h"

#include <cstdlib>
#include <string_view>

namespace qx::platform {

FaultPlan& faultPlan() {
    static FaultPlan plan;
    return plan;
}

void resetFaults() { faultPlan() = FaultPlan{}; }

namespace {

bool parseCount(std::string_view text, std::int64_t& out) {
    // 18 digits fit in 64 bits, so the sum below cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

// Builds a fresh plan and stores it only when the whole text is good, so a bad word leaves `plan`
// as it was and a good text replaces earlier settings. "share=2, persistent" sets two fields;
// empty words are skipped.
bool parseFaultSpec(const std::string& text, FaultPlan& plan) {
    FaultPlan p;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view word = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (word.empty()) continue;
        if (word == "persistent") {
            p.persistent = true;
            continue;
        }
        if (word == "divzero") {
            p.divisionByZero = true;
            continue;
        }
        if (word == "crash") {
            p.crashOnShortWrite = true;
            continue;
        }
        if (word == "nomemory") {
            p.memoryExhausted = true;
            continue;
        }
        std::size_t eq = word.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view key = word.substr(0, eq);
        std::int64_t n = 0;
        if (!parseCount(word.substr(eq + 1), n)) return false;
        if (key == "freespace") p.freeSpaceOverride = n;
        else if (key == "shortwrite") p.shortWriteAfterBytes = n;
        else if (key == "share") p.openFailures = static_cast<int>(n > 1000000 ? 1000000 : n);
        else if (key == "lock") p.lockFailures = static_cast<int>(n > 1000000 ? 1000000 : n);
        else return false;
    }
    plan = p;
    return true;
}

bool loadFaultsFromEnvironment() {
    const char* env = std::getenv("QUORIX_FAULTS");
    // An unset variable is no error and leaves the plan alone.
    if (!env) return true;
    return parseFaultSpec(env, faultPlan());
}

// A negative override means the real figure is passed on; a one-off override is cleared once it
// has been given out.
std::int64_t faultFreeSpace(std::int64_t real) {
    FaultPlan& p = faultPlan();
    if (p.freeSpaceOverride < 0) return real;
    std::int64_t v = p.freeSpaceOverride;
    if (!p.persistent) p.freeSpaceOverride = -1;
    return v;
}

// Returns how many of `count` bytes may be written. With an allowance of 1000, a first write of
// 600 passes and leaves 400; a second of 600 gets 400 and sets `fail`.
std::int64_t faultWriteAllowance(std::int64_t count, bool* fail) {
    FaultPlan& p = faultPlan();
    *fail = false;
    if (p.shortWriteAfterBytes < 0) return count;
    // A write that uses the allowance up exactly still succeeds; the next one with any bytes
    // fails.
    if (count <= p.shortWriteAfterBytes) {
        p.shortWriteAfterBytes -= count;
        return count;
    }
    std::int64_t allowed = p.shortWriteAfterBytes;
    *fail = true;
    // A persistent fault keeps the disk full; a one-off one lets later writes through.
    p.shortWriteAfterBytes = p.persistent ? 0 : -1;
    return allowed;
}

// With openFailures at 2 the first two calls return the error code and the third 0; when
// persistent, the count does not fall.
int faultOpenError() {
    FaultPlan& p = faultPlan();
    if (p.openFailures <= 0) return 0;
    if (!p.persistent) --p.openFailures;
    return p.openErrorCode;
}

// Counts down as faultOpenError does, but has only a yes or no to report.
bool faultLockConflict() {
    FaultPlan& p = faultPlan();
    if (p.lockFailures <= 0) return false;
    if (!p.persistent) --p.lockFailures;
    return true;
}

}  // namespace qx::platform
