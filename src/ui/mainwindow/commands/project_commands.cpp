/*
 * Carries out the project commands of the main window and, for child windows, the choice of a
 * process and the variable lists. A command that brings in another project settles the name first,
 * offers to save the old project, opens the new one, and only then writes the history and renews
 * the caption and menu. That order matters, because the history entry is built from the session's
 * base after the switch. Going back to the saved state, or saving under the name already in use,
 * leaves the history as it is. The registered handlers hold the program object by reference, so
 * they may run only while it exists.
 */
#include "ui/mainwindow/commands/project_commands.h"

#include "engine/program/program_startup.h"
#include "foundation/drawing/cursors.h"
#include "foundation/text/cp1252.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/strings.h"
#include "project/model/change_marks.h"
#include "project/names/element_names.h"
#include "project/model/message_shortcuts.h"
#include "project/session/project_io.h"
#include "project/run/process_run.h"
#include "project/names/sorted_indexes.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/undo_statistics_commands.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {

namespace {

constexpr std::uint16_t kMainMenu = 170;
constexpr std::uint16_t kUserProgramMenu = 150;

std::string Title(ValdoranProgram& p) {
    return p.Model().param.projektname.str();
}

// The caption and the menu of the main window after another project.
void ShowProjektInMainWindow(TACW& window) {
    // Without a main window, the window the command came from gets the caption and the repaint
    // instead.
    TAW* main = MainWindow();
    TACW& shown = main ? *main : window;
    // Only a main window showing one of these two menus gets its menu shown anew; with another
    // menu up, that menu stays.
    if (main && (main->menuNumber == kMainMenu || main->menuNumber == kUserProgramMenu))
        main->ShowMainMenu();
    // The views entered from here on name the project now open.
    if (shown.viewStackDepth == 0) shown.captionPath = CaptionBase();
    shown.SetCaption(MainMenuCaption());
    RepaintWindow(shown);
}

// History names lie relative to the program folder when they are inside it,
// as the last-project file keeps them.
std::string StoredName(ValdoranProgram& p, const std::string& base) {
    return StripDirPrefix(base, StripTrailingChar(p.Data().programFolder, '\\'));
}

// The way back from StoredName: an empty, rooted or drive name passes unchanged, and another one
// gets the program folder put in front. The join adds no separator of its own.
std::string ResolvedName(ValdoranProgram& p, const std::string& stored) {
    if (stored.empty() || IsRootedPath(stored) || HasDriveColon(stored)) return stored;
    return p.Data().programFolder + stored;
}

// The current project goes into the history and the last-project file.
void Remember(ValdoranProgram& p, const std::string& title) {
    // The base is read from the session and not passed in, so this must run after the session has
    // switched to the new project.
    TProgramData& d = p.Data();
    AddToProjektHistory(d.history, StoredName(p, p.Session().base), title);
    d.files.MarkChanged(pdHistory);
    RememberLastProjekt(d, p.Session().base);
}

// A project's files are written into its folder, made when it is new.
void MakeFolderOf(const std::string& base) {
    // A base without a folder part gives an empty string, and then there is no folder to make.
    const std::string dir = GetFileDirNoSlash(base);
    if (!dir.empty()) ForceDirectory(dir);
}

// The dialog starts from the open project's base. That base is also what the caller finds in its
// variable after a cancel, so the result has to be tested before the name is used.
bool ChooseName(ValdoranProgram& p, TACW& window, const char* caption, bool open,
                std::string& base) {
    base = p.Session().base;
    return ChooseProjektFile(p.Session(), window.Ref(), Cp1252(caption), base, open);
}

void NewProjektCmd(ValdoranProgram& p, TACW& window) {
    std::string base;
    if (!ChooseName(p, window, "Name des neuen Projekts wählen", false, base)) return;
    // Picking the open project's own name, in upper or lower case, ends the command before
    // anything is asked, closed or written.
    if (UpperCaseStr(base) == UpperCaseStr(p.Session().base)) return;
    // The tutor closes while the new project is made; its first step is
    // done then, and it goes on with the next.
    const bool tutor = Tutor().active;
    Tutor().active = false;
    if (tutor) CloseModelessBox();
    if (p.Data().param.anwendermodus != 0) {
        p.Data().param.anwendermodus = 0;
        p.Data().MarkParamChanged();
    }
    // Must come before OpenProjekt, while the session still holds the old project.
    AskSaveProjekt(p.Session());
    MakeFolderOf(base);
    OpenProjekt(p.Session(), false, base);
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    // The entry gets an empty title here, while loading and saving under another name pass the
    // project's own.
    Remember(p, "");
    ShowProjektInMainWindow(window);
    if (tutor) {
        Tutor().active = true;
        Tutor().stepsDone[0] = 1;
        if (Tutor().showTutor) Tutor().showTutor();
    }
}

void SaveProjektCmd(ValdoranProgram& p, TACW& window) {
    // The backup step depends on a successful save; the repaint happens either way.
    if (SaveProjektFiles(p.Session(), p.Session().base)) BackupAfterSave(p);
    RepaintWindow(window);
}

// Compares the folder parts alone and ignores case: C:\Data\a and c:\data\b lie in the same
// folder.
bool SameFolder(const std::string& a, const std::string& b) {
    return UpperCaseStr(GetFileDirNoSlash(a)) == UpperCaseStr(GetFileDirNoSlash(b));
}

// The numbered profile data files (base + ".P" + n) go with the project.
void CopyProfilFiles(ValdoranProgram& p, const std::string& from, const std::string& to) {
    // The numbers start at 1, so a profilZahl of 2 looks for .P1 and .P2. A source file that does
    // not exist is skipped and the target is left untouched.
    for (int n = 1; n <= p.Model().param.profilZahl; ++n) {
        const std::string ext = ".P" + std::to_string(n);
        if (FileExists(from + ext)) CopyFileBlocks(from + ext, to + ext);
    }
}

void SaveProjektAsCmd(ValdoranProgram& p, TACW& window) {
    // A copy, not a reference: the session's base is read again as the target after SaveProjektAs,
    // and CopyProfilFiles still needs the source name then.
    const std::string old = p.Session().base;
    std::string base;
    // Answering no to the question opens the file dialog again; only a cancelled dialog leaves the
    // command. The question is asked only for a new name in the same folder when storage processes
    // exist.
    for (;;) {
        if (!ChooseName(p, window, "Projekt speichern unter", false, base)) return;
        const bool sameName = UpperCaseStr(base) == UpperCaseStr(old);
        // Storage processes name their measurement files after the folder.
        if (sameName || !SameFolder(base, old) || p.Model().speicherprozesse.Count() == 0 ||
            AskJaNein(window, "Die Messdateinamen beider Projekte sind identisch. Fortsetzen?"))
            break;
    }
    // The own name means a plain save: no folder is made, no profile file is copied and the
    // history stays.
    if (UpperCaseStr(base) == UpperCaseStr(old)) {
        SaveProjektFiles(p.Session(), old);
        return;
    }
    MakeFolderOf(base);
    SaveProjektAs(p.Session(), base);
    CopyProfilFiles(p, old, p.Session().base);
    Remember(p, Title(p));
    ShowProjektInMainWindow(window);
}

void LoadProjektCmd(ValdoranProgram& p, TACW& window) {
    std::string base;
    if (!ChooseName(p, window, "Projekt laden", true, base)) return;
    LoadProjektByName(p, window, base);
}

void ReloadProjektCmd(ValdoranProgram& p, TACW& window) {
    std::string changed;
    if (!IsProjektModified(p.Model(), changed)) {
        ShowWindowMessage(window, "Das Projekt wurde nicht geändert"_cp);
        return;
    }
    if (!AskJaNein(window, "Den letzten gespeicherten Zustand laden?")) return;
    TProjektSession& s = p.Session();
    // The slave communication is closed and the data cleared before the same base is read again.
    // No saving is offered, since the user has just agreed to drop the changes.
    CloseSlaveCom(s);
    ClearProjektData(s);
    LoadProjekt(s, s.base, s.FileName(pfProjekt), true);
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    RepaintWindow(window);
}

// A history entry whose project file is gone leaves the history (and the
// project menu) with the message; the project open stays.
void LoadHistoryEntry(ValdoranProgram& p, TACW& window, TCommandCode code) {
    TProgramData& d = p.Data();
    const int k = RangeIndex(kHistoryRange, code);
    const std::string base = ResolvedName(p, HistoryBase(d.history, k));
    if (base.empty()) return;
    if (!FileExists(base + ".PRJ")) {
        ShowFileMissing(base + ".PRJ");
        // The history is marked for writing only when an entry was really removed.
        if (RemoveFromProjektHistory(d.history, k)) d.files.MarkChanged(pdHistory);
        ShowProjektInMainWindow(window);
        return;
    }
    LoadProjektByName(p, window, base);
}

void SelectProzessCmd(ValdoranProgram& p, TACW& window, TCommandCode code) {
    const int n = RangeIndex(kProzessRange, code);
    if (!SelectProzess(p.Model(), n)) return;
    // The name is added to the base caption, not to the one now shown, so choosing several
    // processes in turn does not string their names together.
    const std::string base =
        window.childIndex == 0 ? CaptionBase() : ChildBaseCaption(window.childIndex);
    window.SetCaption(base + " " + GetProzessName(p.Model(), n));
    RepaintWindow(window);
}

// The user-program mode's lists of variables and IO variables.
void EnterVariableList(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    // Leaving here also keeps entries[1] below from being read when there are no variables.
    const int count = int(m.variablen.Count());
    if (count == 0) return;
    SortVariableIndex(m);
    window.currentLine = m.nameIndexes.variablen.entries[1];
    EnterView(window, nullptr, 13, 152, "Variable");
    TLineRange& r = window.verticalRange;
    r.minimum = 1;
    // The range runs 20 lines past the number of variables: 5 of them give 1 to 25. The sum has to
    // fit into 16 bits.
    r.maximum = std::int16_t(count + 20);
    r.position = r.requested = 1;
    RepaintWindow(window);
}

void EnterIOVariableList(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    if (m.iovars.Count() == 0) return;
    // The index has to be sorted before its entry 1 is taken as the current line.
    SortIOVariableIndex(m);
    window.currentLine = m.nameIndexes.ioVariablen.entries[1];
    EnterView(window, nullptr, 14, 149, "IO-Variable");
    RepaintWindow(window);
}

}  // namespace

