// Report and mailmerge tests: the selection tests' survey and database of
// rows, a script written into the scratch directory, and the run printed
// into the output file "test.TXT" (Save to file under the name offered).
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "form/print_questionnaire.h"
#include "platform/memory_info.h"
#include "reports/report_options.h"
#include "reports/report_run.h"
#include "select/select_fixture.h"

namespace qx::reports::test {

// Fields of every kind a report prints.
inline constexpr char PeopleSurvey[] =
    "NAME (C 30) Name\n"
    "STATE (C 10) State\n"
    "AGE (N 3) Age\n"
    "PHONE (C 12) Phone\n"
    "EMAIL (C 20) E-mail\n"
    "SEX Sex\n"
    "M = Male\n"
    "F = Female\n"
    "NOTE (C 200) Comment\n";

class ReportsTest : public select::test::SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        resetReportOptions();
    }
    // The run's file lines, without their line ends.
    std::vector<std::string> printedLines() const { return form::splitFileLines(slurp(base + "test.TXT")); }
    bool printedFile() const { return std::filesystem::exists(base + "test.TXT"); }
    // The output menu's "Save to file" under the offered name.
    void toFile() {
        key('s');
        key(13);
    }
    std::string script(const std::string& name, const std::string& text) {
        put(dir / name, text);
        return base + name;
    }
    // A script that must not run: each refusal's message shows both texts
    // and takes one key, and no output file is made.
    struct Refusal {
        const char* text;
        const char* shown;
        const char* alsoShown;
    };
    void expectRefused(const std::vector<Refusal>& refusals, const std::string& name,
                       void (*run)(const std::string&, int)) {
        for (const Refusal& r : refusals) {
            rec->screens.clear();
            key(27);
            run(script(name, r.text), PrintRun);
            EXPECT_TRUE(shown(r.shown)) << r.text;
            EXPECT_TRUE(shown(r.alsoShown)) << r.text;
            EXPECT_FALSE(printedFile()) << r.text;
            EXPECT_EQ(unreadKeys(), 0u) << r.text;
        }
    }
    // Leaves `bytes` of memory free beside what the heap holds now.
    static void leaveFree(std::int64_t bytes) {
        platform::setMemoryBudget(std::int64_t{1} << 40);
        const std::int64_t used = (std::int64_t{1} << 40) - platform::freeMemory();
        platform::setMemoryBudget(used + bytes);
    }
};

}  // namespace qx::reports::test
