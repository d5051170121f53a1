// The fields a query file names for export: a ".MARKINGS name" line before
// the file's first QUERY block, and the field names on the lines after it,
// as a markings file holds them. The query loader passes over lines before
// the first block, so such a file still loads on the Query screen.
#pragma once
#include <string>
#include <vector>

#include "db/field_def.h"
#include "select/query_file.h"

namespace qx::exporter {

// Marks the named fields only, when the file names any (leaving every
// field marked otherwise). False, with `unknown` set and the marks as they
// were, when a name is not a field's.
bool markQueryFields(const select::QueryFile& file, std::vector<db::FieldDef>& fields, std::string& unknown);

}  // namespace qx::exporter
