// What is fixed about a case before its first answer: when the interview
// took place, how pleased the visitor is, and the case entered before it.
#pragma once

#include "case_draft.h"
#include "interview_schedule.h"

namespace qx::example {

// Ratings, the wish to come again and the comments all lean the same way.
enum class Mood { Disappointed = 0, Content = 1, Delighted = 2 };

struct CaseSetting {
    long caseNumber = 1;
    InterviewSlot slot;
    Mood mood = Mood::Content;
    unsigned homeTown = 0;                // picks the visitor's town from the country's list
    const CaseDraft* previous = nullptr;  // the case entered before; none for the first
    bool sameDayAsPrevious = false;
};

}  // namespace qx::example
