// Summary mode: what the form shows beside each response and question.
#pragma once
#include <string>

#include "form/form.h"

namespace qx::form {

// The count of a response, or its share of the question's answered cases
// in per cent with the session's decimals.
std::string responseTotalText(int group, int ordinal, const FormSession& session);
// The number of answered cases and, for numbers and weighted scores, the
// average with two decimals.
std::string questionTotalsText(int group);

}  // namespace qx::form
