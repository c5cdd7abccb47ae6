#pragma once
// The program that the compiler makes from an exported project: the
// compiler runs as a program of its own (an argument vector, never a
// shell); the background tick looks whether it has ended, and when it
// ended well and its program file is there, copies that file into the
// parent of its folder and offers to start it. The loop never waits for
// the compiler.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace valdoran {

struct TCompiledExeWait {
    bool waiting = false;
    pid_t pid = -1;
    std::string exeFile;  // the program file the compiler is to produce
};
TCompiledExeWait& CompiledExeWait();

// Starts the compiler with the words of params in folder; false with the
// system's text in message when it cannot start (nothing waits then).
bool StartCompiledExeWait(std::string_view compiler, std::string_view params, std::string_view folder,
                          std::string_view exeFile, std::string& message);
// The background tick's look: nothing while the compiler runs; a compiler
// that failed is reported with its exit code, a missing program file with
// "Keine Exe-Datei gefunden"; else the copy (through a temporary file) and
// the question "Exe Starten?".
void WaitForCompiledExe();

}  // namespace valdoran
