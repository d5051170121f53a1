// Helpers shared by the exchange tests: scratch databases and the fixtures.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "../db/db_test_util.h"
#include "db/header_writer.h"
#include "db/record_io.h"
#include "platform/files.h"

namespace qx::exchange::test {

using db::test::field;
using db::test::readBytes;
using db::test::ScratchDir;
using db::test::writeBytes;

inline std::string fixturePath(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

// An empty database of these fields and the integrity field.
inline std::string makeDatabase(const ScratchDir& dir, const std::string& name, std::vector<db::FieldDef> fields) {
    std::vector<std::uint8_t> header;
    db::buildHeader(db::withEndMarkField(std::move(fields)), {2026, 1, 15}, header);
    std::string path = dir.path(name);
    writeBytes(path, header);
    return path;
}

// The people's fields: NAME C 12, COUNT N 6, SCORE N 8.2, BORN D 8.
inline std::vector<db::FieldDef> peopleFields() {
    return {field("NAME", 'C', 12), field("COUNT", 'N', 6), field("SCORE", 'N', 8, 2), field("BORN", 'D', 8)};
}

struct Stored {
    db::HeaderInfo header;
    std::vector<std::vector<std::string>> rows;  // each field's text, blanks kept
    std::int64_t size = 0;
};

// The database as it is on disk: its header and every record's fields.
inline Stored readStored(const std::string& path) {
    Stored out;
    platform::File f;
    if (!f.open(path, platform::File::Mode::Read)) return out;
    if (!db::readHeaderFromFile(f, out.header, nullptr)) return out;
    out.size = f.size();
    db::RecordLayout layout = db::layoutOf(out.header);
    std::uint32_t n = db::recordCount(layout, out.size);
    std::vector<std::uint8_t> rec(static_cast<std::size_t>(layout.recordLength));
    for (std::uint32_t i = 1; i <= n; ++i) {
        if (!db::readRecord(f, layout, i, rec)) break;
        std::vector<std::string> row;
        for (const db::FieldDef& fd : out.header.fields)
            if (!db::isEndMarkName(fd.name)) row.emplace_back(db::fieldText(rec, fd));
        out.rows.push_back(row);
    }
    return out;
}

}  // namespace qx::exchange::test
