// Other programs that read dBase files or compute the same figures, used
// by the tests where they are installed: a command's output, and a Python
// that has a module (dbfread, scipy).
#pragma once
#include <cstdio>
#include <string>

namespace qx::test {

// Runs a shell command; its standard output, and its exit status in *status.
inline std::string runCommand(const std::string& command, int* status) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        *status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    *status = ::pclose(p);
    return out;
}

// The Python interpreter that can import the module; empty when none can.
inline std::string pythonWithModule(const std::string& module) {
    for (const char* py : {"python3", "/usr/bin/python3"}) {
        int status = 0;
        runCommand(std::string(py) + " -c 'import " + module + "' 2>/dev/null", &status);
        if (status == 0) return py;
    }
    return {};
}

// The Python interpreter that can import dbfread; empty when none can.
inline std::string pythonWithDbfread() { return pythonWithModule("dbfread"); }

}  // namespace qx::test
