// Writing the selected cases as a table in one of the export formats,
// row by row, into a buffered output file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/variable_map.h"
#include "platform/replacing_file.h"

namespace qx::exporter {

enum class Format { Sav, Zsav, Por, Dta, Xpt, Csv };

// The format a file name's extension names (in any case); false for others.
bool formatForName(const std::string& name, Format& out);

// Where a writer's bytes go: the file that replaces OUT, or memory (the
// rows of one run, written apart). After a failed write every later one
// fails too, and `ioCode` keeps the DOS code.
class OutputSink {
public:
    explicit OutputSink(platform::ReplacingFile& file) : file_(&file) {}
    explicit OutputSink(std::vector<char>& memory) : memory_(&memory) {}
    bool write(const void* data, std::size_t length);
    // Writes what the file gathered; false once a write has failed.
    bool flush() { return file_ ? file_->flush() : true; }
    int ioCode() const { return file_ ? file_->error() : 0; }

private:
    platform::ReplacingFile* file_ = nullptr;
    std::vector<char>* memory_ = nullptr;
};

class TableWriter {
public:
    virtual ~TableWriter() = default;
    // rows: how many records `row` will be given.
    virtual bool begin(long rows) = 0;
    virtual bool row(const std::uint8_t* record) = 0;
    virtual bool end() = 0;
    // Why the last call failed, for the message (empty when the sink failed).
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

// `created`: when the file says it was made, seconds after 1970 (0: now).
std::unique_ptr<TableWriter> makeTableWriter(Format format, const VariableMap& map, OutputSink& sink,
                                             std::int64_t created);

// True when each row's bytes in a `format` file depend on that row alone,
// so stretches of rows may be written apart and joined: SPSS system files
// (rows compressed one by one) and Stata files. Not compressed or portable
// SPSS files, nor SAS transport files, whose blocks run across rows.
bool rowsStandAlone(Format format);

// True when `format` keeps the value labels of `v` in the file itself.
bool formatKeepsLabels(Format format, const Variable& v);

// The labels file: "variable,value,label,missing" rows, the variable
// label first (value empty), then each value label with the value as
// `format` stores it. Only variables whose labels the format does not keep
// (every one for CSV) are listed.
std::string labelsCsv(const VariableMap& map, Format format);

// The text of one CSV field: quoted when it holds a comma, quote, line end
// or surrounding blanks.
std::string csvField(const std::string& text);
// A number as the CSV table writes it, with its variable's decimals.
std::string csvNumber(double x, int decimals);

}  // namespace qx::exporter
