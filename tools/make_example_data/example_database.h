// The example database of a survey: the empty database the survey creates,
// filled with made-up cases that follow its codes, ranges and skips. The
// same survey, count and seed always give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "survey/survey_model.h"

namespace qx::example {

inline constexpr int DefaultCaseCount = 300;
inline constexpr std::uint64_t DefaultSeed = 19950701;
inline constexpr int MaxCaseCount = 1000000;
inline constexpr int DeletedPercent = 3;

struct ExampleSummary {
    int cases = 0;
    int deleted = 0;
};

// The whole file image in `out`; false, with `problem` saying why, when the
// survey makes no database or cannot number that many cases.
bool buildExampleDatabase(const survey::SurveyModel& model, int cases, std::uint64_t seed,
                          std::vector<std::uint8_t>& out, std::string& problem, ExampleSummary* summary = nullptr);

}  // namespace qx::example
