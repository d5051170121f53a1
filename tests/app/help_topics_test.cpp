// The help file of the build against the menus, and start-up without it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_state.h"
#include "app/main_menu.h"
#include "app/menu_tables.h"
#include "app/startup.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "platform/event_queue.h"
#include "platform/files.h"
#include "platform/services.h"
#include "reports/report_menu.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::app {
namespace {

#ifdef QX_BUILT_HELP_FILE
// Reads the topic table and the index once, then looks up the topic of every menu item in them. It
// is compiled only when the build names its help file.
TEST(HelpTopics, EveryMenuTopicIsAVisibleTopicOfTheBuiltHelpFile) {
    platform::File file;
    ASSERT_TRUE(file.open(QX_BUILT_HELP_FILE, platform::File::Mode::Read)) << QX_BUILT_HELP_FILE;
    help::TopicTable table;
    ASSERT_TRUE(help::readTopicTable(file, table));
    std::vector<help::IndexEntry> index = help::readIndexEntries(file, table);
    struct Menu {
        const char* name;
        // The two script menus supply topic numbers only, so the first member of their table is
        // left empty.
        PullDownTable table;
    } menus[] = {{"Survey", surveyTable()},       {"Data", dataTable()}, {"Graph", graphTable()},
                 {"Tools", toolsTable()},         {"Utilities", utilitiesTable()},
                 {"Exit", exitTable()},           {"Help", helpTable(true)}, {"Demo", demoTable()},
                 {"Report", {{}, reports::reportMenuTopics(reports::ScriptKind::Report)}},
                 {"Mailmerge", {{}, reports::reportMenuTopics(reports::ScriptKind::Mailmerge)}}};
    int checked = 0;
    for (const Menu& m : menus) {
        for (std::size_t i = 0; i < m.table.topics.size(); ++i) {
            int topic = m.table.topics[i];
            // A 0 stands for an item without a topic; it is neither looked up nor counted.
            if (topic == 0) continue;
            ++checked;
            std::string what = std::string(m.name) + " item " + std::to_string(i + 1) + ", topic " + std::to_string(topic);
            std::vector<std::string> lines;
            ASSERT_TRUE(help::readTopicLines(file, table, topic, lines)) << what;
            EXPECT_GE(lines.size(), 4u) << what << ": a title and a few lines at least";
            EXPECT_FALSE(lines[0].empty()) << what;
            for (const std::string& l : lines) EXPECT_LE(l.size(), 70u) << what;
            bool listed = std::any_of(index.begin(), index.end(), [&](const help::IndexEntry& e) { return e.topic == topic; });
            // This works both ways: a topic up to IndexedTopics must be in the index, and a higher
            // one must not be.
            EXPECT_EQ(listed, topic <= help::IndexedTopics) << what << ": listed in the index";
        }
    }
    // Without this, tables that were all empty would pass unnoticed.
    EXPECT_GT(checked, 0);
}
#endif

TEST(HelpTopics, StartUpWithoutTheHelpFileHasSixTitlesAndF1SaysSo) {
    // The test program's own directory holds no quorix.hlp.
    ASSERT_FALSE(platform::fileExists(platform::executableDirectory() + "quorix.hlp"));
    platform::resetServices();
    bool ended = false;
    // The hook only records a request to end the run, so the check further down can show that a
    // missing help file does not stop the program.
    platform::services().endRun = [&](int) { ended = true; };
    ui::resetInput();
    ui::resetShellHooks();
    resetAppState();
    // All of this state is shared by the whole test program, so it is put back before startUp
    // fills it.
    resetMenuMemory();
    startUp(StartOptions{});
    EXPECT_EQ(appState().menuCount, 6);
    EXPECT_FALSE(appState().helpAvailable);
    // The flag is kept in the app state and in the shell hooks, and the two must agree.
    EXPECT_FALSE(ui::shellHooks().helpAvailable);
    EXPECT_EQ(help::helpFilePath(), platform::executableDirectory() + "quorix.hlp");
    drawMainBar();
    std::string row1;
    // charAt takes the column first and then the row, both counted from 1.
    for (int c = 1; c <= 80; ++c) row1 += static_cast<char>(ui::screen().charAt(c, 1));
    EXPECT_EQ(row1, " Survey  Data  Graph  Tools  Utilities  Exit               QUORIX Survey System ");

    std::string box;
    // The box is gone once showHelp returns, so this hook copies all 25 rows while it is still up.
    // Nothing else fills the string, so the searches below also prove that the hook ran.
    ui::shellHooks().saveScreenSlide = [&] {
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) box += static_cast<char>(ui::screen().charAt(c, r));
    };
    // The cast is unchecked and relies on the input service being an EventQueue after
    // resetServices. The key must be queued before showHelp waits for one.
    static_cast<platform::EventQueue&>(*platform::services().input).pushKey(12);
    ui::shellHooks().showHelp(11);
    EXPECT_NE(box.find("Quorix.HLP file not found"), std::string::npos);
    EXPECT_NE(box.find(platform::executableDirectory() + "quorix.hlp"), std::string::npos);
    EXPECT_FALSE(ended);
    help::setHelpFilePath("quorix.hlp");
    resetAppState();
    // The slide hook refers to the local string above and must not outlive this test.
    ui::resetShellHooks();
}

}  // namespace
}  // namespace qx::app
