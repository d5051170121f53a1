// Writing a query block through the output channel.
#include <algorithm>

#include "db/workspace.h"
#include "devices/output_channel.h"
#include "select/condition_text.h"
#include "select/query_file.h"
#include "select/selection_state.h"
#include "ui/text_utils.h"

namespace qx::select {

// Trimming comes before the replacement, so outer blanks do not turn into "_": " My query "
// becomes "My_query". The name must be one word because parseQueryText() ends it at the first
// blank and takes the rest as documentation. The last trimRight drops the blank left over when
// there is no documentation.
std::string queryHeaderLine(const std::string& name, const std::string& documentation) {
    std::string word = ui::trimRight(ui::trimLeft(name));
    std::replace(word.begin(), word.end(), ' ', '_');
    if (word.size() > QueryNameLength) word.resize(QueryNameLength);
    if (word.empty()) word = DefaultQueryName;
    std::string doc = ui::trimRight(ui::trimLeft(documentation));
    if (doc.size() > QueryDocumentationLength) doc.resize(QueryDocumentationLength);
    return ui::trimRight("QUERY " + word + " " + doc);
}

// The result can be read back by parseQueryText(): the empty line falls outside the new block, at
// the end of whatever stands before it.
std::vector<std::string> queryBlockLines(const std::string& name, const std::string& documentation,
                                         const std::vector<SelectCondition>& conditions,
                                         const db::DatabaseHandle& handle) {
    std::vector<std::string> lines{"", queryHeaderLine(name, documentation)};
    std::vector<std::string> body = conditionLines(conditions, handle);
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

// Conditions are checked before the channel, so NothingInForce wins when both are lacking. The
// channel is tested again after each line, so sending stops at the first one that closes it.
SelectResult saveQuery(const std::string& name, const std::string& documentation) {
    const std::vector<SelectCondition> conditions = selection().list.inForce();
    if (conditions.empty()) return SelectResult::NothingInForce;
    if (!devices::channelOpen()) return SelectResult::OutputClosed;
    for (const std::string& line : queryBlockLines(name, documentation, conditions, db::workspace().main)) {
        devices::sendLine(0, 0, line);
        // A failed write or a full disk closes the channel (and says so).
        if (!devices::channelOpen()) return SelectResult::OutputClosed;
    }
    return SelectResult::Done;
}

}  // namespace qx::select
