#include "export/work_crew.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace qx::exporter {

namespace {

// The jobs shared out on `workers` threads, the calling one among them.
void runOnCrew(std::size_t jobs, unsigned workers, const std::function<void(std::size_t, unsigned)>& job) {
    workers = static_cast<unsigned>(std::clamp<std::size_t>(std::min<std::size_t>(workers, jobs), 1, 64));
    std::atomic<std::size_t> next{0};
    auto work = [&](unsigned worker) {
        for (std::size_t k; (k = next.fetch_add(1)) < jobs;) job(k, worker);
    };
    std::vector<std::thread> crew;
    crew.reserve(workers - 1);
    for (unsigned w = 1; w < workers; ++w) {
        // A thread the system will not start leaves its share to the others.
        try {
            crew.emplace_back(work, w);
        } catch (const std::system_error&) {
            break;
        }
    }
    work(0);
    for (std::thread& t : crew) t.join();
}

}  // namespace

unsigned crewSize() { return std::clamp(platform::usableProcessors(), 1u, 8u); }

CrewAtWork::CrewAtWork(std::size_t jobs, unsigned workers, std::function<void(std::size_t, unsigned)> job) {
    auto all = [jobs, workers, job = std::move(job)] { runOnCrew(jobs, workers, job); };
    try {
        thread_ = std::thread(all);
    } catch (const std::system_error&) {
        all();  // no thread to spare: the work is done before going on
    }
}

CrewAtWork::~CrewAtWork() { wait(); }

void CrewAtWork::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace qx::exporter
