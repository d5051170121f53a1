/*
 * Gathers the field names that follow a .MARKINGS line and marks exactly those fields. All names
 * are looked up before any mark is changed, so an unknown one leaves the fields untouched.
 */
#include "export/query_marks.h"

#include <sstream>

#include "ui/text_utils.h"

namespace qx::exporter {

bool markQueryFields(const select::QueryFile& file, std::vector<db::FieldDef>& fields, std::string& unknown) {
    // Without a QUERY block the whole file is searched.
    const std::size_t end = file.blocks.empty() ? file.lines.size() : file.blocks.front().header;
    std::vector<std::string> names;
    bool inSet = false;
    for (std::size_t i = 0; i < end; ++i) {
        std::istringstream words(file.lines[i]);
        std::string word;
        if (!(words >> word)) continue;
        if (ui::upperCase(word) == ".MARKINGS") {
            inSet = true;
            continue;
        }
        if (!inSet) continue;
        // A line may hold several names; each is normalised to compare with the database's own.
        do names.push_back(db::normaliseFieldName(word));
        while (words >> word);
    }
    if (names.empty()) return true;
    std::vector<int> marks(fields.size(), 0);
    for (const std::string& name : names) {
        std::size_t k = 0;
        while (k < fields.size() && fields[k].name != name) ++k;
        if (k == fields.size()) {
            unknown = name;
            return false;
        }
        marks[k] = 1;
    }
    for (std::size_t k = 0; k < fields.size(); ++k) fields[k].marked = marks[k];
    return true;
}

}  // namespace qx::exporter
