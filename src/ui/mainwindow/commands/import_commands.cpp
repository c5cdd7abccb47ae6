/*
 * Brings variables, IO variables, a process or a visualisation data set from another project's
 * files into the open one. Each import asks for the other project, whose base name plus a suffix
 * gives the files, and reads them into tables of its own; the open model is touched only after
 * those reads have succeeded. Table and process imports then bring the element use up to date, and
 * a finished import repaints the window. Order matters most in ImportProzess, where statements and
 * conditions must have their places here before the process's references can be mapped to them.
 */
#include "ui/mainwindow/commands/import_commands.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "editing/elements/element_commands.h"
#include "editing/elements/element_import.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "project/visu/visu_datasets.h"
#include "project/files/file_names.h"
#include "foundation/text/cp1252.h"
#include "project/files/process_file.h"
#include "project/files/project_files.h"
#include "project/model/message_shortcuts.h"
#include "project/variables/variable_access.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProzessImport = 545;
constexpr TCommandCode kCmdVariableImport = 546;
constexpr TCommandCode kCmdIOVariableImport = 547;
constexpr TCommandCode kCmdDatensatzImport = 553;

// The base name (path without ".PRJ") of the project picked; empty when
// the choice was cancelled.
std::string AskOtherProjekt(const char* title) {
    // Choosing "C:\P\Anlage.PRJ" gives "C:\P\Anlage", to which ProjektFileName adds the suffix of
    // each file needed.
    std::string name;
    if (!AskOpenFileName(nullptr, "Projektdatei", title, ".PRJ", name)) return {};
    return StripFileNameExt(name);
}

// The common course of the variable and IO variable imports, which differ in record type, table
// size, file suffix, texts and the function that does the taking over.
template <class Rec, std::size_t N, class Import>
void ImportTable(ValdoranProgram& p, TACW& window, const char* title, const char* suffix,
                 const char* question, Import import) {
    const std::string base = AskOtherProjekt(title);
    if (base.empty()) return;
    auto other = std::make_unique<FixedTable<Rec, N>>();
    const std::string file = ProjektFileName(base, suffix);
    if (!ReadTableFile(file, *other)) {
        ShowMeldung("Datei nicht gefunden " + file);
        return;
    }
    // No is not a cancel here: the import runs with either answer, which only reaches the import
    // function as its singly argument.
    const bool singly = AskFrage(question);
    import(p.Model(), *other, singly);
    // The tables have changed, so the element use is worked out anew before the window is painted
    // from it.
    ElementUseAnalysis(p.Model()).UpdateElementUse();
    RepaintWindow(window);
}

// The process file's names (cut to 40) and the choice among them; the
// chosen number, 0 when cancelled.
int AskOtherProzess(const std::string& file) {
    std::array<TShortStr<80>, kMaxProzesse> names{};
    const int count = int(ListProzessNames(file, names));
    if (count == 0) {
        ShowMeldung("Datei nicht gefunden " + file);
        return 0;
    }
    std::int16_t chosen = 1;
    // The list counts from 1 and the array from 0. The lambda refers to the local names, so it
    // must not be kept beyond this call.
    const auto text = [&names](int i) { return ClipText(names[std::size_t(i - 1)].view(), 40); };
    if (!AskListChoiceTexts(nullptr, "Prozess einfügen"_cp, "Prozess", text, 1, std::uint8_t(count),
                            chosen))
        return 0;
    return chosen;
}

