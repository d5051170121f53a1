// Faults that tests switch on so that every error path can be reached: a
// disk that looks full, a write that comes up short, an open that meets a
// sharing violation. File::open, File::write and freeSpace() consult the
// plan; nothing is injected while it holds its defaults.
#pragma once
#include <cerrno>
#include <cstdint>
#include <string>

namespace qx::platform {

struct FaultPlan {
    // freeSpace() reports this many bytes (when >= 0).
    std::int64_t freeSpaceOverride = -1;
    // File::write may write this many more bytes in all; the write that
    // crosses the limit writes up to it and then fails with writeErrno.
    std::int64_t shortWriteAfterBytes = -1;
    // The short write ends the run as a fault would, in the middle of the
    // write, instead of failing.
    bool crashOnShortWrite = false;
    // false: each fault fires once and is then cleared; true: it stays.
    bool persistent = false;
    int writeErrno = ENOSPC;
    // The next openFailures calls of File::open fail with this DOS code
    // (162 is a sharing violation).
    int openFailures = 0;
    int openErrorCode = 162;
    // The next lockFailures byte-range locks meet another station's lock (33).
    int lockFailures = 0;
    // The next arithmetic fault point divides by zero / finds no memory.
    bool divisionByZero = false;
    bool memoryExhausted = false;
};

// The one plan of the process; resetFaults() puts back the defaults.
FaultPlan& faultPlan();
void resetFaults();

// Reads a plan written as comma-separated words: "freespace=N",
// "shortwrite=N", "share=N" (N opens meet a sharing violation), "lock=N"
// (N locks meet a conflicting lock), "divzero" and "nomemory" (the next
// arithmetic fault point divides by zero / finds no memory), "crash" (the
// short write ends in a division-by-zero fault), "persistent". False (and the plan unchanged) when a word is not understood.
bool parseFaultSpec(const std::string& text, FaultPlan& plan);
// Applies the QUORIX_FAULTS environment variable, when set, at start-up.
// False when it is set but malformed (the plan then stays clean).
bool loadFaultsFromEnvironment();

// Hooks for the file layer.
// The free space to report instead of `real`.
std::int64_t faultFreeSpace(std::int64_t real);
// How many of `count` bytes a write may pass on; *fail is set when the
// write must then fail (with faultPlan().writeErrno).
std::int64_t faultWriteAllowance(std::int64_t count, bool* fail);
// A DOS error code an open must fail with, or 0.
int faultOpenError();
// True when a lock must fail as held elsewhere.
bool faultLockConflict();

}  // namespace qx::platform
