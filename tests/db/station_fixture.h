// Saving cases as one or more stations: the headless device-test set-up
// (recorded screens, queued keys, faults reset, a scratch directory) with a
// small database of CASE N 5, NAME C 6, AGE N 3 and the integrity field,
// and handles opened and loaded as the entry form finds them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "db/record_layout.h"
#include "db/save_case.h"
#include "db/workspace.h"
#include "db_test_util.h"
#include "devices/device_fixture.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/large_memory.h"
#include "support/quick_waits.h"

namespace qx::db::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int HeaderLength = 161;  // 32 + 4 descriptors + terminator
inline constexpr int RecordLength = 16;   // flag, 5 + 6 + 3, AFh

// The record the fixture writes for case n: CASE n, NAME "NAMEn", AGE 20+n.
inline Bytes sampleRecord(const RecordLayout& layout, const std::vector<FieldDef>& fields, int n) {
    Bytes r = blankRecord(layout);
    std::string number = std::to_string(n);
    std::copy(number.begin(), number.end(), r.begin() + fields[0].position - 1);  // CASE is left-aligned
    putFieldText(r, fields[1], "NAME" + number);
    putFieldText(r, fields[2], std::to_string(20 + n));
    return r;
}

// The answers a station's form holds, by field name; building the record
// writes every one of them, as the form writes every field it shows.
struct FormAnswers {
    std::map<std::string, std::string> text;
    std::function<void(std::span<std::uint8_t>)> builder(const DatabaseHandle& handle) const {
        return [this, &handle](std::span<std::uint8_t> record) {
            for (const auto& [name, value] : text)
                for (const FieldDef& f : handle.fields)
                    if (f.name == name) putFieldText(record, f, value);
        };
    }
};

class StationTest : public devices::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetWorkspaceState();
        platform::resetLargeMemory();
        qx::test::useQuickWaits();
    }
    void TearDown() override {
        for (DatabaseHandle& h : stations) closeDatabase(h);
        resetWorkspaceState();
        platform::resetLargeMemory();
        platform::setForceShared(false);
        DeviceTest::TearDown();
    }

    // Writes the database with `cases` sample records (and `tail` after
    // them); `mark` false leaves out the integrity field.
    std::string makeDatabase(int cases, const Bytes& tail = {}, bool mark = true) {
        std::vector<FieldDef> fields{field("CASE", 'N', 5), field("NAME", 'C', 6), field("AGE", 'N', 3)};
        if (mark) fields = withEndMarkField(fields);
        else layOutFields(fields);
        Bytes bytes;
        EXPECT_EQ(buildHeader(fields, {2026, 1, 15}, bytes), LayoutProblem::None);
        RecordLayout layout{static_cast<int>(bytes.size()), layOutFields(fields), mark};
        for (int n = 1; n <= cases; ++n) {
            Bytes r = sampleRecord(layout, fields, n);
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        fileName = base + "cases.dat";
        EXPECT_TRUE(writeBytes(fileName, bytes));
        return fileName;
    }

    // A station: its own handle on the database, cases loaded when it edits.
    DatabaseHandle& openStation(bool load) {
        DatabaseHandle& h = stations.emplace_back();
        EXPECT_TRUE(openDatabase(h, fileName, OpenMode::Main));
        if (load) {
            EXPECT_TRUE(loadCases(h));
        }
        return h;
    }
    // The form starting on case n: the case read, on a shared file its copy kept.
    static void startOnCase(DatabaseHandle& h, std::uint32_t n) {
        EXPECT_TRUE(readCase(h, n));
        beginEditingCase(h);
    }

    static SaveRequest request(EntryMode mode, bool modified, const DatabaseHandle& h, const FormAnswers& answers) {
        SaveRequest r;
        r.mode = mode;
        r.caseModified = modified;
        r.buildRecord = answers.builder(h);
        return r;
    }

    static const FieldDef& fieldNamed(const DatabaseHandle& h, const std::string& name) {
        for (const FieldDef& f : h.fields)
            if (f.name == name) return f;
        ADD_FAILURE() << "no field " << name;
        return h.fields.front();
    }
    Bytes fileBytes() const { return readBytes(fileName); }
    // Record n (from 1) as it is in the file.
    Bytes recordOnDisk(std::uint32_t n) const {
        Bytes all = fileBytes();
        std::size_t at = static_cast<std::size_t>(HeaderLength + (n - 1) * RecordLength);
        if (all.size() < at + RecordLength) return {};
        return {all.begin() + static_cast<std::ptrdiff_t>(at), all.begin() + static_cast<std::ptrdiff_t>(at + RecordLength)};
    }
    static std::string text(const Bytes& record, const FieldDef& f) {
        return std::string(fieldText(record, f));
    }
    static Bytes workingRecord(const DatabaseHandle& h) {
        return {h.recordBuffer.begin(), h.recordBuffer.begin() + h.recordLength};
    }

    std::string fileName;
    std::list<DatabaseHandle> stations;  // stable addresses
};

}  // namespace qx::db::test