// A process of another project with the statements and conditions it
// uses: matched to the same ones here or appended, the process's numbers
// mapped; the settings dialog runs before anything is taken, so that a
// cancel leaves the project as it was.
void ImportProzess(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    // The stored count is forced into the valid range before it serves as a limit. A full project
    // is turned away before the user has to answer anything.
    const int count = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    if (count >= kMaxProzesse) {
        ShowNotPossible();
        return;
    }
    const std::string base = AskOtherProjekt("Importieren aus");
    if (base.empty()) return;
    const std::string processFile = ProjektFileName(base, ".PRZ");
    const int n = AskOtherProzess(processFile);
    if (n == 0) return;
    auto rec = std::make_unique<Prozess>();
    auto statements = std::make_unique<TAnweisungTable>();
    auto conditions = std::make_unique<TBedingungTable>();
    const std::string statementFile = ProjektFileName(base, ".AN2");
    const std::string conditionFile = ProjektFileName(base, ".BE2");
    // All three reads run while this array is built, even when the first one fails; the loop below
    // then reports the first failure in this order.
    const std::pair<std::string, bool> reads[] = {
        {processFile, ReadProzessNr(processFile, n, *rec)},
        {statementFile, ReadAnweisungFile(statementFile, *statements)},
        {conditionFile, ReadBedingungFile(conditionFile, *conditions)},
    };
    for (const auto& [file, read] : reads)
        if (!read) {
            ShowMeldung("Datei nicht gefunden " + file);
            return;
        }
    // The variable tables there, when a step waits on one of their variables.
    auto variables = std::make_unique<FixedTable<AVAR, kMaxVariablen>>();
    auto ioVariables = std::make_unique<FixedTable<IOVAR, kMaxIOVars>>();
    // The variable files are required only if a step waits on a variable of that kind, so a
    // process without such waits can be taken from a project that lacks them.
    bool waitsOnVar = false, waitsOnIOVar = false;
    for (int s = 1; s <= rec->UsedSteps(); ++s) {
        const TLogikblockRec& b = rec->Logikblock(s);
        // A link number of 0 or less means that the step has no link to map, whatever its class
        // says.
        if (b.waitLinkNr <= 0) continue;
        waitsOnVar |= NormalizeOperandClass(b.waitLinkClass) == kClassVar;
        waitsOnIOVar |= NormalizeOperandClass(b.waitLinkClass) == kClassIOVar;
    }
    const std::string variableFile = ProjektFileName(base, ".RAV");
    const std::string ioVariableFile = ProjektFileName(base, ".IV2");
    if (waitsOnVar && !ReadTableFile(variableFile, *variables)) {
        ShowMeldung("Datei nicht gefunden " + variableFile);
        return;
    }
    if (waitsOnIOVar && !ReadTableFile(ioVariableFile, *ioVariables)) {
        ShowMeldung("Datei nicht gefunden " + ioVariableFile);
        return;
    }
    // The answer 0 puts the process first, and the default puts it last: with 5 processes here, 5
    // leads to place 6 in the insertion below.
    std::int32_t behind = count;
    if (!AskLongint(nullptr, "Prozess einfügen hinter Prozess"_cp, "Nr:", 0, count, behind)) return;
    const auto& settings = ElementDialogs().prozess;
    // The last way out. The dialog works on the separate record; from ImportAnweisungen on the
    // model itself changes and no step returns early.
    if (settings && !settings(*rec)) return;
    if (!settings)
        ShowMeldung("Der  Prozessdialog  ist noch nicht verfügbar: das Element behält seine Vorgaben"_cp);
    // Each map is filled by its import and used right after it to renumber the record. If
    // statement 7 there became 12 here, an action naming 7 must name 12 before the process is
    // inserted, or it would refer to an unrelated statement of this project.
    TAnweisungMap statementMap;
    TBedingungMap conditionMap;
    ImportAnweisungen(m, *statements, statementMap);
    MapActionStatements(*rec, statementMap);
    ImportBedingungen(m, *conditions, conditionMap);
    MapInputConditions(*rec, conditionMap);
    // Comes with the variable tables read above, which stay as constructed when no step waits on
    // that kind of variable.
    MapWaitLinks(m, *rec, *variables, *ioVariables);
    InsertProzessAt(m, p.VisuSets(), int(behind) + 1, *rec);
    ElementUseAnalysis(m).UpdateElementUse();
    // The new process changes the flow picture, so a fresh layout is requested; without a main
    // window there is nothing to ask.
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    RepaintWindow(window);
}

