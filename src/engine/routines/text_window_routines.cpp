// The text window routines: loadtextfile, storetextfile, closetextfile and
// showtextfile, on the windows of text_windows.h.
//
// Window numbers are the arguments rounded to a byte; numbers outside 1..5
// do nothing and do not fail. File names (the display texts of two text
// variables, joined) are confined to the project's folder
// (routine_file_names.h).

#include <string>
#include <vector>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/target_routine_support.h"
#include "engine/routines/routine_file_names.h"
#include "engine/routines/text_windows.h"
#include "foundation/files/files.h"
#include "foundation/files/text_file.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/system_error.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/short_string.h"
#include "project/names/element_names.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

ITextWindows* Installed = nullptr;

// Table indices (fixed forever: compiled code stores them).
enum TextWindowProcedure : int {
    prLoadtextfile = 192,
    prClosetextfile = 193,
    prShowtextfile = 194,
    prStoretextfile = 196,
};

constexpr std::size_t kWindowFileNameLength = 80;
constexpr std::size_t kMemoLineLength = 255;

// The window number of argument k; 0 when it is none of the five.
int WindowArg(const TSysParamBlock& block, int k) {
    const int nr = RealToByte(ArgValue(block, k));
    return nr >= 1 && nr <= kTextWindowCount ? nr : 0;
}

std::string& FileOf(int nr) {
    return TextWindowFiles()[static_cast<std::size_t>(nr - 1)];
}

// Appends the lines of a text file; false when it cannot be opened.
bool AppendFileLines(std::string_view path, std::vector<std::string>& lines) {
    TTextFile file;
    if (!OpenTextRead(file, path)) return false;
    std::string line;
    while (file.ReadLine(line)) lines.push_back(line);
    file.Close();
    return true;
}

// Replaces a text file by the lines (through a temporary file beside it, so
// a failed write leaves the old file as it was); a failure shows the file
// name and the system's text.
bool SaveLines(std::string_view path, const std::vector<std::string>& lines) {
    TTextFile file;
    bool ok = OpenTextWrite(file, path);
    try {
        if (ok) {
            for (const std::string& line : lines) WriteTextLine(file, ClipText(line, kMemoLineLength));
            file.Close();
        }
    } catch (const std::exception&) {
        file.Discard();
        ok = false;
    }
    if (!ok) ShowMessageText(std::string(path) + ":" + SystemErrorText(GetLastErrorCode()));
    return ok;
}

// The window's lines to its file: always when `always`, else only for a
// window that may be written and holds more than one line. Only changed
// windows are written. The window keeps the name it was loaded with; the
// name is found in the project folder now. A window whose text could not be
// written stays changed; false then.
bool StoreWindow(const RoutineContext& c, ITextWindows& w, int nr, bool always) {
    if (!w.Exists(nr) || !w.Modified(nr)) return true;
    const std::vector<std::string> lines = w.Lines(nr);
    if (!always && (w.ReadOnly(nr) || lines.size() <= 1)) return true;
    if (!FileOf(nr).empty()) {
        std::string path;
        if (!ProjectFilePath(c.fileNames, FileOf(nr), path)) {
            ShowMessageText(RefusedFileNameText(FileOf(nr)));
            return false;
        }
        if (!SaveLines(path, lines)) return false;
    }
    w.SetModified(nr, false);
    return true;
}

// The files that match a pattern, their lines one after the other.
std::vector<std::string> MatchingFilesLines(const std::string& pattern) {
    std::vector<std::string> lines;
    const std::size_t cut = pattern.find_last_of('\\');
    const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    TFileSearch search;
    std::string name;
    for (bool found = FindFirstFileName(pattern, false, search, name); found;
         found = FindNextFileName(search, name))
        AppendFileLines(folder + name, lines);
    return lines;
}

// loadtextfile(Name1, Name2, Nr, isfmask, readonly, show, Fehler).
void LoadTextFile(SysRoutineDispatcher& d, RoutineContext& c, TSysParamBlock& block, bool& ok) {
    ProjectModel& m = c.model;
    SetArgValue(block, 7, 1);
    const int nr = WindowArg(block, 3);
    const int first = WordArg(block, 1);
    const int second = WordArg(block, 2);
    if (nr == 0 || !CheckTextVarNr(m, first) || !CheckTextVarNr(m, second)) return;
    const std::string name = TextVarDisplayText(c, first) + TextVarDisplayText(c, second);
    std::string path;
    ITextWindows* w = Installed;
    if (w == nullptr) {
        ok = false;
        d.ProtocolRoutineError(false, prLoadtextfile, "kein Textfenster vorhanden");
        return;
    }
    if (!ProjectFilePath(c.fileNames, name, path)) {
        ok = false;
        d.ProtocolRoutineError(false, prLoadtextfile, RefusedFileNameText(name));
        return;
    }
    SetArgValue(block, 7, 0);
    const int mask = RealToByte(ArgValue(block, 4));
    if (!w->Exists(nr))
        w->Create(nr, ShownPath(name), RealToByte(ArgValue(block, 5)) != 0);
    else
        StoreWindow(c, *w, nr, false);
    FileOf(nr) = ClipText(name, kWindowFileNameLength);
    std::vector<std::string> lines;
    if (mask == 0) {
        if (!AppendFileLines(path, lines)) lines = {c.lastMenuLine};
    } else {
        lines = MatchingFilesLines(path);
        if (mask == 2) {
            std::string target = path;
            std::erase(target, '*');
            SaveLines(target, lines);
        }
    }
    w->SetLines(nr, lines);
    w->SetModified(nr, false);
    w->SetCaption(nr, ShownPath(name));  // the file as this machine names it
    w->Show(nr, RealToByte(ArgValue(block, 6)) != 0);
}

}  // namespace

void InstallTextWindows(ITextWindows* windows) {
    Installed = windows;
}

ITextWindows* TextWindows() {
    return Installed;
}

std::array<std::string, kTextWindowCount>& TextWindowFiles() {
    static std::array<std::string, kTextWindowCount> files;
    return files;
}

void RegisterTextWindowRoutines(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterProcedure(prLoadtextfile, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            LoadTextFile(d, c, block, ok);
                        }));
    d.RegisterProcedure(prStoretextfile, GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            const int nr = WindowArg(block, 1);
                            if (nr != 0 && Installed != nullptr) StoreWindow(c, *Installed, nr, false);
                        }));
    // A window whose text could not be written is kept, with its text, so
    // the operator's edits are not lost.
    d.RegisterProcedure(prClosetextfile, GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            const int nr = WindowArg(block, 1);
                            if (nr == 0 || Installed == nullptr || !Installed->Exists(nr)) return;
                            if (StoreWindow(c, *Installed, nr, true)) Installed->Destroy(nr);
                        }));
    d.RegisterProcedure(prShowtextfile, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            const int nr = WindowArg(block, 1);
                            if (nr != 0 && Installed != nullptr && Installed->Exists(nr))
                                Installed->Show(nr, RealToByte(ArgValue(block, 2)) != 0);
                        }));
}

}  // namespace valdoran
