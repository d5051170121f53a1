// Reading a whole database file image back for the tests: the header as
// the program's reader sees it, and each record's fields as text by name.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "db/header.h"
#include "db/record_layout.h"
#include "platform/files.h"

namespace qx::example::test {

inline std::string examplePath(const std::string& name) { return std::string(QX_EXAMPLES_DIR) + "/" + name; }

inline std::vector<std::uint8_t> fileBytes(const std::string& name) {
    std::string s;
    if (!platform::readWholeFile(name, s)) return {};
    return {s.begin(), s.end()};
}

struct DatabaseImage {
    db::HeaderVerdict verdict = db::HeaderVerdict::TooShort;
    db::HeaderInfo header;
    db::RecordLayout layout;
    std::uint32_t recordCount = 0;
    std::int64_t trailing = 0;

    std::span<const std::uint8_t> record(const std::vector<std::uint8_t>& bytes, std::uint32_t n) const {
        auto at = static_cast<std::size_t>(db::recordOffset(layout, n));
        return std::span<const std::uint8_t>(bytes).subspan(at, static_cast<std::size_t>(layout.recordLength));
    }
};

inline DatabaseImage readImage(const std::vector<std::uint8_t>& bytes) {
    DatabaseImage image;
    image.verdict = db::readHeader(bytes, image.header);
    if (image.verdict != db::HeaderVerdict::Valid) return image;
    image.verdict = db::checkFileSize(image.header, static_cast<std::int64_t>(bytes.size()));
    image.layout = db::layoutOf(image.header);
    image.recordCount = db::recordCount(image.layout, static_cast<std::int64_t>(bytes.size()));
    image.trailing = db::trailingBytes(image.layout, static_cast<std::int64_t>(bytes.size()));
    return image;
}

// Every field of a record but the integrity field, its text with the
// padding taken off, by field name.
inline std::map<std::string, std::string> trimmedFields(const DatabaseImage& image, std::span<const std::uint8_t> rec) {
    std::map<std::string, std::string> values;
    for (const db::FieldDef& f : image.header.fields) {
        if (db::isEndMarkName(f.name)) continue;
        std::string text(db::fieldText(rec, f));
        std::size_t first = text.find_first_not_of(' ');
        values[f.name] = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    return values;
}

}  // namespace qx::example::test