// A data set of another project's visualisations (group 1) or control
// panels (group 2) copied whole into a data set here, a new one when the
// number lies beyond the last; the window's group decides.
void ImportVisuDatensatz(ValdoranProgram& p, TACW& window, int group) {
    const std::string base = AskOtherProjekt("Datensatz Importieren aus");
    if (base.empty()) return;
    const std::string kind = group == 2 ? "Bedienfeld" : "Visualisierung";
    const std::string file = ProjektFileName(base, group == 2 ? ".VS2" : ".VS1");
    if (!FileExists(file)) {
        ShowMeldung(" Datei " + file + " nicht vorhanden");
        return;
    }
    // The other project's group is held apart from the model. Its slot array is a separate
    // allocation and has to exist before the file is read into it.
    VisuGroup other;
    other.sets = std::make_unique<std::array<VisuDatensatzSlot, kVisuDatensaetze>>();
    std::size_t otherCount = 0;
    if (!ReadVisuGroupFile(file, other, otherCount)) {
        ShowMeldung(kind + " des Projekts " + base + " nicht gelesen");
        return;
    }
    if (otherCount == 0) {
        ShowMeldung(kind + " des Projekts " + file + " enthält keine Daten"_cp);
        return;
    }
    VisuDatasets& sets = p.VisuSets();
    const int count = sets.GetVisuDatensatzCount(group);
    std::int32_t source = 1;
    if (!AskLongint(window.Ref(), "Datensatz wählen"_cp,
                    "Datensatz(1-" + std::to_string(otherCount) + "):", 1, std::int32_t(otherCount), source))
        return;
    // The default is the last set here, which would be overwritten. With 3 sets the range is 1..4
    // and 4 appends; at the limit the range ends at the last existing set, so only overwriting
    // remains.
    std::int32_t target = std::max(1, count);
    const int last = std::min(count + 1, kMaxVisuDatensaetze);
    if (!AskLongint(window.Ref(), "Speichern als Datensatz", "Datensatz(1-" + std::to_string(count) + "):", 1,
                    last, target))
        return;
    // A new set must exist before the copy below can fill it. If adding is refused, the limit
    // check is called and the import ends with nothing copied.
    if (target > count) {
        bool ok = false;
        sets.AddDatensatz(group, ok);
        if (!ok) {
            VisuDatasets::CheckDatensatzLimit(count, ok);
            return;
        }
    }
    ProjectModel& m = p.Model();
    VisuGroup& own = group == 2 ? m.bedfeld : m.visu;
    // The set shown now gets its own head back before it is left.
    sets.ReloadVisuHeader(group);
    // Data set n lies in slot n - 1.
    (*own.sets)[std::size_t(target - 1)] = (*other.sets)[std::size_t(source - 1)];
    // The element count is kept beside the slot, not inside it. Without this line the copied set
    // would go with the count of the set it replaced.
    own.counts[std::size_t(target - 1)] = other.counts[std::size_t(source - 1)];
    // The copied set becomes the current one, and only then is the undo state saved, so that it
    // covers the copy as well as the selection.
    sets.SelectDatensatzAndSaveHeader(group, target);
    sets.SaveUndoState(group, true, "import");
    RepaintWindow(window);
}

}  // namespace

void RegisterImportCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // Captured by value in the handlers below, so the program object has to live as long as they
    // can be called.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdVariableImport, [p](TACW& window, TCommandCode) {
        ImportTable<AVAR, kMaxVariablen>(*p, window, "Variable Importieren aus", ".RAV",
                                         "nur bestimmte Variable importieren?", ImportVariablen);
    });
    r.Register(TDispatcher::Main, kCmdDatensatzImport, [p](TACW& window, TCommandCode) {
        // Only the control panel window imports into group 2; from any other window the data set
        // goes into group 1.
        ImportVisuDatensatz(*p, window, window.childIndex == cwBedienfeld ? 2 : 1);
    });
    r.Register(TDispatcher::Main, kCmdProzessImport,
               [p](TACW& window, TCommandCode) { ImportProzess(*p, window); });
    r.Register(TDispatcher::Main, kCmdIOVariableImport, [p](TACW& window, TCommandCode) {
        ImportTable<IOVAR, kMaxIOVars>(*p, window, "IO-Variable Importieren aus", ".IV2",
                                       "nur bestimmte IO-Variable importieren?",
                                       ImportIOVariablen);
    });
}

}  // namespace valdoran
