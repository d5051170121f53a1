// What the producers of one run share: its kind, the field group of a
// table of marked fields, the options and the database.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_workspace.h"
#include "db/database_handle.h"

namespace qx::tables {

struct TableRun {
    analysis::RunKind kind = analysis::RunKind::Table;
    int group = 0;  // a table of marked fields: 1 coded, 2 numbers, 3 comments, 4 dates
    std::vector<int> fields;  // the fields of the run, in marking order
    const analysis::AnalysisOptions* options = nullptr;
    db::DatabaseHandle* handle = nullptr;

    const analysis::AnalysisOptions& opt() const { return *options; }
    bool ofMarked() const { return kind == analysis::RunKind::TableOfMarked; }
    // The runs that print one table after the other as plain lines.
    bool displayOrPrint() const {
        return kind == analysis::RunKind::DisplayMarked || kind == analysis::RunKind::PrintMarked;
    }
    bool batch() const { return ofMarked() || displayOrPrint(); }
};

// The field's question text as heading lines (without the blank before
// each); its name when it has no question text.
std::vector<std::string> questionLines(const db::DatabaseHandle& handle, int field);
// The first of them; empty for no field.
std::string firstQuestionLine(const db::DatabaseHandle& handle, int field);
// The field's name as the database holds it.
std::string fieldName(const db::DatabaseHandle& handle, int field);
int fieldType(const db::DatabaseHandle& handle, int field);

}  // namespace qx::tables
