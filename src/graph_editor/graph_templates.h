// The graph templates of the graph editor (F10): whole graphs in plot code,
// kept in the help file at three skill levels each.
#pragma once
#include <string>
#include <vector>

namespace qx::grapheditor {

enum class GraphTemplate { Text = 1, Bar, StackBar, HorizontalBar, Pie, Line };
inline constexpr int kTemplateCount = 6;

// The skill level of the templates for the run: 1 beginner, 2 intermediate,
// 3 advanced; set from the Graph menu, 1 at the start.
int& templateSkillLevel();

// The help file's table entry of a template at a skill level (below 1
// counts as 1, above 3 as 3).
int templateEntry(GraphTemplate t, int skillLevel);

// The lines of a template from the help file; false (nothing read) after
// "Quorix.HLP file not found" when the file is not there. A block the file
// does not hold whole gives no lines.
bool readGraphTemplate(GraphTemplate t, int skillLevel, std::vector<std::string>& lines);

// F10: the menu of templates; the one chosen, at the current skill level,
// is inserted above the cursor line, the cursor staying on its line number.
void insertGraphTemplate();

}  // namespace qx::grapheditor
