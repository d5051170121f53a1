/*
 * Settles what each export format can hold and puts numbers and labels into text. A file name's
 * extension picks the format, and formatKeepsLabels then decides whether a variable's value labels
 * fit in the file itself. labelsCsv relies on that answer to list the variables left over,
 * building its rows with csvField and csvNumber. OutputSink passes bytes to a file or appends them
 * to memory.
 */
#include "export/table_writer.h"

#include <cmath>
#include <cstdio>

namespace qx::exporter {

namespace {

std::string lowerExtension(const std::string& name) {
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    // A dot before the last slash belongs to a directory: "out.d/table" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

// NaN fails the comparison with its own floor, and infinities fail the bound.
bool integral(double x) { return std::floor(x) == x && std::fabs(x) < 2147483647.0; }

std::string numberText(double x) {
    // Fifteen significant digits keep 0.1 as "0.1", and 5.0 comes out as "5".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

}  // namespace

bool formatForName(const std::string& name, Format& out) {
    const std::string ext = lowerExtension(name);
    struct Entry {
        const char* ext;
        Format format;
    };
    static const Entry entries[] = {{"sav", Format::Sav}, {"zsav", Format::Zsav}, {"por", Format::Por},
                                    {"dta", Format::Dta}, {"xpt", Format::Xpt},   {"csv", Format::Csv}};
    // `out` is left as it was when no entry matches.
    for (const Entry& e : entries) {
        if (ext == e.ext) {
            out = e.format;
            return true;
        }
    }
    return false;
}

bool OutputSink::write(const void* data, std::size_t length) {
    // The constructors set exactly one of the two pointers, so without a file there is memory to
    // append to.
    if (file_) return file_->write(data, length);
    const char* bytes = static_cast<const char*>(data);
    memory_->insert(memory_->end(), bytes, bytes + length);
    return true;
}

bool rowsStandAlone(Format format) { return format == Format::Sav || format == Format::Dta; }

bool formatKeepsLabels(Format format, const Variable& v) {
    switch (format) {
    case Format::Sav:
    case Format::Zsav:
    case Format::Por:
        return true;
    case Format::Dta:
        // Stata labels whole numbers only; its missing codes are tagged.
        if (!v.numeric()) return v.labels.empty();
        // One fractional code, such as 2.5, sends all the labels of the variable to the labels
        // file.
        for (const ValueLabel& l : v.labels)
            if (!l.missing && !integral(l.number)) return false;
        return true;
    case Format::Xpt:
    case Format::Csv:
        return v.labels.empty();
    }
    return false;
}

std::string csvNumber(double x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return buffer;
}

std::string csvField(const std::string& text) {
    bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                 (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        // Quotes inside are doubled: 5" pipe becomes "5"" pipe".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string labelsCsv(const VariableMap& map, Format format) {
    std::string out = "variable,value,label,missing\r\n";
    for (const Variable& v : map.variables) {
        if (format != Format::Csv && formatKeepsLabels(format, v)) continue;
        out += csvField(v.name) + ",," + csvField(v.label) + ",\r\n";
        for (const ValueLabel& l : v.labels) {
            std::string value;
            // The value must match what the table holds: the code for text and for missing answers
            // in CSV, the variable's decimals for CSV numbers, a tagged missing value as ".a"
            // (".A" in Xpt), and otherwise the plain number, also for missing codes left without a
            // tag.
            if (!v.numeric() || (format == Format::Csv && l.missing)) value = l.code;
            else if (format == Format::Csv) value = csvNumber(l.number, v.decimals);
            else if (l.missing && l.tag != 0) value = std::string(".") + (format == Format::Xpt ? static_cast<char>(l.tag - 'a' + 'A') : l.tag);
            else value = numberText(l.number);
            out += csvField(v.name) + "," + csvField(value) + "," + csvField(l.label) + "," +
                   (l.missing ? "yes" : "") + "\r\n";
        }
    }
    return out;
}

}  // namespace qx::exporter
