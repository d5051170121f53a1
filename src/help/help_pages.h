// How a topic is cut into the pages of the help box.
#pragma once
#include <string>
#include <vector>

namespace qx::help {

inline constexpr int PageLines = 18;

struct HelpPage {
    std::string title;               // on the top frame: the first page only
    std::vector<std::string> lines;  // up to 18 text lines, then "More ... " when text remains
};

// `lines` is the topic as read, title first. Each page after the first
// starts again with the last text line of the page before, so the reader
// keeps the thread.
std::vector<HelpPage> pageTopic(const std::vector<std::string>& lines);

}  // namespace qx::help
