// Which typed database names say where their file is (the database prompts).
#include "ui/file_prompts.h"

#include <gtest/gtest.h>

namespace qx::ui {
namespace {

TEST(DatabaseMenu, ATypedNameMustSayWhereTheFileIs) {
    struct Case {
        const char* typed;
        bool located;
    } cases[] = {
        {"C:\\DATA\\TOUR.DAT", true},
        {"d:tour.dat", true},
        {"/srv/survey/tour.dat", true},
        {"\\DATA\\TOUR.DAT", true},
        {"  /srv/tour.dat", true},  // blanks in front do not count
        {"tour.dat", false},
        {"data/tour.dat", false},
        {"./tour.dat", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(typedNameHasLocation(c.typed), c.located) << c.typed;
}

}  // namespace
}  // namespace qx::ui
