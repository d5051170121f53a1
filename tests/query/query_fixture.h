// Select-if screen tests: the selection set-up (a survey with a question of
// every testable type, a database written from rows of answers) with the
// keys of the Query screen and the condition menu queued.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "query/query_screens.h"
#include "select/select_fixture.h"

namespace qx::query::test {

namespace Scan = platform::Scan;
using select::test::CaseRow;

// A case's answer to a field; empty when it has none.
inline std::string answer(const CaseRow& row, const std::string& field) {
    auto it = row.answers.find(field);
    return it == row.answers.end() ? std::string() : it->second;
}

class QueryTest : public select::test::SelectTest {
protected:
    void TearDown() override {
        // The last screens say where the keys went.
        if (HasFailure() && !rec->screens.empty()) {
            std::size_t from = rec->screens.size() > 3 ? rec->screens.size() - 3 : 0;
            for (std::size_t i = from; i < rec->screens.size(); ++i) std::cerr << "screen " << i << ":\n" << rec->screens[i];
        }
        SelectTest::TearDown();
    }

    void enter() { key(ui::Ascii::Enter); }
    void esc() { key(ui::Ascii::Esc); }
    void downs(int n) {
        for (int i = 0; i < n; ++i) ext(Scan::Down);
    }
    // Any key: the condition list shown after a change waits for one.
    void dismiss() { key(' '); }

    // The cases of `rows` (numbered from 1) that are not deleted and pass.
    static std::vector<std::uint32_t> expected(const std::vector<CaseRow>& rows,
                                               const std::function<bool(const CaseRow&)>& pass) {
        std::vector<std::uint32_t> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].deleted && pass(rows[i])) out.push_back(static_cast<std::uint32_t>(i) + 1);
        return out;
    }
    static std::uint32_t activeCount() { return mainDb().activeCases.activeCount; }
};

}  // namespace qx::query::test
