/*
 * Edits, copies, renames, deletes, shows and evaluates measurement files in answer to numbered
 * window commands. The file commands take their input from the program-wide
 * MessdateiCommands().current, which OpenMessdateiForView replaces once a file has proved readable
 * and holds rows. The evaluation commands instead take the window's current line as a storage
 * process number, load that file's rows and ask for a date. Their results go into program-wide
 * state before the window enters the evaluation view, because painting happens later and, for the
 * month view, reads nothing but that state. RegisterMeasurementFileCommands connects the command
 * numbers and the month painter, so it has to run before either can be used.
 */
#include "ui/mainwindow/commands/measurement_file_commands.h"

#include <algorithm>
#include <filesystem>

#include "dialogs/measure/measurement_tool_dialogs.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/compile_context.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/interpreter/interpreter.h"
#include "engine/program/program_startup.h"
#include "project/code/routine_descriptor.h"
#include "project/code/routine_records.h"
#include "foundation/drawing/cursors.h"
#include "foundation/files/path_map.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/storage/storage_lists.h"
#include "measure/files/column_operations.h"
#include "measure/files/measurement_file.h"
#include "measure/files/measurement_file_ranges.h"
#include "measure/graphs/measurement_graph.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/day_evaluation.h"
#include "measure/recording/storage_files.h"
#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewTagesauswertung = 513;
// MonthEvaluation enters the view under this kind and the painter is registered under it, so both
// must go on using the same constant.
constexpr TViewKind kViewMonatsauswertung = 514;
constexpr TMenuNumber kMenuAuswertung = 171;

// The name relative to the project folder when it lies inside it.
std::string InFolder(ValdoranProgram& p, const std::string& name) {
    const std::string folder = p.FileNames().Name(pfFolder);
    // A prefix test that ignores case: with the folder "C:\P\" the name "c:\p\A.SDT" gives
    // "A.SDT". A name shorter than the folder cannot match and comes back whole, as does every
    // name when the folder is empty.
    if (!folder.empty() && UpperCaseStr(name.substr(0, std::min(name.size(), folder.size()))) == UpperCaseStr(folder))
        return name.substr(folder.size());
    return name;
}

// The rows of a column operation that were not written (a value the file's
// cells cannot hold, a failed read or write), with the first of them.
void ReportFailedRows(const TColumnOperationResult& result) {
    // With no failed rows nothing is shown, so callers can pass in each result without testing it
    // first.
    if (result.failedRows > 0)
        ShowFehlerMeldung(std::to_string(result.failedRows) + " Datensätze nicht bearbeitet, erster: "_cp +
                          std::to_string(result.firstFailedRow));
}

// The name is both the proposal and the answer. It changes only when the dialog is confirmed; a
// cancelled dialog and an absent dialog service both give false and leave it as it was.
bool AskSdt(ValdoranProgram& p, TACW& window, const std::string& caption, bool open, std::string& name) {
    auto& ask = p.Session().services.askFileName;
    if (!ask) return false;
    TFileChoice choice{caption, name, open, "*.SDT", ".SDT", "Speicherdatei"};
    if (!ask(&window, choice)) return false;
    name = choice.name;
    return true;
}

// True only for a named file whose header can be read and whose column count lies in
// 1..kMessdateiMaxSpalten. Callers index the header's arrays by that count, so they must leave on
// false before touching the header. No message is shown here.
bool CurrentHeader(TMessdateiHeaderRec& header, std::int32_t& rows) {
    const std::string& name = MessdateiCommands().current;
    return !name.empty() && ReadMessdateiHeader(name, header, rows) && header.spaltenzahl >= 1 &&
           header.spaltenzahl <= kMessdateiMaxSpalten;
}

// A graph window that shows the file; 0 for none.
int ShownInWindow(const std::string& name) {
    // A window counts only while inUse is nonzero, which is why DeleteCmd clears that field when
    // it takes the window away. The search stops at the lowest matching window number, even if
    // several windows show the file.
    for (int n = 1; n <= kGraphWindowCount; ++n)
        if (TGrafikWindow* w = GrafikWindow(n);
            w && w->inUse != 0 && UpperCaseStr(w->fs->fileName.str()) == UpperCaseStr(name))
            return n;
    return 0;
}

// The storage processes' last times after a file changed.
void RefreshLastTimes(ValdoranProgram&) {
    // Does nothing when no measurement files are installed, so commands may call it regardless.
    if (SpeicherprozessDateien* files = InstalledMeasurementFiles()) files->UpdateAllLastTimes();
}

