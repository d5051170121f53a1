// On a terminal without colours every highlight of the colour schemes must
// still differ from the item beside it: the current item of menus, pick
// lists, buttons and form cells, hot-key letters, marked items and chosen
// answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
std::vector<Scheme> schemes() {
    std::vector<Scheme> all{{"monochrome defaults", monochromeDefaults()}};
    for (const NamedScheme& s : builtInSchemes()) all.push_back({s.item, s.scheme});
    return all;
}

TEST(MonoScreen, TheCurrentItemAndTheChosenAnswersStandOut) {
    for (const Scheme& s : schemes()) {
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
