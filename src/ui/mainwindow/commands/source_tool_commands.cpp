/*
 * Each command here asks the user for a file or a confirmation, hands the work to an export or
 * conversion routine and reports the outcome in message boxes. The project export runs in two
 * stages, a check of the model and then the writing, and stops at the first stage that fails or is
 * declined. The conversion of external routines gives the converter two views of the project: a
 * lookup that resolves variable names on demand, and a list of routines built beforehand. The
 * handlers keep a pointer to the program, so it must outlive the registry they are entered in.
 */
#include "ui/mainwindow/commands/source_tool_commands.h"

#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/compiler/name_resolution.h"
#include "engine/language/tokens.h"
#include "engine/program/program_startup.h"
#include "export/program/cengine_project.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/code/routine_records.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dos_bitmap_commands.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdQuellDateiname = 186;
constexpr TCommandCode kCmdConvertAsmFile = 838;
constexpr TCommandCode kCmdCEngineProject = 895;

}  // namespace

void CheckCEngineProject(ValdoranProgram& program, TWindowRef owner) {
    const std::string violations = CEngineProjectViolations(program.Model());
    if (!violations.empty()) {
        ShowNote(owner, violations);
        return;
    }
    // Asked only when the check found nothing to report. A no ends the command before a path is
    // asked for or a file is written.
    if (!AskFrage("Das Projekt darf keine Systemprozeduren, Systemfunktionen und Systemvariablen verwenden.\r\n"
                  " Dateien erzeugen?"))
        return;
    ExportCEngineProject(program, owner);
}

void ExportCEngineProject(ValdoranProgram& program, TWindowRef owner) {
    std::string path = program.Session().base + ".prj";
    if (!AskSaveFileName(owner, "Datei", "R-Edozev-Projekt-Datei", ".prj", path)) return;
    std::string failed;
    // The writer gets the path without its extension, so the ".prj" of the dialog serves only the
    // choice of the name. When it fails, it leaves in failed the text that completes the message.
    if (!WriteCEngineProject(program.Model(), StripFileExt(path), failed)) {
        ShowFehlerMeldung("Datei nicht schreibbar " + failed);
        return;
    }
    ShowMeldung("R-Edozev-Projekt erzeugt: " + StripFileExt(path));
}

TSourceVarLookup ProjectVarLookup(const ProjectModel& m) {
    // The model is captured by reference, so the lookup must not be kept longer than the model.
    // The name must arrive in upper case, as nothing here converts it.
    return [&m](const std::string& upper) -> std::optional<TSourceVar> {
        const ModelCompileProject project(m);
        const TVariableHit hit = FindVariableByName(project, CompilerTables(), upper);
        if (!hit.found) return std::nullopt;
        // The accessors take the project's operand classes: system, user
        // and IO variables 0, 1, 2; text and add-in variables as they are.
        int operandClass = hit.operandClass;
        switch (operandClass) {
            case ocSysVar: operandClass = kClassSysVar; break;
            case ocUserVar: operandClass = kClassVar; break;
            case ocIOVar: operandClass = kClassIOVar; break;
            default: break;
        }
        return TSourceVar{operandClass, hit.number};
    };
}

std::vector<TExternalRoutine> ExternalRoutines(const ProjectModel& m) {
    std::vector<TExternalRoutine> routines;
    // Functions are listed before procedures, and the flag paired with each table tells them apart
    // in the result. With two functions, the second external, and one external procedure, the list
    // holds function 2 and then procedure 1.
    for (const auto& [table, function] : {std::pair{m.ufuncs.get(), true}, std::pair{m.uprocs.get(), false}}) {
        if (table == nullptr) continue;
        // Routine records are numbered from 1 up to and including count.
        for (int n = 1; n <= table->count; ++n) {
            const procfunctyp& rec = GetProcTypRecord(n, *table);
            if (rec.head.addInLibrary == 0) continue;
            routines.push_back({function, rec.head.name.str(), rec.head.paramCount});
        }
    }
    return routines;
}

void ConvertExtProcSource(ValdoranProgram& program, TWindowRef owner) {
    const std::string target = program.Session().base + ".PAS";
    std::string source = target;
    if (!AskTextInput(owner, "Quell-Dateiname eingeben", "Quelldatei:", 0, 80, source)) return;
    // The proposed source is the target itself, so confirming the input unchanged ends here. Upper
    // case on both sides makes "anlage.pas" and "ANLAGE.PAS" count as the same name.
    if (UpperCaseStr(source) == UpperCaseStr(target)) {
        ShowFehlerMeldung("Quell- und Zieldateiname müssen verschieden sein!"_cp);
        return;
    }
    const TSourceConversion r =
        ConvertSourceFile(source, target, ProjectVarLookup(program.Model()), ExternalRoutines(program.Model()));
    // Notes and definition errors are shown whatever the result is, so a failed conversion still
    // tells what was noticed before the closing message.
    if (!r.notes.empty()) {
        std::string text;
        for (const std::string& note : r.notes) text += note + "\r\n";
        ShowNote(owner, text);
    }
    if (r.definitionErrors > 0)
        ShowMeldung("In den Proz. und Func.-Definitionen wurden " + std::to_string(r.definitionErrors) +
                    " Fehler festgestellt");
    switch (r.result) {
        case 0: ShowMeldung("Quellcode umgewandelt."); break;
        case 1: ShowMeldung("Quelldatei nicht vorhanden."); break;
        case 2: ShowMeldung("Quelldatei ist leer."); break;
        case 3: ShowMeldung("Zieldatei konnte nicht geöffnet werden."_cp); break;
        // Any result outside 0..3 is reported with the line and the text at which the conversion
        // stopped.
        default: ShowMeldung("Zeile " + std::to_string(r.line) + " nicht gefunden. :" + r.failing); break;
    }
}

void AdaptAsmSourceCommand(TWindowRef owner) {
    std::string path;
    if (!AskOpenFileName(owner, "ASM-Datei", "ASM-Datei wählen"_cp, ".asm", path)) return;
    const TAsmAdaption r = AdaptAsmSource(path);
    for (const std::string& message : r.messages) ShowMeldung(message);
    // Static, so these keep their contents from one use of the command to the next while the
    // program runs. The factor starts at 1 and both folders start empty.
    static double factor = 1;
    static std::string source, target;
    ConvertDosBitmapFolder(owner, factor, source, target);
}

void RegisterSourceToolCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdCEngineProject, [p](TACW& w, TCommandCode) { CheckCEngineProject(*p, w.Ref()); });
    r.Register(TDispatcher::Main, kCmdQuellDateiname, [p](TACW& w, TCommandCode) { ConvertExtProcSource(*p, w.Ref()); });
    r.Register(TDispatcher::Main, kCmdConvertAsmFile, [](TACW& w, TCommandCode) { AdaptAsmSourceCommand(w.Ref()); });
}

}  // namespace valdoran
