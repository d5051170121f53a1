// What the status line (row 24) says after the mode word: the open
// database and its case counts, or what is not open. The menus and the
// entry form share it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace qx::db {

enum class CaseCounter {
    Totals,    // "Cases" n "active" m: the menus and the other modes
    Entering,  // "Case" and the next case number, "F1-S = Save"
    Viewing,   // "Case" n "of" caseCount "active" m: viewing and editing
};

struct StatusFacts {
    bool surveyOpen = false;
    bool databaseOpen = false;
    bool shared = false;
    std::string databaseName;
    std::uint32_t caseCount = 0;
    std::uint32_t activeCount = 0;
    bool activeKnown = true;  // false until the cases are loaded: no active count is shown
    CaseCounter counter = CaseCounter::Totals;
    std::uint32_t caseNumber = 0;  // Entering and Viewing
};

// The text for `facts`, at most `room` characters: a database name too long
// for it loses its start (shown as "...") so that the counts stay visible.
std::string statusDetailText(const StatusFacts& facts, std::size_t room);

// The text for the open survey and database, to follow `modeWord` on row 24.
std::string statusDetail(const std::string& modeWord, CaseCounter counter = CaseCounter::Totals,
                         std::uint32_t caseNumber = 0);

}  // namespace qx::db
