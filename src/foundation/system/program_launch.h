#pragma once
// Starting other programs, opening documents and running the registration
// code of COM server programs and libraries.
//
// A program is always started with an argument vector (posix_spawn), never
// through a shell: the program name stays one piece and the parameter text
// is split into words (SplitParameterWords); each word arrives as one
// argument, exactly as written, so nothing in the parameters can change which
// program runs or what it is given. A program name without a folder is
// looked up in the absolute folders of the search path (PATH), never in the
// current folder; a name with a folder is mapped from the Windows form
// (MapPath). Texts are Windows-1252 and reach the new program as UTF-8.
//
// The start-up record (TStartupInfo) says what the new program gets as its
// standard input, output and error and how it is shown. A start shown
// leaves the program the caller's standard output and error; a start hidden
// connects them to nothing, so nothing of it appears where the caller's
// output goes (a window program's own windows are its own business: X has
// no start-up window state). Descriptors of the caller above standard error
// are never handed on; "handle inheritance" decides whether the standard
// handles a record names reach the program at all.
//
// The starting routines do not wait for the program. Programs that have
// ended are reaped at every start and by ReapStartedPrograms, so no ended
// child stays behind as a zombie; only ShellOpenEx hands its program to the
// caller, who waits for it (WaitStartedProgram) or gives it back
// (CloseProcessHandle).
//
// Hooks: DocumentLauncher, the program that opens documents (default
// "xdg-open"); tests install a recording one.

#include <sys/types.h>

#include <cstdint>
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

// Window states of a start.
inline constexpr std::uint16_t SW_HIDE = 0;
inline constexpr std::uint16_t SW_SHOWNORMAL = 1;
inline constexpr std::uint16_t SW_SHOW = 5;

// Flags of the start-up record: the show state is given; the standard
// handles are given.
inline constexpr std::uint32_t STARTF_USESHOWWINDOW = 0x0001;
inline constexpr std::uint32_t STARTF_USESTDHANDLES = 0x0100;

// The mask of ShellOpenEx: the started program is handed to the caller.
inline constexpr std::uint32_t SEE_MASK_NOCLOSEPROCESS = 0x40;

// Standard handles in a start-up record and output handles of
// StartProcessRedirected: kOutputInherited is the caller's own handle,
// kOutputNone connects the program's handle to nothing (/dev/null); any
// other value is an open file descriptor of the caller.
inline constexpr int kOutputInherited = -1;
inline constexpr int kOutputNone = 0;

// The start-up record of a new program.
struct TStartupInfo {
    std::uint32_t size = sizeof(TStartupInfo);
    std::uint32_t flags = 0;
    std::uint16_t showWindow = SW_HIDE;  // with STARTF_USESHOWWINDOW
    int stdInput = kOutputInherited;     // the three with STARTF_USESTDHANDLES
    int stdOutput = kOutputInherited;
    int stdError = kOutputInherited;
};

// Clears the record; show state SW_SHOWNORMAL when shown or when outputHandle
// is kOutputInherited, else SW_HIDE. When outputHandle is not
// kOutputInherited, the standard handles are given too: the caller's input
// and error, outputHandle as the output.
void InitStartupInfo(int outputHandle, bool shown, TStartupInfo& info);

// The started program; pid -1 when none was started.
struct TProcessInformation {
    pid_t pid = -1;
};

// Starts program with the words of params, in folder (Windows form; empty:
// the caller's current folder), with the start-up record. inherit: the
// standard handles the record names reach the program (without it a named
// descriptor cannot: that handle is connected to nothing). ok = started;
// errorText = the system's text of a failed start (empty after success).
// The program belongs to the caller (see CloseProcessHandle).
void CreateProcessCore(std::string_view program, std::string_view params, std::string_view folder,
                       bool inherit, const TStartupInfo& startupInfo,
                       TProcessInformation& processInfo, std::string& errorText, bool& ok);

