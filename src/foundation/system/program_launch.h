#pragma once
// Starting other programs and opening documents.
//
// A program is always started with an argument vector (posix_spawn), never
// through a shell: the parameter text is split into words (SplitParameterWords)
// and each word arrives as one argument, exactly as written. A program name
// without a folder is looked up in the absolute folders of the search path
// (PATH), never in the current folder; a name with a folder is mapped from
// the Windows form (MapPath). Texts are Windows-1252 and reach the new
// program as UTF-8.
//
// The starting routines do not wait for the program. Programs that have
// ended are reaped at every start and by ReapStartedPrograms, so no ended
// child stays behind as a zombie.
//
// COM server registration (Registerexe, RegisterDll) runs a program's or a
// library's own registration code; this platform has no COM servers, so both
// report that it is not available and start nothing.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace valdoran {

// The words of a parameter text: runs of characters separated by blanks and
// tabs; a run in double quotes belongs to one word (blanks included, the
// quotes dropped), "" gives an empty word. Nothing else is interpreted.
std::vector<std::string> SplitParameterWords(std::string_view params);

// The file a program name starts (a Linux path): a name with "\" or "/" or a
// drive mapped by MapPath; a bare name the first executable file of that
// name in an absolute folder of PATH. Empty when there is none.
std::string FindProgramFile(std::string_view program);

// What a start reports.
struct TProgramStart {
    bool ok = false;
    pid_t pid = -1;         // the started program; -1 when none was started
    int error = 0;          // the system error number of a failed start
    std::string errorText;  // its text (GetSystemErrorText); empty after success
};

// Output handles of StartProcessRedirected: kOutputInherited leaves the
// caller's standard output to the program, kOutputNone connects it to
// nothing (/dev/null); any other value is an open file descriptor that
// becomes the program's standard output.
inline constexpr int kOutputInherited = -1;
inline constexpr int kOutputNone = 0;

// Starts program with the words of params, in folder (Windows form; empty:
// the caller's current folder), its standard output as outputHandle says.
// Descriptors of the caller above standard error are not handed on.
TProgramStart StartProgram(std::string_view program, std::string_view params,
                           std::string_view folder, int outputHandle);

// The simple start: nothing (code 0, ok false) for an empty program; else
// the program is started (shown has no meaning here); code is 33 when it
// started, else the system error number clipped to 1..32; ok = code > 32.
void ExecProgram(std::string_view program, std::string_view params, bool shown, bool& ok,
                 int& code);
void ExecProgramShown(std::string_view program, std::string_view params, bool& ok, int& code);

// Start in a folder with the caller's standard output; ok = started,
// errorText = the system's text of a failed start.
void StartProcess(std::string_view program, std::string_view params, std::string_view folder,
                  std::string& errorText, bool& ok);
// The same with the standard output as outputHandle says (see above).
void StartProcessRedirected(std::string_view program, std::string_view params,
                            std::string_view folder, int outputHandle, std::string& errorText,
                            bool& ok);

// Opens a file (or an address) with the desktop's associated program
// ("xdg-open"), as ExecProgram reports it. The verb is not used: the desktop
// knows only "open".
void ShellOpen(std::string_view verb, std::string_view file, std::string_view params, bool& ok,
               int& code);
void OpenDocument(std::string_view file, bool& ok, int& code);

// Not available on this platform: ok false, nothing is started; message is
// "COM-Registrierung ist auf diesem System nicht verfügbar".
void Registerexe(std::string_view program, bool doRegister, bool& ok);
void RegisterDll(std::string_view library, bool doRegister, std::string& message, bool& ok);

// Reaps the started programs that have ended; their count.
int ReapStartedPrograms();
// Waits up to timeoutMs for a started program to end; true with its exit
// code (128 + the signal for a program ended by a signal) when it ended.
bool WaitStartedProgram(pid_t pid, int timeoutMs, int& exitCode);

}  // namespace valdoran