// "zu bearbeitende Funktion wählen" over the value columns (the time column
// has no name or unit to edit), from the window's selected one.
bool ChooseColumn(TACW& window, const TMessdateiHeaderRec& header, int& column) {
    // Translates between the list's index from 0 and the column number from 1: a current line of 3
    // preselects index 2, and confirming that gives column 3. The column is set only when the
    // result is true.
    const int n = header.spaltenzahl;
    TChoiceTextArray texts{}, hints{};
    for (int k = 1; k <= std::min(n, 80); ++k)
        texts[std::size_t(k - 1)] = std::to_string(k) + " " + header.namen[k - 1].str();
    // The current line can lie outside the file's columns, for instance 0 or a line beyond the
    // last one; clamping keeps the preselection on an existing entry.
    std::int16_t index = std::int16_t(std::clamp<int>(window.currentLine, 1, n) - 1);
    if (!AskChoiceList(window.Ref(), 20, 30, "Funktion", "zu bearbeitende Funktion wählen"_cp, 0, n - 1, texts,
                       hints, index) ||
        index < 0)
        return false;
    column = index + 1;
    return true;
}

// The texts are plain source literals, so the caller converts them with Cp1252 before joining them
// to names from the file header. The default branch serves MwIntegrieren.
const char* OperationName(TColumnOperation op) {
    switch (op) {
        case TColumnOperation::Skalieren: return "Skalieren";
        case TColumnOperation::Glaetten: return "Glätten";
        case TColumnOperation::Umbenennen: return "Umbenennen";
        case TColumnOperation::Symmetrieren: return "Symmetrieren";
        default: return "MwIntegrieren";
    }
}

// Runs the five column operations through one dialog: choose the source column, fill in the fields
// the operation needs, check the target, ask, then compute. Nothing is written to the file before
// the question is answered with yes.
void EditColumnCmd(ValdoranProgram&, TACW& window, TColumnOperation op) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!CurrentHeader(header, rows)) return;
    const std::string name = MessdateiCommands().current;
    const int n = header.spaltenzahl;
    int source = 0;
    if (!ChooseColumn(window, header, source)) return;
    // The same shortened text serves as the dialog caption and as the start of the confirmation
    // question.
    const std::string title =
        ("Funktion " + header.namen[source - 1].str() + " " + Cp1252(OperationName(op))).substr(0, 40);
    TFunktionEditBlock block{};
    block.exists[0] = 1;
    // The name and unit fields are offered for every operation. Labels sit one index below their
    // exists flag: exists[3] belongs to labels[2], exists[1] to labels[0].
    block.exists[3] = block.exists[4] = 1;
    block.caption = title;
    block.preselected = std::int16_t(source);
    block.labels[2] = "Fkt-Name";
    block.labels[3] = "Einheit";
    block.text1 = header.namen[source - 1].str();
    block.text2 = header.einheiten[source - 1].str();
    if (op == TColumnOperation::Skalieren) {
        block.exists[1] = block.exists[2] = 1;
        block.labels[0] = "Offset";
        block.labels[1] = "Faktor";
        // The values follow the labels: value1 is the offset and value2 the factor. The test for
        // zero further down relies on this order.
        block.value1 = TReal6::From(0);
        block.value2 = TReal6::From(1);
    } else if (op == TColumnOperation::Glaetten) {
        block.exists[1] = 1;
        block.labels[0] = "Gl-Faktor";
        block.value1 = TReal6::From(0.5L);
    }
    TFunktionsgrafikRec names;
    // The dialog's curve names count from 1 and the header's names from 0, hence the k - 1. At
    // most eight names are handed over: a file with 12 columns passes the first eight.
    names.lastCurve = std::uint8_t(std::min(n, 8));
    for (int k = 1; k <= names.lastCurve; ++k) names.curveName[std::size_t(k)] = header.namen[k - 1].str();
    bool ok = false;
    ShowFunctionEditDlg(window.Ref(), names, block, ok);
    if (!ok) return;
    // Every choice outside 1..n is folded to 0 and refused below as the time column. With n = 5, a
    // choice of 5 stays 5, while 0 or 6 becomes 0.
    const int target = block.chosen >= 1 && block.chosen <= n ? block.chosen : 0;
    if (target == 0) {
        ShowFehlerMeldung("Die Zeit kann nicht bearbeitet werden");
        return;
    }
    if (op == TColumnOperation::Skalieren && block.value2.ToExtended() == 0) {
        ShowFehlerMeldung("Faktor muss <>0 sein!");
        return;
    }
    if (!AskFrage(title + " und als Funktion " + std::to_string(target) + " (" + block.text1.str() +
                  ") speichern ?"))
        return;
    TColumnOperationResult result;
    {
        // The inner block ends the hourglass before any message is shown.
        const THourglass busy(&window);
        result = ApplyColumnOperation(name, op, source, target, block.value1.ToExtended(), block.value2.ToExtended());
        // The new name and unit are written only after every row succeeded, so a partly processed
        // column keeps its old heading. The texts are cut to 20 and 10 characters for the header.
        // The header write stands first in the && so that it is attempted whatever result.done
        // says.
        if (result.error.empty() && result.failedRows == 0) {
            header.namen[target - 1] = block.text1.str().substr(0, 20);
            header.einheiten[target - 1] = block.text2.str().substr(0, 10);
            result.done = WriteMessdateiHeader(name, header) && result.done;
        }
    }
    // An error text ends the command here. Single failed rows do not: they are reported first and
    // the closing message still follows.
    if (!result.error.empty()) {
        ShowFehlerMeldung(result.error);
        return;
    }
    ReportFailedRows(result);
    ShowMeldung(result.done ? "Bearbeitung ausgeführt"_cp : "Bearbeitung konnte nicht ausgeführt werden"_cp);
    RepaintWindow(window);
}

