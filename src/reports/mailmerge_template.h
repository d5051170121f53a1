// A mailmerge template (".MAI"): its lines split into fixed text and field
// lists, and the label settings of its dot-commands (the report commands
// set the report options as they are read).
#pragma once
#include <string>
#include <vector>

#include "db/database_handle.h"
#include "reports/field_columns.h"

namespace qx::reports {

inline constexpr int DefaultLabelWidth = 25;
inline constexpr int LongCommentWidth = 65;
inline constexpr int LongCommentLines = 4;

// One piece of a template line: fixed text, then the field list after it.
struct TemplatePiece {
    std::string text;
    std::vector<ReportColumn> columns;
};

struct TemplateLine {
    bool pageBreak = false;  // a .PAGE line
    bool hasFields = false;  // holds a field column
    std::vector<TemplatePiece> pieces;
};

struct MailTemplate {
    std::vector<TemplateLine> lines;
    int width = 0;   // label width; 0 when not given
    int across = 0;  // labels side by side; label mode when above 0
    bool caps = false;
    bool labels() const { return across > 0; }
    bool hasFields() const;
};

// Reads the template's lines up to the end or .END. False, after its
// message, for an unknown field ("Fieldname not found" with the name), a
// template without a field list ("No fieldname" with `fileName`) or when
// memory runs out ("Not Enough Memory"). Unsupported commands are shown and
// the reading goes on.
bool readMailTemplate(const db::DatabaseHandle& handle, const std::vector<std::string>& lines,
                      const std::string& fileName, MailTemplate& out);

}  // namespace qx::reports
