// SPSS (.sav, .zsav, .por), Stata (.dta) and SAS transport (.xpt) tables
// through ReadStat. Dates and times are stored as each program counts them:
// SPSS in seconds after 14 October 1582, Stata in days (times in
// milliseconds) and SAS in days (times in seconds) after 1 January 1960.
#include <readstat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "export/cell_value.h"
#include "export/format_writers.h"
#include "export/spss_dictionary.h"
#include "platform/cp437.h"

namespace qx::exporter {

namespace {

constexpr double SpssEpochDays = -141428;  // 1582-10-14 from 1970-01-01
constexpr double SasEpochDays = -3653;     // 1960-01-01 from 1970-01-01

// Where each format stops a label or a string, in bytes.
struct Limits {
    std::size_t variableLabel;
    std::size_t valueLabel;
    int stringWidth;
};

Limits limitsOf(Format f) {
    switch (f) {
    case Format::Dta: return {80, 32000, 2045};
    case Format::Xpt: return {40, 40, 200};
    case Format::Por: return {255, 60, 255};
    default: return {255, 120, 32767};
    }
}

// At most `bytes` bytes of UTF-8, never half a character.
std::string cutUtf8(const std::string& s, std::size_t bytes) {
    if (s.size() <= bytes) return s;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

bool spssLike(Format f) { return f == Format::Sav || f == Format::Zsav || f == Format::Por; }

// ReadStat dates a file's header with localtime(), whose result the whole
// process shares: writers on several threads write their headers one at a
// time.
std::mutex& headerLock() {
    static std::mutex lock;
    return lock;
}

void putInt32(std::vector<char>& out, std::uint32_t v, bool little) {
    for (int k = 0; k < 4; ++k) {
        const int shift = little ? 8 * k : 8 * (3 - k);
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

class ReadStatWriter : public TableWriter {
public:
    ReadStatWriter(Format format, const VariableMap& map, OutputSink& sink, std::int64_t created, FilePart part)
        : format_(format), map_(map), sink_(sink), part_(part), writer_(readstat_writer_init()) {
        if (created != 0) readstat_writer_set_file_timestamp(writer_, static_cast<time_t>(created));
    }
    ~ReadStatWriter() override { readstat_writer_free(writer_); }

    bool begin(long rows) override {
        readstat_set_data_writer(writer_, writeBytes);
        if (format_ == Format::Zsav) readstat_writer_set_compression(writer_, READSTAT_COMPRESS_BINARY);
        if (format_ == Format::Sav) readstat_writer_set_compression(writer_, READSTAT_COMPRESS_ROWS);
        if (format_ == Format::Dta) readstat_writer_set_file_format_version(writer_, 118);
        if (format_ == Format::Xpt) readstat_writer_set_file_format_version(writer_, transportVersion());
        for (const Variable& v : map_.variables) defineVariable(v);
        if (format_ == Format::Zsav) addSetNotes();
        readstat_error_t e = READSTAT_OK;
        switch (format_) {
        case Format::Dta: e = readstat_begin_writing_dta(writer_, this, rows); break;
        case Format::Por: e = readstat_begin_writing_por(writer_, this, rows); break;
        case Format::Xpt: e = readstat_begin_writing_xport(writer_, this, rows); break;
        default: e = readstat_begin_writing_sav(writer_, this, rows); break;
        }
        if (e == READSTAT_OK) e = readstat_validate_metadata(writer_);
        for (std::size_t k = 0; e == READSTAT_OK && k < variables_.size(); ++k)
            e = readstat_validate_variable(writer_, variables_[k]);
        // ReadStat writes the header when the first row begins.
        if (part_ != FilePart::Header) return check(e);
        if (e == READSTAT_OK) e = beginRow();
        return check(e) && releaseHeader();
    }

    bool row(const std::uint8_t* record) override {
        readstat_error_t e = beginRow();
        if (e == READSTAT_OK && headerPending_ && !releaseHeader()) return false;
        for (std::size_t k = 0; e == READSTAT_OK && k < map_.variables.size(); ++k)
            e = insert(map_.variables[k], variables_[k], record);
        if (e == READSTAT_OK) e = readstat_end_row(writer_);
        return check(e);
    }

    bool end() override {
        // Without rows the header comes now, with the end of the file.
        const readstat_error_t e = mayWriteHeader([this] { return readstat_end_writing(writer_); });
        return check(e) && releaseHeader() && sink_.flush();
    }

private:
    // The first row begins with the header.
    readstat_error_t beginRow() {
        return mayWriteHeader([this] { return readstat_begin_row(writer_); });
    }

    // A call that writes the header while it is still to come takes the
    // header lock.
    template <class Call>
    readstat_error_t mayWriteHeader(Call call) {
        if (!headerPending_) return call();
        std::lock_guard<std::mutex> one(headerLock());
        return call();
    }

    static ssize_t writeBytes(const void* data, size_t length, void* context) {
        auto* self = static_cast<ReadStatWriter*>(context);
        if (self->headerPending_) {
            const char* bytes = static_cast<const char*>(data);
            self->header_.insert(self->header_.end(), bytes, bytes + length);
            return static_cast<ssize_t>(length);
        }
        return self->sink_.write(data, length) ? static_cast<ssize_t>(length) : -1;
    }

    // The header ReadStat has written, kept back to add what it cannot
    // write, goes to the sink (or nowhere, for a stretch of rows).
    bool releaseHeader() {
        if (!headerPending_) return true;
        headerPending_ = false;
        if (part_ == FilePart::Rows || header_.empty()) return true;
        if (format_ == Format::Sav) addResponseSets(header_);
        const bool ok = sink_.write(header_.data(), header_.size());
        header_.clear();
        return ok;
    }

    // SPSS's multiple-response sets (record 7, subtype 7), which ReadStat
    // does not write, go just before the dictionary's closing record: each
    // "$NAME=D1 1 <label length> <label> VARIABLE ...", line by line, a
    // dichotomy set counting the 1s of its 0/1 variables, which it names
    // by their short names.
    void addResponseSets(std::vector<char>& header) const {
        SpssDictionary dictionary;
        if (map_.sets.empty() || !readSpssDictionary(header, dictionary)) return;
        std::string text;
        for (const ResponseSet& s : map_.sets) {
            std::string label = cutUtf8(s.label, limitsOf(format_).variableLabel);
            std::replace(label.begin(), label.end(), '\n', ' ');
            text.append(1, '$').append(s.name).append("=D1 1 ").append(std::to_string(label.size()));
            text.append(1, ' ').append(label);
            for (std::size_t k : s.variables) text.append(1, ' ').append(shortNameOf(dictionary, map_.variables[k].name));
            text += '\n';
        }
        std::vector<char> record;
        for (std::uint32_t v : {7u, 7u, 1u, static_cast<std::uint32_t>(text.size())})
            putInt32(record, v, dictionary.little);
        record.insert(record.end(), text.begin(), text.end());
        header.insert(header.begin() + static_cast<std::ptrdiff_t>(dictionary.termination), record.begin(),
                      record.end());
    }

    bool check(readstat_error_t e) {
        if (e == READSTAT_OK) return true;
        if (sink_.ioCode() == 0) error_ = readstat_error_message(e);
        return false;
    }

    std::string formatOf(const Variable& v) const {
        char buffer[32];
        switch (v.kind) {
        case VariableKind::Date:
            return format_ == Format::Dta ? "%td" : format_ == Format::Xpt ? "DATE9" : "SDATE10";
        case VariableKind::Time:
            return format_ == Format::Dta ? "%tcHH:MM:SS" : format_ == Format::Xpt ? "TIME8" : "TIME8";
        case VariableKind::Number:
        case VariableKind::Flag: {
            const int width = std::max(v.width, v.decimals + 2);
            if (format_ == Format::Dta) std::snprintf(buffer, sizeof buffer, "%%%d.%df", width, v.decimals);
            else if (format_ == Format::Xpt) return "";
            else std::snprintf(buffer, sizeof buffer, "F%d.%d", std::min(width, 40), std::min(v.decimals, 16));
            return buffer;
        }
        case VariableKind::Text:
            return "";
        }
        return "";
    }

    // Version 5, which every reader of SAS transport files takes, while the
    // names fit its eight characters; version 8 for longer ones.
    int transportVersion() const {
        for (const Variable& v : map_.variables)
            if (v.name.size() > 8) return 8;
        return 5;
    }

    int textWidth(const Variable& v) const { return std::clamp(v.width, 1, limitsOf(format_).stringWidth); }

    void defineVariable(const Variable& v) {
        const Limits limits = limitsOf(format_);
        readstat_variable_t* rv = nullptr;
        if (v.numeric()) {
            rv = readstat_add_variable(writer_, v.name.c_str(), READSTAT_TYPE_DOUBLE, 8);
        } else {
            const int width = textWidth(v);
            rv = readstat_add_variable(writer_, v.name.c_str(), READSTAT_TYPE_STRING, static_cast<size_t>(width));
        }
        variables_.push_back(rv);
        if (!v.label.empty()) readstat_variable_set_label(rv, cutUtf8(v.label, limits.variableLabel).c_str());
        const std::string format = formatOf(v);
        if (!format.empty()) readstat_variable_set_format(rv, format.c_str());
        if (v.kind == VariableKind::Number || v.kind == VariableKind::Flag)
            readstat_variable_set_measure(rv, v.labels.empty() ? READSTAT_MEASURE_SCALE : READSTAT_MEASURE_NOMINAL);
        if (!v.labels.empty() && formatKeepsLabels(format_, v)) addLabels(v, rv, limits);
        if (spssLike(format_)) addMissingValues(v, rv);
    }

    void addLabels(const Variable& v, readstat_variable_t* rv, const Limits& limits) {
        std::string setName(1, 'L');
        setName += std::to_string(variables_.size());
        readstat_label_set_t* set = nullptr;
        if (!v.numeric()) {
            set = readstat_add_label_set(writer_, READSTAT_TYPE_STRING, setName.c_str());
            for (const ValueLabel& l : v.labels)
                readstat_label_string_value(set, l.code.c_str(), cutUtf8(l.label, limits.valueLabel).c_str());
        } else if (format_ == Format::Dta) {
            set = readstat_add_label_set(writer_, READSTAT_TYPE_INT32, setName.c_str());
            for (const ValueLabel& l : v.labels) {
                const std::string text = cutUtf8(l.label, limits.valueLabel);
                if (l.missing && l.tag != 0) readstat_label_tagged_value(set, l.tag, text.c_str());
                else if (!l.missing) readstat_label_int32_value(set, static_cast<int32_t>(l.number), text.c_str());
            }
        } else {
            set = readstat_add_label_set(writer_, READSTAT_TYPE_DOUBLE, setName.c_str());
            for (const ValueLabel& l : v.labels)
                readstat_label_double_value(set, l.number, cutUtf8(l.label, limits.valueLabel).c_str());
        }
        readstat_variable_set_label_set(rv, set);
    }

    // SPSS keeps three missing values or one range: the stand-ins of a
    // question's codes are consecutive numbers.
    void addMissingValues(const Variable& v, readstat_variable_t* rv) {
        std::vector<double> values;
        for (const ValueLabel& l : v.labels)
            if (l.missing) values.push_back(l.number);
        if (values.empty()) return;
        if (values.size() <= 3) {
            for (double x : values) readstat_variable_add_missing_double_value(rv, x);
        } else {
            auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            readstat_variable_add_missing_double_range(rv, *lo, *hi);
        }
    }

    // In a compressed SPSS file the dictionary cannot grow once ReadStat
    // has counted where its blocks lie: document lines (80 characters)
    // name each all-that-apply set instead.
    void addSetNotes() {
        for (const ResponseSet& s : map_.sets) {
            std::string line = "$" + s.name + " (1 = chosen):";
            for (std::size_t k : s.variables) {
                const std::string& name = map_.variables[k].name;
                if (line.size() + 1 + name.size() > 80) {
                    notes_.push_back(line);
                    line.assign(1, ' ');
                }
                line += ' ';
                line += name;
            }
            notes_.push_back(line);
        }
        for (const std::string& n : notes_) readstat_add_note(writer_, n.c_str());
    }

    double stored(const Variable& v, double number) const {
        if (v.kind == VariableKind::Date) {
            if (spssLike(format_)) return (number - SpssEpochDays) * 86400.0;
            return number - SasEpochDays;
        }
        if (v.kind == VariableKind::Time && format_ == Format::Dta) return number * 1000.0;
        return number;
    }

    // Portable-file readers take a string's whole width from the file:
    // it is written padded with blanks, as they write it themselves.
    readstat_error_t insertText(const Variable& v, readstat_variable_t* rv, const std::string& text) {
        if (format_ != Format::Por) return readstat_insert_string_value(writer_, rv, text.c_str());
        padded_ = text;
        padded_.resize(std::max(text.size(), static_cast<std::size_t>(textWidth(v))), ' ');
        return readstat_insert_string_value(writer_, rv, padded_.c_str());
    }

    readstat_error_t insert(const Variable& v, readstat_variable_t* rv, const std::uint8_t* record) {
        readCell(v, record, cell_);
        switch (cell_.state) {
        case Cell::State::Missing:
            // A blank text is the empty string in every format (the portable
            // writer has no missing strings).
            if (!v.numeric()) return insertText(v, rv, "");
            return readstat_insert_missing_value(writer_, rv);
        case Cell::State::MissingCode: {
            const ValueLabel& l = v.labels[cell_.code];
            if (spssLike(format_)) return readstat_insert_double_value(writer_, rv, l.number);
            if (l.tag != 0) {
                const char tag = format_ == Format::Xpt ? static_cast<char>(l.tag - 'a' + 'A') : l.tag;
                return readstat_insert_tagged_missing_value(writer_, rv, tag);
            }
            return readstat_insert_missing_value(writer_, rv);
        }
        case Cell::State::Value:
            break;
        }
        if (!v.numeric()) return insertText(v, rv, cell_.text);
        return readstat_insert_double_value(writer_, rv, stored(v, cell_.number));
    }

    Format format_;
    const VariableMap& map_;
    OutputSink& sink_;
    FilePart part_;
    readstat_writer_t* writer_;
    bool headerPending_ = true;
    std::vector<char> header_;
    std::vector<readstat_variable_t*> variables_;
    std::vector<std::string> notes_;
    Cell cell_;
    std::string padded_;
};

}  // namespace

std::unique_ptr<TableWriter> makeReadStatWriter(Format format, const VariableMap& map, OutputSink& sink,
                                                std::int64_t created, FilePart part) {
    return std::make_unique<ReadStatWriter>(format, map, sink, created, part);
}

std::unique_ptr<TableWriter> makeTableWriter(Format format, const VariableMap& map, OutputSink& sink,
                                             std::int64_t created) {
    if (format == Format::Csv) return makeCsvWriter(map, sink);
    return makeReadStatWriter(format, map, sink, created);
}

}  // namespace qx::exporter
