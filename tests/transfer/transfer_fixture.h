// Copying between databases without a terminal: the device-test set-up
// (recorded screens, queued keys, a scratch directory) and small databases
// written byte by byte, so that damaged files can be made on purpose.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/bytes.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "devices/device_fixture.h"
#include "platform/files.h"
#include "platform/large_memory.h"
#include "support/external_readers.h"

namespace qx::transfer::test {

using Bytes = std::vector<std::uint8_t>;

inline db::FieldDef field(const std::string& name, char type, int width) {
    db::FieldDef f;
    f.name = name;
    f.dbType = type;
    f.width = width;
    f.questionType = db::questionTypeForLetter(type);
    return f;
}

// NAME C 8, SEX C 1, AGE N 3 and the integrity field.
inline std::vector<db::FieldDef> peopleFields() {
    return {field("NAME", 'C', 8), field("SEX", 'C', 1), field("AGE", 'N', 3)};
}

struct Row {
    std::string name, sex, age;
    bool deleted = false;
};

// Rows P1..Pn, sex M or F in turn, age 20 + n.
inline std::vector<Row> people(int n) {
    std::vector<Row> rows;
    for (int k = 1; k <= n; ++k) {
        std::string name = "P";
        name += std::to_string(k);
        rows.push_back({name, k % 2 ? "M" : "F", std::to_string(20 + k)});
    }
    return rows;
}

// GDAL's listing of a database (it goes by the extension, so a .dbf copy is
// read); empty where ogrinfo is not installed.
inline std::string ogrinfoListing(const std::string& path) {
    int status = 0;
    qx::test::runCommand("ogrinfo --version >/dev/null 2>&1", &status);
    if (status != 0) return {};
    std::string dbf = path + ".dbf";
    qx::test::runCommand("cp '" + path + "' '" + dbf + "'", &status);
    std::string out = qx::test::runCommand("ogrinfo -ro -al '" + dbf + "' 2>&1", &status);
    std::remove(dbf.c_str());
    return status == 0 ? out : "ogrinfo failed: " + out;
}

// dbfread's field names (without the integrity field) and one field's
// values as text, the way its tests print them.
inline std::string dbfreadListing(const std::string& python, const std::string& path, const std::string& fieldName) {
    int status = 0;
    std::string out = qx::test::runCommand(
        python + " -c \"import dbfread; t = dbfread.DBF('" + path +
            "', encoding='cp437'); print(t.field_names[:-1], [str(r['" + fieldName + "']) for r in t])\" 2>&1",
        &status);
    return status == 0 ? out : "dbfread failed: " + out;
}

class TransferTest : public devices::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        db::resetWorkspaceState();
        platform::resetLargeMemory();
    }
    void TearDown() override {
        db::resetWorkspaceState();
        platform::resetLargeMemory();
        platform::setForceShared(false);
        DeviceTest::TearDown();
    }

    // The bytes of a database of these fields (the integrity field added
    // when `mark`) holding the rows.
    static Bytes databaseBytes(std::vector<db::FieldDef> fields, const std::vector<Row>& rows, bool mark = true) {
        if (mark) fields = db::withEndMarkField(fields);
        else db::layOutFields(fields);
        Bytes bytes;
        EXPECT_EQ(db::buildHeader(fields, {2026, 1, 15}, bytes), db::LayoutProblem::None);
        db::RecordLayout layout{static_cast<int>(bytes.size()), db::layOutFields(fields), mark};
        for (const Row& r : rows) {
            Bytes rec = db::blankRecord(layout);
            const std::string* values[] = {&r.name, &r.sex, &r.age};
            for (std::size_t k = 0; k < 3 && k < fields.size() && !db::isEndMarkName(fields[k].name); ++k)
                db::putFieldText(rec, fields[k], *values[k]);
            if (r.deleted) rec[0] = db::DeletedFlag;
            bytes.insert(bytes.end(), rec.begin(), rec.end());
        }
        // The stored count, as the writer of such a file keeps it.
        db::putLe32(bytes, 4, static_cast<std::uint32_t>(rows.size()));
        return bytes;
    }
    std::string write(const std::string& name, const Bytes& bytes) {
        std::string path = base + name;
        platform::File f;
        EXPECT_TRUE(f.open(path, platform::File::Mode::Create));
        EXPECT_EQ(f.write(bytes.data(), static_cast<std::int64_t>(bytes.size())), static_cast<std::int64_t>(bytes.size()));
        EXPECT_TRUE(f.close());
        return path;
    }
    Bytes read(const std::string& path) const {
        std::string s;
        EXPECT_TRUE(platform::readWholeFile(path, s));
        return {s.begin(), s.end()};
    }
    static db::DatabaseHandle open(const std::string& path) {
        db::DatabaseHandle h;
        EXPECT_TRUE(db::openDatabase(h, path, db::OpenMode::Secondary)) << path;
        return h;
    }
    // Field `name` of record n (from 1) of the file as text.
    std::string value(const std::string& path, std::uint32_t n, const std::string& name) {
        db::DatabaseHandle h = open(path);
        Bytes all = read(path);
        for (const db::FieldDef& f : h.fields) {
            if (f.name != name) continue;
            std::size_t at = static_cast<std::size_t>(h.caseOffset(n) + f.position - 1);
            if (at + static_cast<std::size_t>(f.width) > all.size()) return "<missing>";
            return {all.begin() + static_cast<std::ptrdiff_t>(at), all.begin() + static_cast<std::ptrdiff_t>(at) + f.width};
        }
        return "<no field>";
    }
    static std::uint32_t storedCount(const Bytes& b) {
        return b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::uint32_t>(b[7]) << 24;
    }
};

}  // namespace qx::transfer::test
