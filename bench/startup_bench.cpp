// Start-up to the first drawn menu: the real binary plays a script that only
// takes a snapshot, against starting /bin/true in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "spawn_program.h"

namespace {

using qx::bench::spawnProgram;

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
    for (auto _ : state) benchmark::DoNotOptimize(spawnProgram({QX_BINARY, "--script", script, "--snap", "/dev/null"}).status);
}
BENCHMARK(BM_StartupToFirstMenu)->Unit(benchmark::kMillisecond);

void BM_BaselineSpawnTrue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(spawnProgram({"/bin/true"}).status);
}
BENCHMARK(BM_BaselineSpawnTrue)->Unit(benchmark::kMillisecond);

}  // namespace
