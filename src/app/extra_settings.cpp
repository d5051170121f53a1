#include "app/extra_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/environment.h"
#include "platform/file.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "ui/text_utils.h"

namespace qx::app {

namespace {

bool isYes(const std::string& v) {
    std::string u = ui::upperCase(v);
    return u == "1" || u == "YES" || u == "ON" || u == "TRUE";
}

// Sizes beyond a terabyte would overflow the byte counts worked out from them.
constexpr std::int64_t MaxKilobytes = std::int64_t{1} << 30;

// A whole number of kilobytes up to MaxKilobytes; false (and `out`
// unchanged) for anything else.
bool kilobytesValue(const std::string& text, std::int64_t& out) {
    std::string t = ui::trimLeft(ui::trimRight(text));
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || value > MaxKilobytes) return false;
    out = value;
    return true;
}

}  // namespace

platform::LargeMemoryConfig largeMemorySettings(const std::map<std::string, std::string>& extras) {
    platform::LargeMemoryConfig memory;
    auto take = [&](const char* key, std::int64_t& out) {
        if (auto it = extras.find(key); it != extras.end()) kilobytesValue(it->second, out);
    };
    take("EXTENDEDMEMORY", memory.extendedKilobytes);
    take("EXPANDEDMEMORY", memory.expandedKilobytes);
    return memory;
}

void applyExtraSettings(const ui::AppSettings& s) {
    for (const auto& [key, value] : s.extras) {
        // DRIVED = /srv/survey maps D: to that directory.
        if (key.size() == 6 && key.compare(0, 5, "DRIVE") == 0 && std::isalpha(static_cast<unsigned char>(key[5])))
            platform::mapDrive(key[5], value);
        if (key == "MEMORYBUDGET") platform::setMemoryBudget(std::atoll(value.c_str()));
        if (key == "SHAREDMODE") platform::setForceShared(isYes(value));
    }
    // The stores the cases are loaded into.
    platform::configureLargeMemory(largeMemorySettings(s.extras));
    // Several stations on one machine share databases as on a network drive.
    if (auto env = platform::environmentValue("QUORIX_SHARED")) platform::setForceShared(isYes(*env));
}

}  // namespace qx::app
