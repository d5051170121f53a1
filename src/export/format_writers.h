// The writers of each format behind makeTableWriter.
#pragma once
#include <memory>

#include "export/table_writer.h"

namespace qx::exporter {

std::unique_ptr<TableWriter> makeCsvWriter(const VariableMap& map, OutputSink& sink);

// Which part of the file a ReadStat writer gives its sink. A file whose
// rows stand alone (see rowsStandAlone) can be put together from the
// header of a writer told the whole row count and, in order, the rows of
// writers of one stretch each, the last of them ended.
enum class FilePart {
    Whole,
    Header,  // `begin` writes what comes before the first row; nothing more is asked of it
    Rows,    // what comes before the first row is dropped; `end` adds what ends the file
};

// The binary formats, through ReadStat.
std::unique_ptr<TableWriter> makeReadStatWriter(Format format, const VariableMap& map, OutputSink& sink,
                                                std::int64_t created, FilePart part = FilePart::Whole);

}  // namespace qx::exporter
