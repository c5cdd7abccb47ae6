/*
 * Routines are copied between a project's tables and the program-wide pools, and the pool and
 * keyword views are opened from here. A list window reports its selection into the window's
 * currentLine, which the copy and usage functions then read as a number counted from 1.
 * CopyPoolElement picks direction and table from the view type; each successful copy appends the
 * record, marks its owner changed and sorts the name index again.
 */
#include "ui/mainwindow/commands/pool_commands.h"

#include "engine/compiler/element_name_check.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "engine/language/tokens.h"
#include "lists/install_element_lists.h"
#include "lists/statements/statement_lists.h"
#include "project/model/change_flags.h"
#include "project/names/sorted_indexes.h"
#include "project/program/program_data_files.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProzedurenpool = 404;
constexpr TCommandCode kCmdFunktionenpool = 405;
constexpr TViewKind kViewPoolFunktionen = 68;
constexpr TViewKind kViewPoolProzeduren = 69;
constexpr std::uint16_t kMenuPoolProzeduren = 162;
constexpr std::uint16_t kMenuPoolFunktionen = 163;
constexpr TCommandCode kCmdPascalElemente = 568;
constexpr TCommandCode kCmdPascalElementUse = 569;
constexpr std::uint16_t kMenuPascalElemente = 179;
// The element name check's kinds of a function and a procedure.
constexpr int kNameKindFunktion = 3;
constexpr int kNameKindProzedur = 4;

std::string Trimmed(std::string s) {
    TrimStr(s);
    return s;
}

// Copying relies on this link: without it currentLine would not follow the list's selection. The
// callback holds the window's address, so the window has to outlive the list.
void Connect(TElementListWindow& list, TACW& window) {
    TACW* w = &window;
    list.selected = [w](int n) { w->currentLine = std::uint16_t(n); };
}

// Appends a copy of the routine to the table; false when it is full.
bool AppendRoutine(TProcFuncTable& table, const procfunctyp& routine) {
    if (table.count >= kPoolCapacity) return false;
    procfunctyp* slot = table.Find(table.count + 1);
    if (!slot) return false;
    *slot = routine;
    ++table.count;
    return true;
}

// The stored names are trimmed here but the argument is not, so the caller passes a trimmed name.
// The comparison is exact, including upper and lower case.
bool PoolHasName(const TProcFuncTable& pool, const std::string& name) {
    for (int n = 1; n <= std::min<int>(pool.count, kPoolCapacity); ++n)
        if (const procfunctyp* r = pool.Find(n); r && Trimmed(r->head.name.str()) == name) return true;
    return false;
}

// A project routine into its pool.
bool ToPool(ValdoranProgram& program, TACW& window, bool functions) {
    ProjectModel& m = program.Model();
    TProgramData& d = program.Data();
    const TProcFuncTable& project = functions ? *m.ufuncs : *m.uprocs;
    TProcFuncTable& pool = functions ? *d.lists.funcs : *d.lists.procs;
    const int n = window.currentLine;
    // A line outside 1..count gives nullptr, which the next test treats like a full pool: nothing
    // is copied.
    const procfunctyp* routine = n >= 1 && n <= int(project.count) ? project.Find(n) : nullptr;
    if (!routine || pool.count >= kPoolCapacity) return false;
    const std::string name = Trimmed(routine->head.name.str());
    // A duplicate name is allowed in the pool if the user agrees; the question appears only when
    // the name is already there.
    if (PoolHasName(pool, name) &&
        !AskFrage("Element mit dem Namen " + name + " existiert bereits im Pool. Dennoch hinzufügen?"_cp))
        return false;
    procfunctyp copy = *routine;
    copy.head.callCount = 0;  // the run's state stays with the project
    if (!AppendRoutine(pool, copy)) return false;
    // A pool belongs to the program's data, so the change is noted with its files and not in the
    // project's change flags.
    d.files.MarkChanged(functions ? pdFuncs : pdProcs);
    SortTableIndex(pool, functions ? m.nameIndexes.poolFuncs : m.nameIndexes.poolProcs);
    return true;
}

