// The large-memory sizes quorix.ini gives.
#include "app/extra_settings.h"

#include <gtest/gtest.h>

namespace qx::app {
namespace {

TEST(ExtraSettings, LargeMemorySizesInKilobytes) {
    struct Case {
        std::map<std::string, std::string> extras;
        std::int64_t extended, expanded;
    } cases[] = {
        {{}, -1, 0},  // what the machine gives; no expanded memory
        {{{"EXTENDEDMEMORY", "0"}}, 0, 0},
        {{{"EXTENDEDMEMORY", "4096"}, {"EXPANDEDMEMORY", "1024"}}, 4096, 1024},
        {{{"EXPANDEDMEMORY", " 64 "}}, -1, 64},
        {{{"EXTENDEDMEMORY", "lots"}, {"EXPANDEDMEMORY", "-16"}}, -1, 0},  // not numbers: defaults
        {{{"EXTENDEDMEMORY", "12KB"}}, -1, 0},
        {{{"EXTENDEDMEMORY", "1073741824"}}, 1073741824, 0},  // a terabyte is the most
        {{{"EXTENDEDMEMORY", "1073741825"}}, -1, 0},
        {{{"EXTENDEDMEMORY", "99999999999999999999999"}}, -1, 0},
    };
    for (const Case& c : cases) {
        platform::LargeMemoryConfig m = largeMemorySettings(c.extras);
        std::string what = c.extras.empty() ? std::string("(none)") : c.extras.begin()->second;
        EXPECT_EQ(m.extendedKilobytes, c.extended) << what;
        EXPECT_EQ(m.expandedKilobytes, c.expanded) << what;
    }
}

}  // namespace
}  // namespace qx::app
