// Every item of the data-entry form's F1 menu has a visible topic in the
// help file of the build.
#include <gtest/gtest.h>

#include "form/entry_menus.h"
#include "help/help_file.h"
#include "platform/file.h"

namespace qx::app {
namespace {

#ifdef QX_BUILT_HELP_FILE
// Collects the topic numbers from the menus themselves, so an item added there is checked without
// a change here.
TEST(EntryHelpTopics, EveryFormMenuItemHasATopicWithText) {
    platform::File file;
    ASSERT_TRUE(file.open(QX_BUILT_HELP_FILE, platform::File::Mode::Read)) << QX_BUILT_HELP_FILE;
    help::TopicTable table;
    ASSERT_TRUE(help::readTopicTable(file, table));
    // Put in by hand, so it is checked whether or not a menu lists it.
    std::vector<int> topics{form::topic::FieldNotInFile};
    for (form::EntryMode mode : {form::PreviewMode, form::AppendMode, form::EditMode, form::ViewMode, form::SummaryMode})
        for (bool flags : {false, true}) {
            // The three flags change together: five modes give ten menus, and mixed settings are
            // not tried.
            form::EntryMenu m = form::entryMenu({mode, flags, flags, flags});
            topics.insert(topics.end(), m.topics.begin(), m.topics.end());
        }
    for (int topic : topics) {
        // Zero is never looked up, so an entry holding it cannot fail the test.
        if (topic == 0) continue;
        std::vector<std::string> lines;
        ASSERT_TRUE(help::readTopicLines(file, table, topic, lines)) << topic;
        EXPECT_GE(lines.size(), 4u) << topic;
        for (const std::string& l : lines) EXPECT_LE(l.size(), 70u) << topic;
    }
}
#endif

}  // namespace
}  // namespace qx::app