// The suspend counter stays raised from the question until the caption is renewed. It is lowered
// before process 1 is selected, and the function has no early return that could leave it raised.
void LoadProjektByName(ValdoranProgram& p, TACW& window, const std::string& name) {
    ++SuspendCounter;
    AskSaveProjekt(p.Session());
    {
        // The inner block takes the hourglass away as soon as opening is done, before the history
        // and the window are dealt with.
        const THourglass busy(&window);
        OpenProjektChecked(p.Session(), true, name);
    }
    Remember(p, Title(p));
    ShowProjektInMainWindow(window);
    --SuspendCounter;
    SelectProzess(p.Model(), 1);
}

void RegisterProjektCommands(TCommandRegistry& r, ValdoranProgram& p) {
    using D = TDispatcher;
    // Fits handlers that do not need the command code to the registry's signature. The function
    // pointer is captured by value, because the parameter is gone once this call returns.
    const auto on = [&p](void (*command)(ValdoranProgram&, TACW&)) {
        return [&p, command](TACW& window, TCommandCode) { command(p, window); };
    };
    r.Register(D::Main, kCmdNeuProjekt, on(NewProjektCmd));
    r.Register(D::Main, kCmdLadenProjekt, on(LoadProjektCmd));
    r.Register(D::Main, kCmdSpeichernProjekt, on(SaveProjektCmd));
    r.Register(D::Main, kCmdSpeichernUnter, on(SaveProjektAsCmd));
    r.Register(D::Main, kCmdReloadProjekt, on(ReloadProjektCmd));
    r.RegisterRange(D::Main, kHistoryRange.first, kHistoryRange.last,
                    [&p](TACW& window, TCommandCode code) { LoadHistoryEntry(p, window, code); });
    r.Register(D::Child, 355, on(EnterVariableList));
    r.Register(D::Child, 394, on(EnterIOVariableList));
    r.RegisterRange(D::Child, kProzessRange.first, kProzessRange.last,
                    [&p](TACW& window, TCommandCode code) { SelectProzessCmd(p, window, code); });
}

}  // namespace valdoran
