// View mode, "Sample selection...": a range of case numbers, every n-th
// active case, or a random choice among the active cases becomes the
// selection.
#pragma once
#include <cstdint>
#include <random>

#include "form/case_commands.h"

namespace qx::form {

// The submenu; Restart when the selection changed.
Step runSampleSelection(EntryLoop& loop);

// The selections themselves; false (and nothing changed) for a value out
// of range. Each recounts the active cases.
// Cases outside from..to get StatusUnselected, the others lose it.
bool selectCaseRange(double from, double to);
// Of the active cases in order, every n-th stays; n from 1 to activeCount.
bool selectEveryNth(double n);
// k active cases drawn at random stay; k from 1 to activeCount - 1.
bool selectRandomCases(double k);

// The generator of the random selection (seeded from the system at the
// first use; tests seed it).
std::mt19937_64& sampleRandom();
void seedSampleRandom(std::uint64_t seed);

}  // namespace qx::form
