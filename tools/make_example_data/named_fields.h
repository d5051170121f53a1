// Answers for the questions of the example survey whose fieldnames say
// what they hold (COUNTRY, PARTY, NIGHTS, NAME ...), so that the example
// data reads like real visitors: a party's children are fewer than the
// party, the postcode belongs to the country, nights cover the days since
// arrival. Every other question gets the answer maker's general answers,
// and so does any of these whose codes or width do not suit the rule.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "case_setting.h"
#include "random_source.h"

namespace qx::example {

struct FieldContext {
    const CaseDraft& draft;
    const CaseSetting& setting;
    RandomSource& rng;
};

// A weight for each response of a choice or SKIP question, given its codes
// in survey order; empty when the question is not one of these or its codes
// differ.
std::vector<int> knownResponseWeights(const std::string& name, const std::vector<std::string>& codes,
                                      FieldContext& c);

// For an all-that-apply question: the chance in percent that each response
// is chosen; empty as above.
std::vector<int> knownMentionChances(const std::string& name, const std::vector<std::string>& codes,
                                     FieldContext& c);

// The typed answer to a number or comment question: its text, or "" to
// leave it blank; nullopt for a question not among these.
std::optional<std::string> knownTypedAnswer(const std::string& name, FieldContext& c);

}  // namespace qx::example
