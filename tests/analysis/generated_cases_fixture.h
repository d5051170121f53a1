// A database written from generated rows, kept beside it so that a test can
// count what the tallies should find: every fifth case fails the select-if
// conditions, and the rows say which are deleted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "select/select_fixture.h"

namespace qx::analysis {

class GeneratedCasesTest : public select::test::SelectTest {
protected:
    // Writes the rows as the open database and unselects every fifth case.
    void openGeneratedCases() {
        openCases(rows);
        for (std::uint32_t n = 5; n <= rows.size(); n += 5)
            db::setCaseStatus(mainDb(), n, static_cast<std::uint8_t>(db::getCaseStatus(mainDb(), n) | db::StatusUnselected));
        db::recountActiveCases(mainDb(), 0);
    }
    bool active(std::uint32_t n) const { return !rows[n - 1].deleted && n % 5 != 0; }
    std::string answer(std::uint32_t n, const char* field) const {
        const auto& a = rows[n - 1].answers;
        const auto it = a.find(field);
        return it == a.end() ? std::string() : it->second;
    }

    std::vector<select::test::CaseRow> rows;
};

}  // namespace qx::analysis
