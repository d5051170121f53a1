/*
 * Holds the text of the pull-downs as parallel lists: the entry at one position in items has its
 * help topic at the same position in topics. An empty string is a blank row that still takes a 0
 * in topics, and some named items carry 0 too. A colon parts an item's label from its description,
 * which some items leave out. The fixed tables are built on first call and then shared by
 * reference, while the Help table is built anew for each call.
 */
#include "app/menu_tables.h"

namespace qx::app {

const PullDownTable& surveyTable() {
    // Counting the blank fifth item, "pre@View survey" is sixth and so gets 14. An item added
    // without its topic would shift the pairing of those after it, and nothing here compares the
    // two lengths.
    static const PullDownTable t{{"@Open survey:Open an existing survey file for use",
                                  "@Edit survey:Edit a currently open survey file",
                                  "@Create new survey:Create a new survey file using the Editor",
                                  "browse survey:Browse a survey file",
                                  "",
                                  "pre@View survey:Preview an open survey file for design and layout",
                                  "p@Rint:Print an open survey file \"As Is\" or \"Formatted\"",
                                  "",
                                  "select @Drive:Select drive/directory for database and survey",
                                  "@About:Information about Kelvane, Inc.",
                                  "new @User:Help for new users",
                                  "e@Xit to dos:Leave the program and return to DOS"},
                                 {11, 12, 13, 0, 0, 14, 15, 0, 16, 0, 17, 0}};
    return t;
}

const PullDownTable& dataTable() {
    // Two neighbouring literals without a comma join into one item; that still compiles, but moves
    // the items after it off their topics.
    static const PullDownTable t{{"@Open database:Open an existing database",
                                  "@Create new database:Create a new database to match an open survey",
                                  "enter @Data:Enter new data into an open database",
                                  "@View database:View individual cases in an open database",
                                  "@Edit database:Edit/modify individual cases in an open database",
                                  "",
                                  "@Analysis:Produce Tables, Bars, Pies and Crosstabs",
                                  "@Summary:Summary response totals placed on the survey form",
                                  "@Query:Select fields and cases for a specified subgroup",
                                  "",
                                  "@Report:Generate reports from database",
                                  "mail mer@Ge:Compose labels, personalized letters and envelopes"},
                                 {21, 22, 23, 24, 25, 0, 26, 27, 28, 0, 29, 30}};
    return t;
}

const PullDownTable& graphTable() {
    // The slideshow item and its topic 41 are repeated in toolsTable, so a change here belongs
    // there too.
    static const PullDownTable t{{"@Edit graph:Edit a graph saved in graphics code",
                                  "@Create graph:Create a graph in graphics code with your own data",
                                  "@Skill level...:Skill level for graph templates",
                                  "s@Lideshow:Playback a slideshow created by QUORIX"},
                                 {35, 36, 37, 41}};
    return t;
}

const PullDownTable& toolsTable() {
    // The blanks at 4, 8 and 11 use up topics as well: "@Save colors" is item 7 and takes 46, and
    // the last two items have 0.
    static const PullDownTable t{{"@View a text file:View any text (ASCII) file",
                                  "@Edit a text file:Edit a text (ASCII) file using the editor",
                                  "s@Lideshow:Playback a slideshow created by QUORIX",
                                  "",
                                  "@Colors:Select your own colors for screen display",
                                  "set@Up",
                                  "@Save colors:Save color choices to Quorix.INI file",
                                  "",
                                  "s@Tats...:Sample size and hypothesis test between groups",
                                  "scree@N savers:Print repeated patterns to prevent screen burn-out",
                                  "",
                                  "rename a file",
                                  "directory list"},
                                 {42, 43, 41, 0, 44, 45, 46, 0, 47, 48, 0, 0, 0}};
    return t;
}

const PullDownTable& utilitiesTable() {
    // Topics cannot be worked out from positions: item 7 has 56, item 8 has 59 and the blank ninth
    // has 0.
    static const PullDownTable t{
        {"@Append data:Add cases from SOURCE database to DESTINATION database",
         "@Mask copy:Mask (blank fill) selected fields when transferring data",
         "@Query copy:Transfer query selected cases and fields only",
         "@Transfer data:Transfer data from one database to another",
         "",
         "re@Name fields:Change names of fields in a database",
         "field @Layout:Display database fieldnames and their locations",
         "import/export from d@Base:Survey database is fully compatible with dBase / Fox base",
         "",
         "import from WK1 file:Import data from a Lotus 1-2-3 WK1 file",
         "export to WK1 file:Export database to a Lotus 1-2-3 WK1 file",
         "",
         "import from ASCII file:Import data from an ASCII file",
         "export to ASCII file:Export database in ASCII format to a file",
         "",
         "check database:Check database for integrity in the event of disk damage",
         "create query database: Create a new database and transfer query data"},
        {51, 52, 53, 54, 0, 55, 56, 59, 0, 60, 61, 0, 62, 63, 0, 64, 65}};
    return t;
}

const PullDownTable& exitTable() {
    // The braces list two topics, both 0; written as vector(0, 0) the list would be empty.
    static const PullDownTable t{{"@Continue", "e@Xit to dos:Leave the program and return to DOS"}, {0, 0}};
    return t;
}

// Returned by value because the length depends on the argument; a static table would keep what the
// first call was told.
PullDownTable helpTable(bool readmePresent) {
    PullDownTable t{{"@Index:Show Help by subject", "@Tech support", "new @User:Help for new users",
                     "tutorial:Tutorial to learn this program"},
                    {71, 152, 17, 72}};
    if (readmePresent) {
        // Both lists grow together, giving five items and topics that end 17, 72, 0. Added last,
        // it leaves the first four positions unchanged.
        t.items.push_back("readme.doc");
        t.topics.push_back(0);
    }
    return t;
}

const PullDownTable& demoTable() {
    // startUp sets menuCount to 8, the value of DemoMenu, only when it finds both the help file
    // and the demo file.
    static const PullDownTable t{
        {"demo @Survey: Demo of survey features", "demo @Form: Demo of Questionnaire form preparation"}, {187, 188}};
    return t;
}

}  // namespace qx::app
