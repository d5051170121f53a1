// The entry loop as a user meets it: the headless device-test set-up
// (recorded screens, queued keys, a scratch directory as the current one)
// with a small survey compiled and its database made there, filled with
// cases whose answers follow from their numbers.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/create_database.h"
#include "db/open_database.h"
#include "db/record_io.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "devices/device_fixture.h"
#include "form/entry_loop.h"
#include "form/form.h"
#include "form/sample_selection.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/large_memory.h"
#include "survey/open_survey.h"

namespace qx::form::testing {

using Bytes = std::vector<std::uint8_t>;
namespace Scan = platform::Scan;

// CASE (N 5), SEX (C 1), AGE (N 3), NOTE (C 10) and the integrity byte.
inline constexpr char SmallSurvey[] =
    ".TITLE Entry loop test\n"
    "@CASE (N 5) Case number\n"
    "SEX Sex of the visitor\n"
    "M = Male\n"
    "F = Female\n"
    "AGE (N 3) Age\n"
    "NOTE (C 10) Note\n";

class EntryLoopTest : public devices::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetAll();
        seedFormRandom(1);
        seedSampleRandom(1);
    }
    void TearDown() override {
        // The screens before a failure say what the loop was doing.
        if (HasFailure() && !rec->screens.empty()) {
            std::size_t from = rec->screens.size() > 3 ? rec->screens.size() - 3 : 0;
            for (std::size_t i = from; i < rec->screens.size(); ++i)
                std::cerr << "screen " << i << ":\n" << rec->screens[i];
        }
        resetAll();
        platform::setForceShared(false);
        DeviceTest::TearDown();
    }
    static void resetAll() {
        db::resetWorkspaceState();
        platform::resetLargeMemory();
        survey::resetSurveyState();
        survey::resetSurveyHooks();
        resetForm();
        resetEntryHooks();
        db::caseStoreHooks() = db::CaseStoreHooks{};
    }

    void openSurvey(const std::string& text = SmallSurvey, const std::string& name = "test.sur") {
        put(base + name, text);
        ASSERT_TRUE(survey::compileSurvey(base + name));
    }
    // Makes the database of the open survey, fills it with `cases` cases
    // (answers from `fill`, the sample answers without one) and opens it.
    void makeDatabase(int cases, const std::function<void(Bytes&, int)>& fill = {}) {
        dbName = base + "test.dat";
        std::filesystem::remove(dbName);  // a table of cases makes it again
        ASSERT_EQ(db::createDatabaseFromSurvey(dbName, db::CreateMode::EveryQuestion), db::Created);
        ASSERT_TRUE(db::openMainDatabase(dbName));
        addCases(cases, fill);
    }
    void addCases(int cases, const std::function<void(Bytes&, int)>& fill = {}) {
        db::DatabaseHandle& h = db::workspace().main;
        const db::RecordLayout layout = h.layout();
        platform::File file;
        ASSERT_TRUE(file.open(dbName, platform::File::Mode::ReadWrite));
        const int first = static_cast<int>(h.caseCount) + 1;
        for (int n = first; n < first + cases; ++n) {
            Bytes r = db::blankRecord(layout);
            if (fill) fill(r, n);
            else sampleAnswers(r, n);
            std::uint32_t number = 0;
            ASSERT_TRUE(db::appendRecord(file, layout, r, {2026, 1, 15}, &number));
        }
        ASSERT_TRUE(file.close());
        ASSERT_TRUE(db::openMainDatabase(dbName));
    }
    // CASE n, SEX M for odd and F for even cases, AGE 20 + n (below 900), NOTE "noten".
    void sampleAnswers(Bytes& r, int n) const {
        put(r, "CASE", std::to_string(n));
        put(r, "SEX", n % 2 ? "M" : "F");
        put(r, "AGE", std::to_string(20 + n % 900));
        put(r, "NOTE", "note" + std::to_string(n));
    }
    static const db::FieldDef& fieldNamed(const std::string& name) {
        for (const db::FieldDef& f : db::workspace().main.fields)
            if (f.name == name) return f;
        ADD_FAILURE() << "no field " << name;
        return db::workspace().main.fields.front();
    }
    static void put(Bytes& record, const std::string& field, const std::string& text) {
        EXPECT_TRUE(db::putFieldText(record, fieldNamed(field), text)) << field;
    }
    using DeviceTest::put;

    // Marks case n deleted in the file (before the cases are loaded).
    void deleteInFile(std::uint32_t n) {
        platform::File file;
        ASSERT_TRUE(file.open(dbName, platform::File::Mode::ReadWrite));
        const std::uint8_t flag = db::DeletedFlag;
        ASSERT_TRUE(file.seek(db::workspace().main.caseOffset(n)));
        ASSERT_EQ(file.write(&flag, 1), 1);
        ASSERT_TRUE(file.close());
    }

    Bytes fileBytes() const { return slurp(dbName).empty() ? Bytes{} : toBytes(slurp(dbName)); }
    static Bytes toBytes(const std::string& s) { return {s.begin(), s.end()}; }
    // Record n (from 1) as the file holds it; empty past the end.
    Bytes recordOnDisk(std::uint32_t n) const {
        const db::DatabaseHandle& h = db::workspace().main;
        Bytes all = fileBytes();
        auto at = static_cast<std::size_t>(h.caseOffset(n));
        auto len = static_cast<std::size_t>(h.recordLength);
        if (all.size() < at + len) return {};
        return {all.begin() + static_cast<std::ptrdiff_t>(at), all.begin() + static_cast<std::ptrdiff_t>(at + len)};
    }
    std::string fieldOnDisk(std::uint32_t n, const std::string& field) const {
        Bytes r = recordOnDisk(n);
        return r.empty() ? std::string() : std::string(db::fieldText(r, fieldNamed(field)));
    }
    static std::uint32_t caseCount() { return db::workspace().main.caseCount; }
    static std::uint32_t activeCount() { return db::workspace().main.activeCases.activeCount; }
    static std::uint8_t status(std::uint32_t n) { return db::getCaseStatus(db::workspace().main, n); }
    // The active cases, in order.
    static std::vector<std::uint32_t> activeCases() {
        std::vector<std::uint32_t> out;
        db::DatabaseHandle& h = db::workspace().main;
        for (std::uint32_t n = 1; n <= h.caseCount; ++n)
            if (db::getCaseStatus(h, n) == 0) out.push_back(n);
        return out;
    }
    // The case in the working record (the one the form showed last).
    static std::uint32_t caseOnForm() { return db::workspace().main.currentCase; }

    // Keys: the menu item `n` of the form's F1 menu, counted the way the
    // arrows reach it (separators are passed over by Down).
    void menuItem(int downs) {
        ext(Scan::F1);
        for (int i = 0; i < downs; ++i) ext(Scan::Down);
        key(ui::Ascii::Enter);
    }
    void enter() { key(ui::Ascii::Enter); }
    // Leaves the form through its menu ("eXit"): Esc on a typed answer
    // would first clear it.
    void leave() {
        ext(Scan::F1);
        key('x');
    }
    void esc() { key(ui::Ascii::Esc); }
    // A number typed over the text an input line proposes.
    void typeNumber(const std::string& n) {
        esc();
        text(n.c_str());
        enter();
    }

    // True when the screen recorded while waiting for key `index` shows t.
    bool shownAt(std::size_t index, const std::string& t) const {
        return index < rec->screens.size() && rec->screens[index].find(t) != std::string::npos;
    }

    std::string dbName;
};

}  // namespace qx::form::testing
