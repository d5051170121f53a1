// On a terminal without colours every highlight of the colour schemes must
// still differ from the item beside it: the current item of menus, pick
// lists, buttons and form cells, hot-key letters, marked items and chosen
// answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/mono_attributes.h"
#include "ui/color_scheme.h"

namespace qx::ui {
namespace {

using platform::monoStyle;

std::uint8_t mixed(std::uint8_t backgroundOf, std::uint8_t foregroundOf) {
    return static_cast<std::uint8_t>((backgroundOf & 0xF0) | (foregroundOf & 0x0F));
}

std::string hex(std::uint8_t a) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x", a);
    return buf;
}

struct Scheme {
    const char* name;
    ColorScheme colours;
};

// The built-in defaults, and the ready-made schemes a settings file may hold.
const Scheme kSchemes[] = {
    {"monochrome defaults", monochromeDefaults()},
    {"colour defaults", colourDefaults()},
    {"LCD", {{15, 23, 74, 39, 8, 46, 43, 104, 28, 46, 29, 104, 23}}},
    {"Fashion", {{79, 120, 127, 15, 126, 14, 120, 49, 15, 7, 7, 15, 15}}},
    {"Velmora blue", {{27, 121, 113, 59, 127, 75, 112, 15, 49, 113, 113, 48, 80}}},
    {"European", {{63, 120, 127, 13, 126, 31, 120, 15, 31, 127, 126, 14, 12}}},
    {"Nature", {{118, 40, 120, 126, 116, 46, 47, 15, 32, 111, 2, 7, 110}}},
    {"Monochrome", {{120, 120, 120, 48, 127, 78, 120, 11, 49, 120, 120, 48, 80}}},
    {"Laptop", {{120, 120, 120, 61, 125, 87, 120, 5, 53, 114, 112, 55, 80}}},
};

TEST(MonoScreen, TheCurrentItemAndTheChosenAnswersStandOut) {
    for (const Scheme& s : kSchemes) {
        const ColorScheme& c = s.colours;
        struct Pair {
            const char* what;
            std::uint8_t highlighted, normal;
        } pairs[] = {
            {"current menu item, pick-list cell, button", c[Role::Choice], c[Role::Menu]},
            {"form cell under the cursor, not chosen", c[Role::Cursor], c[Role::Notchosen]},
            {"form cell under the cursor, chosen", c[Role::Cursor], c[Role::Chosen]},
            {"end of the form under the cursor", c[Role::Cursor], c[Role::Screen]},
        };
        for (const Pair& p : pairs) {
            EXPECT_FALSE(monoStyle(p.highlighted) == monoStyle(p.normal))
                << s.name << ": " << p.what << " " << hex(p.highlighted) << " against " << hex(p.normal);
        }
        for (int r = 0; r < RoleCount; ++r)
            EXPECT_FALSE(monoStyle(c.attr[static_cast<std::size_t>(r)]).hidden) << s.name << ": " << roleName(Role(r));
    }
}

// The monochrome defaults keep the smaller highlights apart too.
TEST(MonoScreen, HotKeysMarksAndChosenAnswersOfTheMonochromeDefaults) {
    const ColorScheme c = monochromeDefaults();
    struct Pair {
        const char* what;
        std::uint8_t highlighted, normal;
    } pairs[] = {
        {"hot key", mixed(c[Role::Menu], c[Role::Highlight]), c[Role::Menu]},
        {"hot key of the current item", mixed(c[Role::Choice], c[Role::Highlight]), c[Role::Choice]},
        {"marked item", c[Role::Highlight], c[Role::Menu]},
        {"chosen answer", c[Role::Chosen], c[Role::Notchosen]},
        {"input window", c[Role::Input], c[Role::Screen]},
    };
    for (const Pair& p : pairs) EXPECT_FALSE(monoStyle(p.highlighted) == monoStyle(p.normal)) << p.what;
    // As the monochrome adapter shows them.
    EXPECT_TRUE(monoStyle(c[Role::Choice]).underline);
    EXPECT_TRUE(monoStyle(c[Role::Input]).reverse);
    EXPECT_TRUE(monoStyle(c[Role::Highlight]).bold);
    EXPECT_EQ(monoStyle(c[Role::Menu]), platform::MonoStyle{});
}

}  // namespace
}  // namespace qx::ui
