/*
 * Checks how arithmetic faults become run-time errors: the mapping from signal code to error
 * number to message, the guard that turns a raised SIGFPE into its return value, and the planned
 * fault that goes off inside such a guard. The signal handler and the fault plan outlive a single
 * call, so the tests compare or reset them around their work.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/fault_injection.h"
#include "platform/run_time_faults.h"

namespace qx::platform {
namespace {

TEST(RunTimeFaults, SignalsMapToTheirCodesAndMessages) {
    struct Case {
        int siCode;
        int code;
        const char* message;
    } cases[] = {
        {FPE_INTDIV, 200, "Division by zero"},     {FPE_FLTDIV, 200, "Division by zero"},
        {FPE_FLTOVF, 205, "Floating point overflow"}, {FPE_INTOVF, 205, "Floating point overflow"},
        {FPE_FLTUND, 206, "Floating point underflow"}, {FPE_FLTINV, 207, "Invalid floating point"},
        {SI_USER, 200, "Division by zero"},        // raised by hand
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arithmeticFaultCode(c.siCode), c.code) << c.siCode;
        EXPECT_STREQ(runTimeErrorMessage(c.code), c.message);
    }
    EXPECT_STREQ(runTimeErrorMessage(202), "Stack overflow");
    EXPECT_STREQ(runTimeErrorMessage(0), "");
}

TEST(RunTimeFaults, AFaultComesBackToTheGuardAndTheHandlerBeforeIsPutBack) {
    struct sigaction before {};
    sigaction(SIGFPE, nullptr, &before);
    bool after = false;
    // Control has to leave the lambda at the raise and come out of runGuarded as its result; after
    // would turn true if the body simply went on.
    EXPECT_EQ(runGuarded([&] {
                  raise(SIGFPE);
                  after = true;
              }),
              DivisionByZero);
    EXPECT_FALSE(after);
    EXPECT_EQ(runGuarded([] {}), 0);
    struct sigaction now {};
    sigaction(SIGFPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler);
}

TEST(RunTimeFaults, TheFaultPointDividesByZeroOnceWhenPlanned) {
    // Without this reset a plan left by another test could break the first expectation, which
    // needs an empty plan.
    resetFaults();
    EXPECT_EQ(runGuarded([] { arithmeticFaultPoint(); }), 0);
    faultPlan().divisionByZero = true;
    EXPECT_EQ(runGuarded([] { arithmeticFaultPoint(); }), DivisionByZero);
    EXPECT_EQ(runGuarded([] { arithmeticFaultPoint(); }), 0);  // once, unless persistent
    resetFaults();
}

}  // namespace
}  // namespace qx::platform
