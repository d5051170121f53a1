// A pseudo-terminal pair standing in for the far end of a serial line in
// tests: the program writes to the slave device, the test reads the master.
#pragma once
#include <string>

namespace qx::platform {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a pair; the slave stays open here too, so the line never hangs up.
    bool open();
    void close();
    const std::string& slavePath() const { return slavePath_; }
    // Everything that arrives until nothing more comes for quietMs.
    std::string readAvailable(int quietMs = 100);

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace qx::platform
