// Figures of the million cases of the benchmark data (seed 20240101),
// computed once with numpy from the generator's arrays: the tests of the
// statistics and of the table text check their reference lines on them.
#pragma once
#include <cstdint>

#include "stats/group_sums.h"

namespace qx::stats::anchors {

// REGION (9 categories) by SEX (2): np.sum((region == r) & (sex == s)).
inline constexpr std::uint64_t RegionBySex[9][2] = {{70076, 70261}, {59911, 60218}, {55017, 55017},
                                                    {49730, 50311}, {49983, 49883}, {54937, 54642},
                                                    {57762, 62439}, {43381, 46512}, {52819, 57101}};

// INCOME by REGION: n, sum and sum of squares per region and over all the
// cases, computed over the values in cents (exact Python integers) and
// written here divided back to units.
inline const GroupSums IncomeByRegion[9] = {{140337, 4378969651.79L, 197038540652039.5787L},
                                            {120129, 3818359259.95L, 175297580653654.7615L},
                                            {110034, 3582201908.26L, 169066417942086.5262L},
                                            {100041, 3322182319.17L, 159629345710334.3129L},
                                            {99866, 3377082961.54L, 164659451479795.3622L},
                                            {109579, 3777499634.10L, 187596999910908.9428L},
                                            {120201, 4209292972.15L, 212164547740690.1715L},
                                            {89893, 3240134288.34L, 168596788490547.8186L},
                                            {109920, 4034612639.62L, 214880769516364.0670L}};
inline const GroupSums Income = {1000000, 33740335634.92L, 1648930442096421.5414L};

}  // namespace qx::stats::anchors
