// Report and mailmerge tests: the selection tests' survey and database of
// rows, a script written into the scratch directory, and the run printed
// into the output file "test.TXT" (Save to file under the name offered).
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "platform/memory_info.h"
#include "reports/report_options.h"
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
    // The run's file lines, split at CR LF.
    std::vector<std::string> printedLines() const {
        std::vector<std::string> out;
        const std::string all = slurp(base + "test.TXT");
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find("\r\n", start);
            if (end == std::string::npos) end = all.size();
            out.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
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
    // Leaves `bytes` of memory free beside what the heap holds now.
    static void leaveFree(std::int64_t bytes) {
        platform::setMemoryBudget(std::int64_t{1} << 40);
        const std::int64_t used = (std::int64_t{1} << 40) - platform::freeMemory();
        platform::setMemoryBudget(used + bytes);
    }
};

}  // namespace qx::reports::test
