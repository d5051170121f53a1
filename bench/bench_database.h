// Databases the benchmarks write for themselves, and the plain reads of
// every case and of the file that their baselines take.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/header_writer.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "platform/file.h"

namespace qx::bench {

inline db::FieldDef benchField(const char* name, char type, int width) {
    db::FieldDef f;
    f.name = name;
    f.dbType = type;
    f.width = width;
    return f;
}

// Writes `count` cases of these fields (the end mark added), a megabyte
// at a time; fill(n, record, fields) puts case n's flag and answers into
// a blank record. A file of the right size from an earlier run is used
// again. `layoutOut`, when given, receives the records' layout.
template <class Fill>
bool writeBenchDatabase(const std::string& path, std::vector<db::FieldDef> fields, std::uint32_t count, Fill fill,
                        db::RecordLayout* layoutOut = nullptr) {
    fields = db::withEndMarkField(std::move(fields));
    std::vector<std::uint8_t> header;
    if (db::buildHeader(fields, {2024, 5, 6}, header) != db::LayoutProblem::None) return false;
    db::HeaderInfo info;
    if (db::readHeader(header, info) != db::HeaderVerdict::Valid) return false;
    const db::RecordLayout layout = db::layoutOf(info);
    if (layoutOut) *layoutOut = layout;
    const std::int64_t expected = static_cast<std::int64_t>(header.size()) + static_cast<std::int64_t>(count) * layout.recordLength;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && static_cast<std::int64_t>(std::filesystem::file_size(path, ec)) == expected)
        return true;

    platform::File file;
    if (!file.open(path, platform::File::Mode::Create)) return false;
    bool ok = file.write(header.data(), static_cast<std::int64_t>(header.size())) == static_cast<std::int64_t>(header.size());
    std::vector<std::uint8_t> chunk;
    for (std::uint32_t n = 1; ok && n <= count; ++n) {
        std::vector<std::uint8_t> r = db::blankRecord(layout);
        fill(n, r, info.fields);
        chunk.insert(chunk.end(), r.begin(), r.end());
        if (chunk.size() >= (1u << 20) || n == count) {
            ok = file.write(chunk.data(), static_cast<std::int64_t>(chunk.size())) == static_cast<std::int64_t>(chunk.size());
            chunk.clear();
        }
    }
    return file.close() && ok;
}

// The least any pass over the cases does: every case's status and record,
// one at a time, from the main database.
inline std::uint64_t readEveryCase() {
    db::DatabaseHandle& h = db::workspace().main;
    std::uint64_t seen = 0;
    for (std::uint32_t n = 1; n <= h.caseCount; ++n) {
        seen += db::getCaseStatus(h, n) & db::StatusDeleted;
        db::readCase(h, n);
        seen += h.recordBuffer[1];
    }
    return seen;
}

// The plain sequential read of a database file that loads are measured
// against: every record's deletion flag, read in 64 KB pieces.
inline std::uint64_t readSequentially(const std::string& path, const db::RecordLayout& layout) {
    platform::File file;
    if (!file.open(path, platform::File::Mode::Read)) return 0;
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::uint64_t deleted = 0;
    std::int64_t position = 0;
    std::int64_t nextRecord = layout.headerLength;
    for (;;) {
        const std::int64_t got = file.read(buffer.data(), static_cast<std::int64_t>(buffer.size()));
        if (got <= 0) break;
        for (; nextRecord < position + got; nextRecord += layout.recordLength)
            deleted += buffer[static_cast<std::size_t>(nextRecord - position)] == db::DeletedFlag;
        position += got;
    }
    return deleted;
}

}  // namespace qx::bench
