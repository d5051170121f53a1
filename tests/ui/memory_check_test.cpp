#include "ui/memory_check.h"

#include "platform/memory_info.h"
#include "widget_fixture.h"

namespace qx::ui {
namespace {

using MemoryCheckTest = testing::WidgetTest;

TEST_F(MemoryCheckTest, TheFreeAmountItselfIsNotEnough) {
    // Under a budget far above what the heap holds, what is free stays put
    // between the two calls.
    platform::setMemoryBudget(std::int64_t{1} << 40);
    const std::int64_t free = platform::freeMemory();
    EXPECT_TRUE(ensureMemory(free - 1));
    key(Ascii::Enter);  // answers the message box
    EXPECT_FALSE(ensureMemory(free));
    platform::setMemoryBudget(0);
}

}  // namespace
}  // namespace qx::ui
