// The form driven headlessly: a survey compiled from text in the test, an
// in-memory database made from its questions (no file), keys queued
// before the form runs, and the screen recorded each time the form waits.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/create_database.h"
#include "db/header_writer.h"
#include "db/open_database.h"
#include "db/workspace.h"
#include "devices/device_fixture.h"
#include "form/form.h"
#include "form/form_state.h"
#include "platform/services.h"
#include "survey/compile_errors.h"
#include "survey/database_fields.h"
#include "survey/line_source.h"
#include "survey/open_survey.h"
#include "survey/survey_compiler.h"
#include "ui/color_scheme.h"
#include "ui/date_order.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::form::testing {

using devices::testing::RecordingQueue;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        rec = devices::testing::startHeadless("the form asked for more keys than were queued", ends);
        db::resetWorkspaceState();
        db::caseStoreHooks() = db::CaseStoreHooks{};
        survey::resetSurveyState();
        survey::resetSurveyHooks();
        resetForm();
        seedFormRandom(12345);
    }
    void TearDown() override {
        resetForm();
        db::resetWorkspaceState();
        survey::resetSurveyState();
    }

    // Compiles the survey text and makes it the open survey.
    void openSurvey(const std::string& text, const std::string& name = "test.sur") {
        survey::TextLines lines(text);
        survey::CollectingSink sink;
        survey::SurveyModel model;
        survey::CompileResult result = survey::compileLines(lines, sink, model);
        ASSERT_EQ(result.outcome, survey::CompileOutcome::Compiled);
        for (const survey::CompileError& e : sink.errors) ADD_FAILURE() << "line " << e.line << ": " << survey::errorMessage(e.kind);
        survey::SurveyState& s = survey::surveyState();
        s.open = true;
        s.model = std::move(model);
        s.name = name;
        s.baseName = "TEST";
        // As compileSurvey does: WORL puts the run's dates day first.
        if (s.model.options.worldDates) ui::setUsaDates(false);
    }

    // A database with a field for every question, in memory only: the
    // fields are matched with the survey as opening a file would do.
    // `adjust` may change the field list first (leave fields out, narrow them).
    template <typename Adjust>
    void openDatabase(Adjust adjust) {
        std::vector<db::FieldDef> defs = db::fieldDefsFor(survey::databaseFields(survey::surveyState().model));
        adjust(defs);
        db::DatabaseHandle& h = db::workspace().main;
        h.recordLength = db::layOutFields(defs);
        h.fields = defs;
        h.fieldCount = static_cast<int>(defs.size());
        h.hasEndMarkField = true;
        h.fileName = "/tmp/test.dat";
        h.baseName = "TEST";
        h.isOpen = true;
        h.recordBuffer.assign(static_cast<std::size_t>(h.recordLength) + 10, ' ');
        db::workspace().databaseName = "TEST.DAT";
        ASSERT_TRUE(db::matchFieldsWithSurvey());
    }
    void openDatabase() {
        openDatabase([](std::vector<db::FieldDef>&) {});
    }

    void key(std::uint8_t code) { rec->queue.pushKey(code); }
    void ext(std::uint8_t scan) { rec->queue.pushKey(scan, true); }
    void text(const char* t) { rec->queue.pushText(t); }
    void down(int n = 1) {
        for (int i = 0; i < n; ++i) ext(Scan::Down);
    }
    void right(int n = 1) {
        for (int i = 0; i < n; ++i) ext(Scan::Right);
    }
    void enter() { key(Ascii::Enter); }
    void esc() { key(Ascii::Esc); }
    // Keys written as text: characters are typed, "<Name>" is a key
    // (U D L R arrows, E Enter, Esc, BS, PgUp, PgDn, Home, End, CHome, CEnd,
    // CPgUp, CPgDn, F1-F10, SF1 Shift-F1, AltD, AltH, CtrlL).
    void keys(const std::string& script) {
        static const std::map<std::string, std::pair<std::uint8_t, bool>> named = {
            {"U", {Scan::Up, true}},         {"D", {Scan::Down, true}},       {"L", {Scan::Left, true}},
            {"R", {Scan::Right, true}},      {"E", {Ascii::Enter, false}},    {"Esc", {Ascii::Esc, false}},
            {"BS", {Ascii::Backspace, false}}, {"PgUp", {Scan::PgUp, true}},  {"PgDn", {Scan::PgDn, true}},
            {"Home", {Scan::Home, true}},    {"End", {Scan::End, true}},      {"CHome", {Scan::CtrlHome, true}},
            {"CEnd", {Scan::CtrlEnd, true}}, {"CPgUp", {Scan::CtrlPgUp, true}}, {"CPgDn", {Scan::CtrlPgDn, true}},
            {"F1", {Scan::F1, true}},        {"F2", {Scan::F2, true}},        {"F3", {Scan::F3, true}},
            {"F4", {Scan::F4, true}},        {"F5", {Scan::F5, true}},        {"F6", {Scan::F6, true}},
            {"F7", {Scan::F7, true}},        {"F8", {Scan::F8, true}},        {"F9", {Scan::F9, true}},
            {"F10", {Scan::F10, true}},      {"SF1", {Scan::ShiftF1, true}},  {"CF1", {Scan::CtrlF1, true}},
            {"AF1", {Scan::AltF1, true}},    {"AltD", {platform::altLetterScan('D'), true}},
            {"AltH", {platform::altLetterScan('H'), true}}, {"CtrlL", {Ascii::ctrl('L'), false}}};
        for (std::size_t i = 0; i < script.size(); ++i) {
            if (script[i] == '<') {
                std::size_t close = script.find('>', i);
                auto it = named.find(script.substr(i + 1, close - i - 1));
                if (close == std::string::npos || it == named.end()) {
                    ADD_FAILURE() << "unknown key in " << script;
                    return;
                }
                rec->queue.pushKey(it->second.first, it->second.second);
                i = close;
            } else {
                key(static_cast<std::uint8_t>(script[i]));
            }
        }
    }

    // Builds the form and prepares a blank case for `mode`.
    void startCase(EntryMode mode) {
        ASSERT_TRUE(buildForm());
        session.mode = mode;
        reorderGroups(mode);
        clearForm();
    }
    // Runs the form on the queued keys; they must all be used.
    FormExit run() {
        FormExit exit = runForm(session);
        EXPECT_EQ(rec->queue.size(), 0u) << "keys were left over";
        return exit;
    }

    // The record the form would save, as text (the deletion flag first).
    std::string record() {
        std::vector<std::uint8_t> r(static_cast<std::size_t>(db::workspace().main.recordLength), ' ');
        buildRecordFromForm(r);
        return std::string(r.begin(), r.end());
    }
    static const db::FieldDef& fieldNamed(const std::string& name) {
        for (const db::FieldDef& f : db::workspace().main.fields)
            if (f.name == name) return f;
        static db::FieldDef none;
        ADD_FAILURE() << "no field " << name;
        return none;
    }
    // One field's bytes in the record the form would save.
    std::string field(const std::string& name) {
        const db::FieldDef& f = fieldNamed(name);
        return record().substr(static_cast<std::size_t>(f.position - 1), static_cast<std::size_t>(f.width));
    }
    // A record with the given field values (left-aligned as given).
    std::vector<std::uint8_t> recordWith(const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<std::uint8_t> r(static_cast<std::size_t>(db::workspace().main.recordLength), ' ');
        for (const auto& [name, value] : values) {
            const db::FieldDef& f = fieldNamed(name);
            for (std::size_t k = 0; k < value.size() && k < static_cast<std::size_t>(f.width); ++k)
                r[static_cast<std::size_t>(f.position - 1) + k] = static_cast<std::uint8_t>(value[k]);
        }
        return r;
    }

    static std::string row(int r, int from = 1, int to = 80) {
        std::string s;
        for (int c = from; c <= to; ++c) s += static_cast<char>(ui::screen().charAt(c, r));
        return s;
    }
    // The form rows (3-23) of the screen now, without trailing blanks, one per line.
    static std::string formText() {
        std::string s;
        for (int r = 3; r <= 23; ++r) {
            std::string line = row(r);
            line.erase(line.find_last_not_of(' ') + 1);
            s += line + "\n";
        }
        return s;
    }
    // True when some screen shown while the form waited holds the text.
    bool shown(const std::string& t) const {
        for (const std::string& s : rec->screens)
            if (s.find(t) != std::string::npos) return true;
        return false;
    }
    // The row of the screen now that holds the text; 0 when none.
    static int rowHolding(const std::string& t) {
        for (int r = 1; r <= 25; ++r)
            if (row(r).find(t) != std::string::npos) return r;
        return 0;
    }
    // The question line of a fieldname's question, and the column its text starts.
    static int columnOf(int r, const std::string& t) {
        std::size_t p = row(r).find(t);
        return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
    }
    int bells() const { return static_cast<platform::NullDisplay&>(*platform::services().display).bells; }

    // The fieldname of the question under the highlight.
    static std::string currentName() {
        const FormState& f = formState();
        if (f.current == NoItem) return "";
        const FormItem& it = f.items[static_cast<std::size_t>(f.current)];
        if (it.displayKind == EndLine) return "(end)";
        return it.group > 0 ? f.questions[static_cast<std::size_t>(it.group - 1)].name : "";
    }

    // The screen row of the item under the highlight; 0 when it is not shown.
    static int rowOfCurrent() {
        const FormState& f = formState();
        for (int r = 3; r <= 23; ++r)
            if (f.rowItem[static_cast<std::size_t>(r)] == f.current) return r;
        return 0;
    }

    FormSession session;
    RecordingQueue* rec = nullptr;
    int ends = 0;
};

}  // namespace qx::form::testing
