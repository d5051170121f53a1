/*
 * Turns SIGFPE into a run-time error code by jumping out of the signal handler. runGuarded()
 * installs the handler, records the return point and runs the body; on a fault the handler
 * translates the signal's code and jumps back with it. One return point and one flag serve the
 * whole process, so a guarded run must not start inside another.
 */
#include "platform/run_time_faults.h"

#include <csetjmp>
#include <csignal>
#include <new>

#include "platform/fault_injection.h"

namespace qx::platform {

namespace {

sigjmp_buf g_guard;
volatile sig_atomic_t g_guarded = 0;

void onArithmeticFault(int, siginfo_t* info, void*) {
    const int code = arithmeticFaultCode(info ? info->si_code : 0);
    if (!g_guarded) {
        // No guard to go back to: end as the system would.
        std::signal(SIGFPE, SIG_DFL);
        // SA_NODEFER leaves SIGFPE unblocked inside the handler, so the default action takes
        // effect here.
        raise(SIGFPE);
        return;
    }
    g_guarded = 0;
    siglongjmp(g_guard, code);
}

}  // namespace

const char* runTimeErrorMessage(int code) {
    switch (code) {
        case DivisionByZero: return "Division by zero";
        case RangeCheckError: return "Range check error";
        case StackOverflow: return "Stack overflow";
        case HeapOverflow: return "Heap overflow";
        case InvalidPointer: return "Invalid pointer operation";
        case FloatOverflow: return "Floating point overflow";
        case FloatUnderflow: return "Floating point underflow";
        case InvalidFloat: return "Invalid floating point";
        default: return "";
    }
}

int arithmeticFaultCode(int siCode) {
    switch (siCode) {
        case FPE_INTDIV:
        case FPE_FLTDIV: return DivisionByZero;
        case FPE_INTOVF:
        case FPE_FLTOVF: return FloatOverflow;
        case FPE_FLTUND: return FloatUnderflow;
        case FPE_FLTRES:
        case FPE_FLTINV:
        case FPE_FLTSUB: return InvalidFloat;
        default: return DivisionByZero;
    }
}

int runGuarded(const std::function<void()>& body) {
    struct sigaction action {}, before {};
    action.sa_sigaction = onArithmeticFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGFPE, &action, &before);
    // Gives 0 on the direct call and the fault's code, such as 205 for an overflow, after a jump.
    // The code is never 0, so a fault always skips the body.
    int code = sigsetjmp(g_guard, 1);
    if (code == 0) {
        g_guarded = 1;
        body();
    }
    g_guarded = 0;
    sigaction(SIGFPE, &before, nullptr);
    return code;
}

void arithmeticFaultPoint() {
    FaultPlan& plan = faultPlan();
    if (plan.divisionByZero) {
        // Cleared before the raise, because a guarded fault jumps away and does not come back
        // here.
        if (!plan.persistent) plan.divisionByZero = false;
        raise(SIGFPE);
    }
    if (plan.memoryExhausted) {
        if (!plan.persistent) plan.memoryExhausted = false;
        if (std::new_handler handler = std::get_new_handler()) handler();
    }
}

}  // namespace qx::platform