// "Mit Proc bearbeiten": every value of a column through a user procedure
// with one var parameter, which gets the value in system variable 19 and
// leaves its result there.
void WithProcedureCmd(ValdoranProgram& p, TACW& window) {
    // Compiles one call of the chosen procedure and runs that code for each value, passing the
    // value in and out through the system variable. The column is overwritten in place, since
    // source and target are the same.
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!CurrentHeader(header, rows)) return;
    ProjectModel& m = p.Model();
    std::vector<int> procs;
    if (m.uprocs)
        for (int n = 1; n <= m.uprocs->count; ++n)
            if (const procfunctyp* r = m.uprocs->Find(n);
                r && r->head.paramCount == 1 && r->head.paramKinds[0] == pkVar)
                procs.push_back(n);
    if (procs.empty()) {
        ShowMeldung("Keine Prozedur des Typs \"Procedure p(var:w:wert);\" vorhanden");
        return;
    }
    int column = 0;
    if (!ChooseColumn(window, header, column)) return;
    TChoiceTextArray names{}, hints{};
    // The list positions match those in procs, so the chosen index leads straight to the name.
    // Filling stops at the end of the text array.
    for (std::size_t i = 0; i < procs.size() && i < names.size(); ++i)
        names[i] = m.uprocs->Find(procs[i])->head.name.str();
    std::int16_t chosen = 0;
    if (!AskChoiceList(window.Ref(), 20, 30, "Prozedur", "Bearbeitungsprozedur wählen"_cp, 0,
                       int(procs.size()) - 1, names, hints, chosen) ||
        chosen < 0)
        return;
    const std::string procName = names[std::size_t(chosen)].str();
    ShowMeldung("Funktion=" + header.namen[column - 1].str() + " PROC=" + procName);
    constexpr int kValueVar = 19;
    // System variables are counted from 1, so a count of 19 is just enough to make number 19
    // exist.
    if (m.sysvars.Count() < std::size_t(kValueVar)) return;
    // Declared outside the block because the code is still run after the compile context is gone.
    TCodeRec code{};
    {
        const ModelCompileProject project(m);
        TCompileContext ctx(project, CompilerTables());
        // The statement is the procedure's name with the variable's project name as its argument,
        // for example "p(w);" for a procedure p and a variable named w. Compiling before the
        // question means a code error appears before any row is touched.
        if (!CompileAnweisung(ctx, procName + "(" + m.sysvars[kValueVar].name.str() + ");", code).ok) {
            ShowFehlerMeldung("codefehler " + ctx.ErrorText());
            return;
        }
    }
    if (!AskFrage("Funktion " + header.namen[column - 1].str() + " Mit Proc bearbeiten und als Funktion " +
                  std::to_string(column) + " (" + header.namen[column - 1].str() + ") speichern ?"))
        return;
    TColumnOperationResult result;
    {
        const THourglass busy(&window);
        // Called per value: store x in the variable, run the code, read the variable back. A
        // failed run returns false before y is assigned, so no stale result is handed over as a
        // new one.
        result = ApplyColumnRoutine(MessdateiCommands().current, column, column, [&](Extended x, Extended& y) {
            m.sysvars[kValueVar].wert = TReal6::From(x);
            if (!p.Interp().RunCode(code).ok) return false;
            y = m.sysvars[kValueVar].wert.ToExtended();
            return true;
        });
    }
    ReportFailedRows(result);
    ShowMeldung(result.done ? "Bearbeitung ausgeführt"_cp : "Bearbeitung konnte nicht ausgeführt werden"_cp);
    RepaintWindow(window);
}

