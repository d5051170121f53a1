// The CSV table: UTF-8, a header row of the variable names, one row per
// case; numbers with the decimals their variable shows, dates as
// YYYY-MM-DD, times as HH:MM:SS, codes as stored, blank for missing.
#include <cstdio>

#include "export/cell_value.h"
#include "export/format_writers.h"

namespace qx::exporter {

namespace {

// Each line is built whole in memory and given to the sink in one write. line_ and cell_ are
// members so that their buffers serve again from row to row; row() empties line_ first and
// appendCell only adds to its end.
class CsvWriter : public TableWriter {
public:
    CsvWriter(const VariableMap& map, OutputSink& sink) : map_(map), sink_(sink) {}

    // The row count is not used, since nothing in the table states it; the header row is written
    // even when no rows follow.
    bool begin(long) override {
        std::string line;
        for (std::size_t k = 0; k < map_.variables.size(); ++k) {
            if (k > 0) line += ',';
            line += csvField(map_.variables[k].name);
        }
        line += "\r\n";
        return sink_.write(line.data(), line.size());
    }

    bool row(const std::uint8_t* record) override {
        line_.clear();
        for (std::size_t k = 0; k < map_.variables.size(); ++k) {
            if (k > 0) line_ += ',';
            appendCell(map_.variables[k], record);
        }
        line_ += "\r\n";
        return sink_.write(line_.data(), line_.size());
    }

    bool end() override { return sink_.flush(); }

private:
    void appendCell(const Variable& v, const std::uint8_t* record) {
        readCell(v, record, cell_);
        // Nothing is added, but row() has already put the comma, so the later columns keep their
        // places.
        if (cell_.state == Cell::State::Missing) return;
        if (cell_.state == Cell::State::MissingCode) {
            line_ += csvField(v.labels[cell_.code].code);
            return;
        }
        char buffer[64];
        switch (v.kind) {
        case VariableKind::Text:
            line_ += csvField(cell_.text);
            return;
        case VariableKind::Number:
        case VariableKind::Flag:
            line_ += csvNumber(cell_.number, v.decimals);
            return;
        case VariableKind::Date: {
            int y = 0, m = 0, d = 0;
            // The count of days becomes a civil date: 59 prints as 1970-03-01.
            civilFromDays(static_cast<std::int64_t>(cell_.number), y, m, d);
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
            break;
        }
        case VariableKind::Time: {
            const int s = static_cast<int>(cell_.number);
            // 3725 seconds print as 01:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
            break;
        }
        }
        // Only dates and times come this far; the other kinds have returned.
        line_ += buffer;
    }

    const VariableMap& map_;
    OutputSink& sink_;
    std::string line_;
    Cell cell_;
};

}  // namespace

std::unique_ptr<TableWriter> makeCsvWriter(const VariableMap& map, OutputSink& sink) {
    return std::make_unique<CsvWriter>(map, sink);
}

}  // namespace qx::exporter
