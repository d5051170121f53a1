// Start-up to the first drawn menu: the real binary plays a script that only
// takes a snapshot, against starting /bin/true in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

int run(const char* const argv[]) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string scriptFile() {
    static std::string path = [] {
        char tmpl[] = "/tmp/qx-bench-XXXXXX";
        int fd = mkstemp(tmpl);
        const char text[] = "<Snap first>\n";
        if (fd >= 0) {
            (void)!write(fd, text, sizeof text - 1);
            close(fd);
        }
        return std::string(tmpl);
    }();
    return path;
}

void BM_StartupToFirstMenu(benchmark::State& state) {
    std::string script = scriptFile();
    const char* argv[] = {QX_BINARY, "--script", script.c_str(), "--snap", "/dev/null", nullptr};
    for (auto _ : state) benchmark::DoNotOptimize(run(argv));
}
BENCHMARK(BM_StartupToFirstMenu)->Unit(benchmark::kMillisecond);

void BM_BaselineSpawnTrue(benchmark::State& state) {
    const char* argv[] = {"/bin/true", nullptr};
    for (auto _ : state) benchmark::DoNotOptimize(run(argv));
}
BENCHMARK(BM_BaselineSpawnTrue)->Unit(benchmark::kMillisecond);

}  // namespace