// The display format and visibility of one value column of the current
// file, written back into its header.
void ColumnDisplayCmd(ValdoranProgram&, TACW& window) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!CurrentHeader(header, rows)) return;
    int k = 0;
    if (!ChooseColumn(window, header, k)) return;
    // Visibility is kept for columns 1..8 only. Column 9, say, enters the dialog as visible, and
    // only its format is stored afterwards. Both arrays are indexed by the column number itself,
    // unlike the header's names, which start at 0.
    std::uint8_t visible = k <= 8 ? header.sichtbar[k] : 1;
    std::uint8_t format = header.formate[k];
    // The dialog needs this argument, but its value is not used afterwards.
    std::uint8_t aggregate = 0;
    bool ok = false;
    ShowDarstellartDlg(window.Ref(), visible, format, ok, aggregate);
    if (!ok) return;
    header.formate[k] = format;
    if (k <= 8) header.sichtbar[k] = visible;
    ShowMeldung(WriteMessdateiHeader(MessdateiCommands().current, header)
                    ? "Bearbeitung ausgeführt"_cp
                    : "Bearbeitung konnte nicht ausgeführt werden"_cp);
    RepaintWindow(window);
}

// "Analyse speichern..": the curve to analyse, then the column to write.
void AnalysisColumnCmd(ValdoranProgram& p, TACW& window) {
    // Two separate choices are made: the curve that is analysed, limited to 1..8, and the column
    // that receives the fitted values, which may be any of 1..n. The curve's own column is the
    // proposal, so accepting it overwrites the analysed data.
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!CurrentHeader(header, rows)) return;
    const int n = header.spaltenzahl;
    int curve = 0;
    if (!ChooseColumn(window, header, curve)) return;
    if (curve > 8) {
        ShowMeldung("Nur die Funktionen 1..8 können analysiert werden"_cp);
        return;
    }
    std::int32_t column = curve;
    if (!AskLongint(window.Ref(), "Funktion", "Spalte", 1, n, column)) return;
    bool ok = false;
    SaveAnalysisColumn(window, curve, int(column), ok);
    if (ok) {
        ShowMeldung("Bearbeitung ausgeführt"_cp);
        RefreshLastTimes(p);
    }
    RepaintWindow(window);
}

// Copies a range of rows from the current file into another one; the current file itself is only
// read.
void SaveRowsCmd(ValdoranProgram& p, TACW& window) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!CurrentHeader(header, rows)) return;
    const std::string source = MessdateiCommands().current;
    std::string target = source;
    if (!AskSdt(p, window, "Speicherdatei speichern unter", false, target)) return;
    // Source and target must differ, because the copy would otherwise write into the file it is
    // reading.
    if (UpperCaseStr(target) == UpperCaseStr(source)) {
        ShowFehlerMeldung("Dateien identisch: Nicht möglich!"_cp);
        return;
    }
    // A true result means the target is refused, and the command ends before the range is asked or
    // anything is written.
    if (RefuseRecordedMessdatei(target)) return;
    // Rows count from 0 and the last one is included: a file of 100 rows proposes 0 to 99.
    std::int32_t first = 0, last = rows - 1;
    bool ok = false;
    ShowCopyRangeDlg(window.Ref(), first, last, ok);
    if (!ok) return;
    bool copied = false;
    {
        const THourglass busy(&window);
        copied = CopyMessdateiRange(first, last, source, target);
    }
    // Runs after a failed copy too, before the error is shown.
    RefreshLastTimes(p);
    if (!copied) ShowFehlerMeldung(target + Cp1252(" :Datei nicht gespeichert!"));
}

