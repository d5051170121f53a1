// A few threads sharing out numbered jobs, for the work on each stretch of
// cases that does not depend on the others.
#pragma once
#include <cstddef>
#include <functional>
#include <thread>

namespace qx::exporter {

// Threads worth starting here: one per processor the program may use, at
// most eight.
unsigned crewSize();

// The crew at work while the calling thread does something else: job(k,
// worker) runs once for every k below `jobs`, on `workers` threads (worker
// counts from 0). A job must touch only what belongs to it or to its
// worker. wait() returns when every job is done; the destructor waits too.
class CrewAtWork {
public:
    CrewAtWork(std::size_t jobs, unsigned workers, std::function<void(std::size_t, unsigned)> job);
    ~CrewAtWork();
    CrewAtWork(const CrewAtWork&) = delete;
    CrewAtWork& operator=(const CrewAtWork&) = delete;
    void wait();

private:
    std::thread thread_;
};

}  // namespace qx::exporter
