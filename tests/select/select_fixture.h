// Selection tests: the headless device-test set-up (recorded screens,
// queued keys, a scratch directory as the current one) with a survey
// compiled from text and a database of its fields written from rows of
// answers, opened as the main database and loaded.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "db/record_layout.h"
#include "db/workspace.h"
#include "db/db_test_util.h"
#include "devices/device_fixture.h"
#include "platform/clock.h"
#include "platform/large_memory.h"
#include "platform/memory_info.h"
#include "platform/services.h"
#include "select/selection_state.h"
#include "survey/database_fields.h"
#include "survey/open_survey.h"

namespace qx::select::test {

// One case: its answers by fieldname, and whether it is marked deleted.
struct CaseRow {
    std::map<std::string, std::string> answers;
    bool deleted = false;
};

// A survey with a question of every type a condition can test.
inline constexpr char EveryTypeSurvey[] =
    "SEX Sex of the respondent\n"
    "M = Male\n"
    "F = Female\n"
    "AGE (N 3) Age in years\n"
    "ACTIV+ What did you do?\n"
    "A = Angling\n"
    "B = Boating\n"
    "C = Cycling\n"
    "D = Travel_agent_or_tour_operator_trips\n"
    "NOTE (C 30) Any comment\n"
    "VISIT (D) Date of the visit\n"
    "ARRIVE (T) Time of arrival\n"
    "SCORE (W) Overall score\n"
    "1 = Low\n"
    "2 = Medium\n"
    "3 = High\n";

class SelectTest : public devices::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetAll();
        installSelectionHooks();
    }
    void TearDown() override {
        resetAll();
        DeviceTest::TearDown();
    }
    static void resetAll() {
        db::resetWorkspaceState();
        survey::resetSurveyState();
        db::caseStoreHooks() = db::CaseStoreHooks{};
        platform::resetLargeMemory();
        platform::setMemoryBudget(0);
        resetSelection();
    }

    void compile(const std::string& surveyText) {
        put(dir / "s.sur", surveyText);
        ASSERT_TRUE(survey::compileSurvey("s.sur"));
    }

    // Writes the database of the open survey's fields with these cases,
    // opens it as the main database and loads it.
    void openCases(const std::vector<CaseRow>& rows) {
        std::vector<db::FieldDef> fields;
        for (const survey::DatabaseField& f : survey::databaseFields(survey::surveyState().model))
            fields.push_back(db::test::field(f.name, f.type, f.width));
        fields = db::withEndMarkField(fields);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(db::buildHeader(fields, {2026, 1, 15}, bytes), db::LayoutProblem::None);
        db::HeaderInfo info;
        ASSERT_EQ(db::readHeader(bytes, info), db::HeaderVerdict::Valid);
        const db::RecordLayout layout = db::layoutOf(info);
        for (const CaseRow& row : rows) {
            std::vector<std::uint8_t> r = db::blankRecord(layout);
            r[0] = row.deleted ? db::DeletedFlag : db::LiveFlag;
            for (const auto& [name, text] : row.answers) {
                bool placed = false;
                for (const db::FieldDef& f : fields)
                    if (f.name == name) placed = db::putFieldText(r, f, text);
                ASSERT_TRUE(placed) << name << " = " << text;
            }
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        databaseFile = base + "cases.dat";
        ASSERT_TRUE(db::test::writeBytes(databaseFile, bytes));
        ASSERT_TRUE(db::openMainDatabase(databaseFile));
        ASSERT_TRUE(db::loadCases());
    }

    static db::DatabaseHandle& mainDb() { return db::workspace().main; }
    // The number (from 1) of the main database's field with this name.
    static int fieldNo(const std::string& name) {
        const auto& fields = mainDb().fields;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) return static_cast<int>(i) + 1;
        ADD_FAILURE() << "no field " << name;
        return 0;
    }
    // The cases whose status is 0, in order.
    static std::vector<std::uint32_t> activeCases() {
        std::vector<std::uint32_t> out;
        for (std::uint32_t n = 1; n <= mainDb().caseCount; ++n)
            if (db::getCaseStatus(mainDb(), n) == 0) out.push_back(n);
        return out;
    }
    static std::vector<std::uint8_t> statuses() {
        std::vector<std::uint8_t> out;
        for (std::uint32_t n = 1; n <= mainDb().caseCount; ++n) out.push_back(db::getCaseStatus(mainDb(), n));
        return out;
    }
    // The program clock stands still at this local time.
    static void clockAt(int year, int month, int day) {
        platform::LocalTime t;
        t.year = year;
        t.month = month;
        t.day = day;
        t.hour = 12;
        platform::services().clock = std::make_unique<platform::VirtualClock>(t);
    }

    std::string databaseFile;
};

}  // namespace qx::select::test