// Both files must have at least one row. The row counts read for these checks also appear in the
// question, so the user sees the direction and the sizes before the target grows.
void AppendCmd(ValdoranProgram& p, TACW& window) {
    const std::string source = MessdateiCommands().current;
    TMessdateiHeaderRec sh{}, th{};
    std::int32_t sourceRows = 0, targetRows = 0;
    if (source.empty()) return;
    if (!ReadMessdateiHeader(source, sh, sourceRows) || sourceRows <= 0) {
        ShowMeldung(source + " :Keine Daten!");
        return;
    }
    std::string target = source;
    if (!AskSdt(p, window, Cp1252("Anhängen an"), true, target)) return;
    if (UpperCaseStr(target) == UpperCaseStr(source)) {
        ShowFehlerMeldung("Dateien identisch: Nicht möglich!"_cp);
        return;
    }
    if (!ReadMessdateiHeader(target, th, targetRows) || targetRows <= 0) {
        ShowMeldung(target + " :Keine Daten!");
        return;
    }
    // Only the target is checked, since appending leaves the source unchanged.
    if (RefuseRecordedMessdatei(target)) return;
    if (!AskFrage("Datei " + source + "(" + std::to_string(sourceRows) + Cp1252(" Datensätze) anhängen an ") +
                  target + "(" + std::to_string(targetRows) + Cp1252(" Datensätze) ?")))
        return;
    AppendMessdatei(target, source);
    RefreshLastTimes(p);
}

// Renames by copying to the new name and then removing the old file. The checks come first, so a
// refusal leaves both names untouched.
void RenameCmd(ValdoranProgram& p, TACW& window) {
    const std::string old = MessdateiCommands().current;
    // Names are held in Windows form; MapPath turns them into the path that the file system calls
    // need.
    if (old.empty() || !std::filesystem::exists(MapPath(old))) return;
    std::string target = old;
    if (!AskSdt(p, window, "Speicherdatei umbenennen in", false, target)) return;
    // Inside the project folder names are compared without it and without case.
    if (UpperCaseStr(InFolder(p, target)) == UpperCaseStr(InFolder(p, old))) return;
    if (const int shown = ShownInWindow(old)) {
        ShowFehlerMeldung("Datei wird im Grafikfenster " + std::to_string(shown) + " gezeigt");
        return;
    }
    // Both names are checked, because the old file disappears and the target is written.
    if (RefuseRecordedMessdatei(old) || RefuseRecordedMessdatei(target)) return;
    // The old file is removed only after the copy succeeded, so a failed copy does not cost the
    // data. The error_code form keeps a failed removal from throwing.
    if (CopyMessdatei(old, target)) {
        std::error_code ec;
        std::filesystem::remove(MapPath(old), ec);
    } else {
        ShowFehlerMeldung(target + Cp1252(" :Datei nicht kopiert!"));
    }
    RefreshLastTimes(p);
}

void DeleteCmd(ValdoranProgram& p, TACW& window) {
    const std::string name = MessdateiCommands().current;
    if (name.empty() || !std::filesystem::exists(MapPath(name))) return;
    // The refusal and the question both come before the window is closed, so an abandoned deletion
    // leaves the graph window as it was.
    if (RefuseRecordedMessdatei(name)) return;
    if (!AskFrage(name + ": " + Cp1252("Datei löschen?"))) return;
    // A file a graph window shows loses its window first.
    if (const int shown = ShownInWindow(name)) {
        TGrafikWindow* w = GrafikWindow(shown);
        w->inUse = 0;
        w->Hide();
    }
    std::error_code ec;
    // remove also returns false when the file has vanished since the check above, so that case
    // gives the same message as a failed deletion.
    if (!std::filesystem::remove(MapPath(name), ec)) ShowFehlerMeldung(name + Cp1252(" :Datei nicht gelöscht!"));
    RefreshLastTimes(p);
    RepaintWindow(window);
}

void ChooseAndShowCmd(ValdoranProgram& p, TACW& window) {
    std::string name;
    if (!ChooseMessdatei(p, window, name)) return;
    bool ok = false;
    std::int32_t rows = 0;
    // Checks that the chosen file exists and has rows, and shows the reason if not. The graph
    // window is opened only when this succeeds.
    OpenMessdateiForView(window, true, name, ok, rows);
    if (ok) OpenMessdatenFile(p, window, MessdatenDisplayMode());
}

void StorageProcessDataCmd(ValdoranProgram& p, TACW& window) {
    const ProjectModel& m = p.Model();
    const int n = window.currentLine;
    if (n < 1 || n > int(m.speicherprozesse.Count())) return;
    const std::string name = SpeicherprozessPathIn(p.FileNames().Name(pfFolder), m.speicherprozesse[std::size_t(n)]);
    bool ok = false;
    std::int32_t rows = 0;
    OpenMessdateiForView(window, true, name, ok, rows);
    // The result is also stored in MessdatenShown(), which ChooseAndShowCmd does not do.
    if (ok) MessdatenShown() = OpenMessdatenFile(p, window, MessdatenDisplayMode());
}

