// Databases whose every record says which case it is, and a fixture that
// loads them under chosen amounts of extended, expanded and ordinary memory.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "db_test_util.h"
#include "platform/fault_injection.h"
#include "platform/large_memory.h"
#include "platform/memory_info.h"
#include "survey/open_survey.h"
#include "ui/widget_fixture.h"

namespace qx::db::test {

using Record = std::vector<std::uint8_t>;

// ID (N 6) holds the case number; each text field (C, the given widths)
// is filled to its last byte with letters that follow from the number.
struct TierDatabase {
    std::string path;
    std::vector<FieldDef> fields;
    RecordLayout layout;
    std::uint32_t count = 0;
    std::function<bool(std::uint32_t)> deleted;

    Record record(std::uint32_t n) const {
        Record r = blankRecord(layout);
        r[0] = deleted && deleted(n) ? DeletedFlag : LiveFlag;
        putFieldText(r, fields[0], std::to_string(n));
        for (std::size_t f = 1; f + 1 < fields.size(); ++f) {
            std::string text(static_cast<std::size_t>(fields[f].width), ' ');
            for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + (n * 7 + i + f) % 26);
            putFieldText(r, fields[f], text);
        }
        return r;
    }
};

inline TierDatabase writeTierDatabase(const std::string& path, std::uint32_t count, const std::vector<int>& textWidths,
                                      std::function<bool(std::uint32_t)> deleted = {}) {
    TierDatabase db;
    db.path = path;
    db.count = count;
    db.deleted = std::move(deleted);
    std::vector<FieldDef> fields{field("ID", 'N', 6)};
    for (std::size_t i = 0; i < textWidths.size(); ++i) fields.push_back(field('T' + std::to_string(i + 1), 'C', textWidths[i]));
    db.fields = withEndMarkField(fields);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(buildHeader(db.fields, {2024, 3, 4}, bytes), LayoutProblem::None);
    HeaderInfo info;
    EXPECT_EQ(readHeader(bytes, info), HeaderVerdict::Valid);
    db.layout = layoutOf(info);
    bytes.reserve(bytes.size() + static_cast<std::size_t>(count) * static_cast<std::size_t>(db.layout.recordLength));
    for (std::uint32_t n = 1; n <= count; ++n) {
        Record r = db.record(n);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    EXPECT_TRUE(writeBytes(path, bytes));
    return db;
}

// The record now in the handle's working buffer.
inline Record working(const DatabaseHandle& h) {
    return {h.recordBuffer.begin(), h.recordBuffer.begin() + h.recordLength};
}

class TiersTest : public ui::testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        resetAll();
        // Each message box is answered with Ctrl-L, which shows us the screen.
        ui::shellHooks().saveScreenSlide = [this] {
            for (int r = 1; r <= 25; ++r) shown += row(r) + "\n";
        };
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        resetWorkspaceState();
        platform::resetLargeMemory();
        platform::setMemoryBudget(0);
        platform::resetFaults();
        caseStoreHooks() = CaseStoreHooks{};
        survey::resetSurveyState();
    }
    static void memory(std::int64_t extendedKb, std::int64_t expandedKb) {
        platform::configureLargeMemory({extendedKb, expandedKb});
    }
    DatabaseHandle& openMain(const TierDatabase& db) {
        DatabaseHandle& h = workspace().main;
        EXPECT_TRUE(openDatabase(h, db.path, OpenMode::Main));
        return h;
    }
    // Queues answers for the message boxes a step is expected to show.
    void answerBoxes(int boxes) {
        for (int i = 0; i < boxes; ++i) key(12);
    }
    bool wasShown(const std::string& text) const { return shown.find(text) != std::string::npos; }

    ScratchDir dir;
    std::string shown;
};

}  // namespace qx::db::test
