// Starting a program and waiting for it, for the benchmarks that time the
// real binary: optionally in another directory, with variables added to
// the environment and the standard streams on /dev/null.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace qx::bench {

struct SpawnOptions {
    std::string directory;             // empty: the benchmark's own
    std::vector<std::string> setEnv;   // NAME=VALUE, replacing what the environment holds
    bool quiet = false;                // standard input, output and error on /dev/null
};

struct SpawnResult {
    int status = -1;       // as waitpid gives it; -1 when the program could not start
    double seconds = 0;    // from the spawn to the end of the wait
    double cpuSeconds = 0; // the program's user and system time
    bool exited(int code) const { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

inline SpawnResult spawnProgram(const std::vector<std::string>& args, const SpawnOptions& opts = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> env(opts.setEnv);
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        const std::size_t nameLength = eq ? static_cast<std::size_t>(eq - *e) : std::strlen(*e);
        bool replaced = false;
        for (const std::string& s : opts.setEnv)
            replaced = replaced || (s.size() > nameLength && s.compare(0, nameLength, *e, nameLength) == 0 && s[nameLength] == '=');
        if (!replaced) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!opts.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, opts.directory.c_str());
    if (opts.quiet) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    SpawnResult r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = status;
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return r;
}

}  // namespace qx::bench