// ---- day and month evaluations

struct TEvaluationFile {
    // Carries what LoadEvaluation found to the evaluation. After a true result n is a valid
    // process number and rows has at least one entry; after false the contents must not be used.
    int n = 0;
    std::string name;
    TEvaluationRows rows;
};

// The storage process's rows; false (with its message) when it cannot be
// evaluated.
bool LoadEvaluation(ValdoranProgram& p, TACW& window, TEvaluationFile& f) {
    ProjectModel& m = p.Model();
    f.n = window.currentLine;
    if (f.n < 1 || f.n > int(m.speicherprozesse.Count())) {
        ShowNotPossible();
        return false;
    }
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(f.n)];
    // HasEvaluation has already told the user why, so no second message is needed.
    if (!HasEvaluation(rec)) return false;
    f.name = SpeicherprozessPathIn(p.FileNames().Name(pfFolder), rec);
    std::int32_t count = 0;
    if (f.name.empty() || !ReadEvaluationRows(f.name, rec.spaltenzahl, f.rows, count)) {
        ShowFehlerMeldung("Datei nicht gefunden:" + f.name);
        return false;
    }
    // Later steps read rows.back() without a test of their own, so an empty file has to stop here.
    if (f.rows.empty()) {
        ShowMeldung("Keine Daten gespeichert");
        return false;
    }
    return true;
}

// Takes the file's last date from cell 0 of the last row, which holds the time. The rows must
// therefore not be empty.
bool AskEvaluationDate(TACW& window, const TEvaluationRows& rows, TPackedDate& date) {
    // One date is remembered for day and month evaluations and across storage processes; 0 stands
    // for none yet. It is compared with the last date on each call, because another process's file
    // can end on a different day.
    static TPackedDate remembered = 0;
    const TPackedDate lastDate = LinZeitToDate(TLinZeit(rows.back()[0]));
    if (remembered == 0 || DaysBetween(lastDate, remembered) > 0) remembered = lastDate;
    date = remembered;
    // The dialog receives the last date and the day 1000 days before it as its bounds. A cancelled
    // dialog leaves the remembered date alone.
    if (!AskDate(false, window.Ref(), "Datum", DayNumberToDate(DateToDayNumber(lastDate) - 1000), lastDate, date))
        return false;
    remembered = date;
    return true;
}

void DayEvaluationCmd(ValdoranProgram& p, TACW& window) {
    TEvaluationFile f;
    if (!LoadEvaluation(p, window, f)) return;
    TPackedDate date = 0;
    if (!AskEvaluationDate(window, f.rows, date)) return;
    DayEvaluation(p, window, f.n, f.rows, date);
}

void MonthEvaluationCmd(ValdoranProgram& p, TACW& window) {
    TEvaluationFile f;
    if (!LoadEvaluation(p, window, f)) return;
    TPackedDate date = 0;
    if (!AskEvaluationDate(window, f.rows, date)) return;
    MonthEvaluation(p, window, f.n, f.name, f.rows, date);
}

TStorageValues ToStored(const TEvaluationRow& row) {
    TStorageValues v{};
    // The length comes from the target, so the row must have at least as many cells as
    // TStorageValues.
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = TReal6::From(row[k]);
    return v;
}

}  // namespace

TMonthEvaluationState& MonthEvaluationState() {
    static TMonthEvaluationState state;
    return state;
}

bool HasEvaluation(const TSpeicherprozRec& rec) {
    if (!EvaluatedColumns(rec).empty()) return true;
    ShowMeldung("Keine Auswertung definiert! Auswertung definieren im Menü Speicherprozesse\\Speichervariable"_cp);
    return false;
}

bool ReadEvaluationRows(const std::string& name, int n, TEvaluationRows& rows, std::int32_t& count) {
    rows.clear();
    // Keeps the cell loop inside the record whatever column count the storage process carries.
    n = std::clamp(n, 0, kMessdateiMaxSpalten);
    TMessdateiFile file;
    if (!OpenMessdatei(name, n, file, count)) return false;
    TMessdateiDatensatzRec row{};
    bool ok = true;
    for (std::int32_t i = 0; i < count && ok; ++i) {
        ok = ReadMessdateiDatensatz(n, i, row, file);
        // Each row gets n + 1 cells: the time at index 0 and the values at 1..n. With n = 3 that
        // makes four cells, and a column number can be used directly as an index.
        std::vector<Extended> cells(std::size_t(n) + 1);
        for (int k = 0; k <= n; ++k) cells[std::size_t(k)] = row[std::size_t(k)].ToExtended();
        // A row whose reading failed is still added before the loop ends, so after false the rows
        // must be discarded.
        rows.push_back(std::move(cells));
    }
    file.Close();
    return ok;
}

