// Faults of the program's own arithmetic caught as they happen: the signal
// of a division by zero or a floating-point trap becomes a run-time error
// code, and the run goes back to a guarded point to report it.
#pragma once
#include <functional>

namespace qx::platform {

enum RunTimeError : int {
    DivisionByZero = 200,
    RangeCheckError = 201,
    StackOverflow = 202,
    HeapOverflow = 203,
    InvalidPointer = 204,
    FloatOverflow = 205,
    FloatUnderflow = 206,
    InvalidFloat = 207,
};

// "Division by zero" ... "Invalid floating point"; empty for other codes.
const char* runTimeErrorMessage(int code);

// The code of an arithmetic signal by its si_code: integer or floating
// division by zero 200, overflows 205, underflow 206, an invalid or inexact
// operation 207; a SIGFPE raised by hand counts as a division by zero.
int arithmeticFaultCode(int siCode);

// Runs body with arithmetic faults caught: a fault inside it abandons the
// body's frames (without their destructors) and comes back here as its
// code. 0 when body returned.
int runGuarded(const std::function<void()>& body);

// A statistics routine's check point for the fault tests: with "divzero" in
// the fault plan it divides by zero (the signal as the hardware sends it),
// with "nomemory" it fails as an allocation that cannot be met does.
void arithmeticFaultPoint();

}  // namespace qx::platform
