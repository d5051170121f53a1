/*
 * Creates a pseudo-terminal pair and gathers what is written to its slave side. open() starts from
 * a closed pair and fills both descriptors and the path, and readAvailable() then drains the
 * master.
 */
#include "platform/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace qx::platform {

PseudoTerminal::~PseudoTerminal() { close(); }

bool PseudoTerminal::open() {
    close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return false;
    char name[128];
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        close();
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        close();
        return false;
    }
    return true;
}

void PseudoTerminal::close() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    // The value -1 marks a closed side, so close() may run repeatedly: open(), its failure paths
    // and the destructor all rely on this.
    slave_ = master_ = -1;
    slavePath_.clear();
}

std::string PseudoTerminal::readAvailable(int quietMs) {
    std::string out;
    if (master_ < 0) return out;
    for (;;) {
        pollfd pfd{master_, POLLIN, 0};
        int r = ::poll(&pfd, 1, quietMs);
        if (r < 0 && errno == EINTR) continue;
        // The quiet time restarts with each poll: at 100 ms, pieces arriving 80 ms apart all join
        // one result.
        if (r <= 0 || !(pfd.revents & POLLIN)) break;
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace qx::platform