// Needs a valid process number and a non-empty row list, both ensured by LoadEvaluation. The
// message about the day comes first; the view is entered only if there is something to evaluate.
void DayEvaluation(ValdoranProgram& p, TACW& window, int n, const TEvaluationRows& rows, TPackedDate date) {
    const TSpeicherprozRec& rec = p.Model().speicherprozesse[std::size_t(n)];
    // A start that is still negative after DayRows means the date has no rows.
    int start = -1, end = -1;
    DayRows(rows, date, start, end);
    const std::string lastText = LinZeitToStr(TLinZeit(rows.back()[0]));
    if (start < 0) {
        ShowMeldung("Keine Daten am Tag:" + DateToStr(date) + " Letzter Eintrag:" + lastText);
        return;
    }
    const int count = end - start;
    ShowMeldung("Tag:" + DateToStr(date) + Cp1252(" Datensätze:") + std::to_string(count) + "\r" +
                "erster Eintrag:" + LinZeitToStr(TLinZeit(rows[std::size_t(start)][0])) + "\r" +
                "letzter Eintrag:" + LinZeitToStr(TLinZeit(rows[std::size_t(end)][0])));
    // When start and end are the same row the count is 0: the message has been shown, but no
    // evaluation follows.
    if (count <= 0) return;
    TEvaluationRow max{}, min{}, result{};
    // The end row is passed before the start row; swapping the two would still compile.
    EvaluateRows(end, start, rec, max, min, result, rows);
    TDailyEvaluationState& state = DailyEvaluationState();
    state.storageProcess = n;
    state.date = date;
    state.evaluation.result = ToStored(result);
    state.evaluation.minimum = ToStored(min);
    state.evaluation.maximum = ToStored(max);
    EnterView(window, nullptr, kViewTagesauswertung, kMenuAuswertung, "Tagesauswertung");
    // Set after entering the view, so that a day or month command given there finds the same
    // storage process through the window's current line.
    window.currentLine = std::uint16_t(n);
    RepaintWindow(window);
}

void MonthEvaluation(ValdoranProgram& p, TACW& window, int n, const std::string& name,
                     const TEvaluationRows& rows, TPackedDate date) {
    const TSpeicherprozRec& rec = p.Model().speicherprozesse[std::size_t(n)];
    TMonthEvaluationState& state = MonthEvaluationState();
    // Clears the previous evaluation; the headings and rows below are appended and would otherwise
    // pile up with each call.
    state = TMonthEvaluationState{};
    state.storageProcess = n;
    std::uint16_t day0 = 0, month = 0, packedYear = 0;
    UnpackDate(date, day0, month, packedYear);
    state.title = "Messdatei: " + name + "  Monatsauswertung: " + MonthYearStr(date);
    state.heading.push_back("Datum");
    for (int k : EvaluatedColumns(rec)) {
        // Evaluated columns are numbered from 1 and spalten from 0. The headings are added in the
        // order of EvaluatedColumns, after "Datum".
        const TOperandRef& q = rec.spalten[k - 1];
        state.heading.push_back(GetOperandText(p.Model(), q.operandClass, q.number));
    }
    // Adds one row per calendar day, whether or not the file has data for it: a month of 30 days
    // gives 30 rows.
    for (int day = 1; day <= DaysInMonth(packedYear, month); ++day) {
        TMonthRow row;
        EvaluateDay(day, PackDate(std::uint16_t(day), month, packedYear), int(rows.size()), row, rows, rec);
        state.rows.push_back(row.columns);
    }
    EnterView(window, nullptr, kViewMonatsauswertung, kMenuAuswertung, state.title);
    window.currentLine = std::uint16_t(n);
    RepaintWindow(window);
}

