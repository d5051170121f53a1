// The writers of each format behind makeTableWriter.
#pragma once
#include <memory>

#include "export/table_writer.h"

namespace qx::exporter {

std::unique_ptr<TableWriter> makeCsvWriter(const VariableMap& map, OutputSink& sink);
// The binary formats, through ReadStat.
std::unique_ptr<TableWriter> makeReadStatWriter(Format format, const VariableMap& map, OutputSink& sink);

}  // namespace qx::exporter