// A pool routine into the project.
bool FromPool(ValdoranProgram& program, TACW& window, bool functions) {
    ProjectModel& m = program.Model();
    TProgramData& d = program.Data();
    TProcFuncTable& project = functions ? *m.ufuncs : *m.uprocs;
    const TProcFuncTable& pool = functions ? *d.lists.funcs : *d.lists.procs;
    const int n = window.currentLine;
    const procfunctyp* routine = n >= 1 && n <= int(pool.count) ? pool.Find(n) : nullptr;
    if (!routine || project.count >= kPoolCapacity) return false;
    // The name is checked for the number the routine will get, one past the present count. Unlike
    // in the pool direction, the user cannot override a refusal.
    if (!CheckElementName(m, functions ? kNameKindFunktion : kNameKindProzedur, project.count + 1,
                          Trimmed(routine->head.name.str())))
        return false;
    if (!AppendRoutine(project, *routine)) return false;
    m.changeFlags[functions ? cfUfuncs : cfUprocs] = kChangedByEditor;
    // The index is sorted after the append so that it covers the new routine; sorting earlier
    // would leave it out.
    SortTableIndex(project, functions ? m.nameIndexes.ufuncs : m.nameIndexes.uprocs);
    m.listChanged[functions ? lkUfuncs : lkUprocs] = 1;
    return true;
}

}  // namespace

void ShowProzedurPool(ValdoranProgram& program, TACW& window) {
    EnterView(window, nullptr, kViewPoolProzeduren, kMenuPoolProzeduren, "Prozeduren-Pool");
    window.currentLine = 1;
    Connect(CreatePoolProcedureListWindow(program, window), window);
    // The list window was just built from the pool, so its pending change mark is cleared.
    program.Model().listChanged[lkPoolProcs] = 0;
}

void ShowFunktionPool(ValdoranProgram& program, TACW& window) {
    EnterView(window, nullptr, kViewPoolFunktionen, kMenuPoolFunktionen, "Funktionen-Pool");
    window.currentLine = 1;
    Connect(CreatePoolFunctionListWindow(program, window), window);
    program.Model().listChanged[lkPoolFuncs] = 0;
}

void ShowPascalElements(TACW& window) {
    // The painter counts the uses each time it draws the list.
    EnterView(window, nullptr, kViewPascalElemente, kMenuPascalElemente, "Pascal-Elemente");
    SetLineRange(window, 1, kLanguageTokens, 0);
    window.currentLine = 1;
    RepaintWindow(window);
}

void ShowPascalElementUse(ValdoranProgram& program, TACW& window) {
    if (window.viewType != kViewPascalElemente || !IsKeywordToken(window.currentLine)) {
        ShowWindowMessage(window, "Kein Pascal-Element gewählt"_cp);
        return;
    }
    ShowElementUsage(program, window, kUsageClassKeyword, window.currentLine);
}

// True means that the view is one of the four handled here, even when the copy failed; the message
// tells the user which it was.
bool CopyPoolElement(ValdoranProgram& program, TACW& window) {
    bool copied = false;
    switch (window.viewType) {
        case kViewProzeduren: copied = ToPool(program, window, false); break;
        case kViewFunktionen: copied = ToPool(program, window, true); break;
        case kViewPoolProzeduren: copied = FromPool(program, window, false); break;
        case kViewPoolFunktionen: copied = FromPool(program, window, true); break;
        default: return false;
    }
    ShowWindowMessage(window, copied ? "Element wurde kopiert" : "Element konnte nicht kopiert werden");
    RepaintWindow(window);
    return true;
}

void RegisterPoolCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers keep this pointer beyond the call, so the program object must outlive them.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdProzedurenpool,
               [p](TACW& window, TCommandCode) { ShowProzedurPool(*p, window); });
    r.Register(TDispatcher::Main, kCmdFunktionenpool,
               [p](TACW& window, TCommandCode) { ShowFunktionPool(*p, window); });
    r.Register(TDispatcher::Main, kCmdPascalElemente,
               [](TACW& window, TCommandCode) { ShowPascalElements(window); });
    r.Register(TDispatcher::Main, kCmdPascalElementUse,
               [p](TACW& window, TCommandCode) { ShowPascalElementUse(*p, window); });
    // The view's cleanup destroys its list window, and with it the selection callback that refers
    // to the main window.
    RegisterViewCleanup(kViewPoolProzeduren,
                        [](TACW&, std::uint16_t) { ElementListWindows().poolProcedures.reset(); });
    RegisterViewCleanup(kViewPoolFunktionen,
                        [](TACW&, std::uint16_t) { ElementListWindows().poolFunctions.reset(); });
}

}  // namespace valdoran