// A chain in which ok carries the first failure onward: load, prepare, fit, ask, write. The bounds
// on curve protect the index into the series array, where series 0 is the time.
void SaveAnalysisColumn(TACW& window, int curve, int column, bool& ok) {
    ok = false;
    const std::string name = MessdateiCommands().current.substr(0, 120);
    if (name.empty() || curve < 1 || curve >= kFunktionsreihen) return;
    TFunktionsgrafikRec fs;
    TFunktionsreihen arrays;
    LoadMessdateiIntoFunktionsgrafik(name, fs, ok);
    if (ok) PrepareGraphData(fs, arrays, ok);
    TRationaleFunktion r = ZeroRational;
    if (ok) AnalyseFunktion(window.Ref(), fs.valueCount, *arrays[0], ok, r, *arrays[std::size_t(curve)]);
    // Reached after a failed step as well, which is why the steps above test ok instead of
    // returning: the series are released on every path.
    FreeSeries(arrays);
    if (!ok) return;
    // From here ok holds the answer, so a no is reported to the caller as false without a message.
    ok = AskJaNein(window, "AnalyseDaten Speichern als Funktion " + std::to_string(column));
    if (!ok) return;
    const TColumnOperationResult result = WriteRationalColumn(name, column, r);
    ReportFailedRows(result);
    ok = result.done;
    if (!ok) ShowMeldung("Bearbeitung konnte nicht ausgeführt werden"_cp);
}

// With report false the checks are the same but silent, and the caller has only ok to go by.
void OpenMessdateiForView(TACW&, bool report, const std::string& name, bool& ok, std::int32_t& rowCount) {
    ok = false;
    rowCount = 0;
    TMessdateiHeaderRec header{};
    if (name.empty() || !std::filesystem::exists(MapPath(name))) {
        if (report) ShowMeldung(name + ":Messdatei nicht vorhanden!!");
        return;
    }
    if (!ReadMessdateiHeader(name, header, rowCount) || header.spaltenzahl < 1 ||
        header.spaltenzahl > kMessdateiMaxSpalten || rowCount < 1) {
        if (report) ShowMeldung(name + ":Keine Messdaten vorhanden!!");
        return;
    }
    ok = true;
    // Assigned only after every check has passed, so a rejected name leaves the former current
    // file in place.
    MessdateiCommands().current = name;
}

void RegisterMeasurementFileCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    // The handlers copy this pointer, not the program, so the program object must live as long as
    // the registry can call them.
    ValdoranProgram* p = &program;
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    // One function serves five commands; the operation is fixed when the handler is made.
    const auto edit = [p](TColumnOperation op) {
        return [p, op](TACW& window, TCommandCode) { EditColumnCmd(*p, window, op); };
    };
    r.Register(D::Child, 284, on(SaveRowsCmd));
    r.Register(D::Child, 324, on(StorageProcessDataCmd));
    r.Register(D::Child, 325, on(ChooseAndShowCmd));
    r.Register(D::Child, 562, on(AnalysisColumnCmd));
    r.Register(D::Child, 563, edit(TColumnOperation::Skalieren));
    r.Register(D::Child, 564, edit(TColumnOperation::Umbenennen));
    r.Register(D::Child, 565, edit(TColumnOperation::Glaetten));
    r.Register(D::Child, 566, edit(TColumnOperation::Symmetrieren));
    r.Register(D::Child, 567, edit(TColumnOperation::MwIntegrieren));
    r.Register(D::Child, 703, on(DeleteCmd));
    r.Register(D::Child, 716, on(RenameCmd));
    r.Register(D::Child, 733, on(AppendCmd));
    r.Register(D::Child, 560, on(WithProcedureCmd));
    r.Register(D::Child, 752, on(ColumnDisplayCmd));
    r.Register(D::Child, 858, on(DayEvaluationCmd));
    r.Register(D::Child, 859, on(MonthEvaluationCmd));
    // Captures nothing and reads the state afresh at each repaint, so it shows the latest month
    // evaluation.
    RegisterViewPainter(kViewMonatsauswertung, [](const TViewTarget&, const TRect&) {
        const TMonthEvaluationState& s = MonthEvaluationState();
        WriteTextAt(2, 1, s.title);
        int col = 2;
        for (std::size_t c = 0; c < s.heading.size(); ++c) {
            WriteTextAtRaw(col, 3, s.heading[c]);
            // The first column is 7 wide and the others 14, so the headings start at 2, 9, 23 and
            // 37. The rows below must use the same steps to stay under their headings.
            col += c == 0 ? 7 : 14;
        }
        // The rows begin directly under the heading in row 3: day 1 stands in row 4 and day 31 in
        // row 34.
        int row = 4;
        for (const auto& cells : s.rows) {
            int x = 2;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                WriteTextAtRaw(x, row, cells[c]);
                x += c == 0 ? 7 : 14;
            }
            ++row;
        }
    });
}

}  // namespace valdoran
