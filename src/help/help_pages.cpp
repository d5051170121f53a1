/*
 * Cuts a topic into pages in one pass, each page after the first overlapping the one before by a
 * line; a topic with a title only still gives one empty page.
 */
#include "help/help_pages.h"

#include <algorithm>

namespace qx::help {

std::vector<HelpPage> pageTopic(const std::vector<std::string>& lines) {
    std::vector<HelpPage> pages;
    if (lines.empty()) return pages;
    std::size_t total = lines.size() - 1;  // text lines after the title
    std::size_t first = 1;
    for (;;) {
        HelpPage page;
        if (pages.empty()) page.title = lines[0];
        std::size_t end = std::min(first + PageLines, total + 1);
        page.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(first),
                          lines.begin() + static_cast<std::ptrdiff_t>(end));
        bool more = end <= total;
        if (more) page.lines.push_back(std::string("More") + " ... ");
        pages.push_back(std::move(page));
        if (!more) break;
        first = end - 1;
    }
    return pages;
}

}  // namespace qx::help
