#pragma once
// Runs a command through the shell and gathers what it writes on standard
// output: the tests' way to ask real tools (pdftotext, fpc, python3).

#include <cstdio>
#include <string>

namespace valdoran::testing_support {

struct TShellResult {
    std::string out;
    int status = -1;  // pclose's status; -1 when the command could not start
};

inline TShellResult RunShell(const std::string& command) {
    TShellResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, got);
    r.status = pclose(pipe);
    return r;
}

}  // namespace valdoran::testing_support