// Gives a started program back: it is reaped once it has ended, nobody
// waits for it.
void CloseProcessHandle(pid_t pid);

// What a start reports.
struct TProgramStart {
    bool ok = false;
    pid_t pid = -1;         // the started program; -1 when none was started
    int error = 0;          // the system error number of a failed start
    std::string errorText;  // its text (GetSystemErrorText); empty after success
};

// Starts program with the words of params, in folder, shown, its standard
// output as outputHandle says (see above), and hands it to the reaper; the
// caller may still wait for it (WaitStartedProgram).
TProgramStart StartProgram(std::string_view program, std::string_view params,
                           std::string_view folder, int outputHandle);

// The simple start: program with the words of params, in the given window
// state (SW_HIDE: its standard output and error go nowhere). The result is
// 33 when it started, else the system error number clipped to 1..32.
int WinExec(std::string_view program, std::string_view params, std::uint16_t showState);

// Nothing (code 0, ok false) for an empty program; else WinExec with SW_SHOW
// or SW_HIDE; code its result; ok = code > 32.
void ExecProgram(std::string_view program, std::string_view params, bool shown, bool& ok,
                 int& code);
void ExecProgramShown(std::string_view program, std::string_view params, bool& ok, int& code);

// Start in a folder, shown, with its standard output connected to nothing and
// no handle inheritance; ok = started, errorText = the system's text of a
// failed start.
void StartProcess(std::string_view program, std::string_view params, std::string_view folder,
                  std::string& errorText, bool& ok);
// Start hidden with the standard output as outputHandle says (see above) and
// handle inheritance.
void StartProcessRedirected(std::string_view program, std::string_view params,
                            std::string_view folder, int outputHandle, std::string& errorText,
                            bool& ok);

// The program that opens documents (a program name as FindProgramFile takes
// it); "xdg-open" until set. It gets the file as its first argument and the
// words of the parameters after it.
const std::string& DocumentLauncher();
void SetDocumentLauncher(std::string_view program);

// Opens a file with the given program (a program name as FindProgramFile
// takes it), shown: the file (its Linux path) is the program's one
// argument, whatever it holds.
TProgramStart OpenFileWith(std::string_view program, std::string_view file);

// Opens a file (or an address) with the launcher, SW_SHOWNORMAL; code as
// WinExec's, ok = code > 32. The desktop knows only the verb "open" (or
// none): another verb has no program that carries it out (code 31, nothing
// is started).
void ShellOpen(std::string_view verb, std::string_view file, std::string_view params, bool& ok,
               int& code);
void OpenDocument(std::string_view file, bool& ok, int& code);
// The same in the given show state, handing the started launcher to the
// caller: processHandle is its pid (-1 when none started), which the caller
// waits for (WaitStartedProgram) or gives back (CloseProcessHandle).
void ShellOpenEx(std::string_view verb, std::string_view file, std::string_view params,
                 std::uint16_t show, bool& ok, pid_t& processHandle);

// Starts program + " /regserver" (doRegister) or " /unregserver" with the
// default start-up record and handle inheritance, without waiting for it;
// ok = it started.
void Registerexe(std::string_view program, bool doRegister, bool& ok);
// Loads the library and calls its "DllRegisterServer" (doRegister) or
// "DllUnregisterServer"; message "Not loaded <library>", "<library>:CantFindProc
// <routine>", "Failed <library> <routine>" (non-zero result) or "Success
// <library> <routine>" (ok). The library is released again in every case.
void RegisterDll(std::string_view library, bool doRegister, std::string& message, bool& ok);

// Reaps the started programs that have ended; their count.
int ReapStartedPrograms();
// Waits up to timeoutMs for a started program to end; true with its exit
// code (128 + the signal for a program ended by a signal) when it ended.
bool WaitStartedProgram(pid_t pid, int timeoutMs, int& exitCode);

}  // namespace valdoran
