/*
 * Carries out small project edits for the user interface and reports the outcome through reference
 * parameters or a result. A rename passes the name check before the model is touched, then
 * optionally runs through the source texts; the storage process edit depends on an installed
 * dialog hook. Successful renames and dialog edits set the change flag of their table, while a
 * refused or cancelled one leaves the flags alone. The SMS command is handed to the slave service,
 * so its result may only be known after the function has returned.
 */
#include "engine/language/project_editing.h"

#include <algorithm>
#include <memory>

#include "engine/compiler/element_name_check.h"
#include "engine/language/name_replace.h"
#include "engine/routines/slave_service.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/names/identifier_lookup.h"

namespace valdoran {

namespace {

constexpr int kUserVariableKind = 1;

// Adds to count and list without clearing them, so one pair can collect the clashes of several
// tables. A null table adds nothing.
void ListClashes(const ProjectModel& model, const TProcFuncTable* table, const char* what,
                 int& count, std::string& list) {
    if (!table) return;
    for (int n = 1; n <= table->count; ++n) {
        const procfunctyp* rec = table->Find(n);
        if (!rec) break;
        // The stored parameter count is limited to the size of the name array, so a larger value
        // in a record cannot lead the loop past its end.
        const int params = std::min<int>(rec->head.paramCount, int(kMaxRoutineParams));
        for (int k = 0; k < params; ++k) {
            const std::string name = rec->head.paramNames[k].str();
            if (name.empty() || !FindIdentifierText(model, name).found) continue;
            ++count;
            list += name + " :Parametername der " + what + " " + rec->head.name.str() +
                    " ist globaler Bezeichner\r\n";
        }
    }
}

}  // namespace

void RenameVariable(ProjectModel& model, int n, std::string& newName, bool& changed) {
    changed = false;
    if (n < 1 || std::size_t(n) > model.variablen.Count()) return;
    AVAR& var = model.variablen[std::size_t(n)];
    // A copy, because var.name is overwritten below while the old name is still needed for the
    // question and the source replacement.
    const std::string old = var.name.str();
    TrimStr(newName);
    // The comparison is exact, so a change of letter case alone still counts as a rename.
    if (newName == old) return;
    if (!CheckElementName(model, kUserVariableKind, n, newName)) {
        newName = old;
        return;
    }
    var.name = newName;
    changed = true;
    // Question and replacement use the name as stored in the variable, not newName, so the source
    // texts receive exactly what the field holds. Answering no leaves the texts with the old name;
    // the variable stays renamed and flagged either way.
    if (AskFrage("Quellcode aktualisieren? " +
                 InsertTextArgs(" # im Quellcode durch # ersetzen?", old, var.name.view())))
        ReplaceNameInCode(model, old, var.name.view());
    model.changeFlags[cfVariablen] = kChangedByEditor;
}

void CheckParamNameClash(const ProjectModel& model, int& count, std::string& list) {
    // Only count starts afresh; the lines are appended to whatever list already holds.
    count = 0;
    ListClashes(model, model.uprocs.get(), "Prozedur", count, list);
    ListClashes(model, model.ufuncs.get(), "Funktion", count, list);
}

// number is raised before the range test and stays raised when no such data set exists. Group 2
// selects bedfeld, any other value visu.
void AddEmptyDatensatz(ProjectModel& model, int group, int& number) {
    ++number;
    if (number < 1 || std::size_t(number) > kVisuDatensaetze) return;
    model.ClearVisuDatensatzAndCount(group == 2 ? model.bedfeld : model.visu,
                                     std::size_t(number));
}

TEditSpeicherprozessDlg EditSpeicherprozessDlgHook;

void EditSpeicherprozess(ProjectModel& model, bool isNew, TWindowRef owner, TSpeicherprozRec& rec,
                         bool& ok) {
    ok = false;
    if (!EditSpeicherprozessDlgHook) {
        ShowMeldung("Der Speicherprozess-Dialog ist nicht verfügbar"_cp);
        return;
    }
    ok = EditSpeicherprozessDlgHook(isNew, owner, rec);
    if (!ok) return;
    model.changeFlags[cfSpeicherproz] = kChangedByEditor;
    model.listChanged[lkSpeicherprozesse] = kListRefill;
}

std::string GetSlaveTextCommandWord(int code) {
    switch (code) {
        case 20: return "MO";
        case 21: return "SET";
        case 22: return "STATUS";
        case 23: return "GET";
        case 49: return "PROGEXIT";
        case 51: return "PRJSTART";
        case 52: return "PRJENDE";
        case 53: return "PRJABBRUCH";
        default: return "??";
    }
}

bool SendSmsCommand(std::string question, int code, const std::string& argument) {
    if (question.empty()) question = "Befehl per SMS senden?";
    if (!AskFrage(question)) return false;
    std::string text = GetSlaveTextCommandWord(code);
    if (!argument.empty()) text += " " + argument;
    // The phone's exchange runs on the line's worker; its failure is shown
    // when it has ended.
    ISlaveService& service = SlaveService();
    // Both results are shared pointers because the two callables can run after this function has
    // returned, when its locals are gone. The starting value kComNoLink counts as a failure until
    // sendhandymessage has delivered its own code.
    auto result = std::make_shared<int>(kComNoLink);
    auto ended = std::make_shared<bool>(false);
    service.RunExchange(
        [&service, result, number = service.SlavePhoneNumber(), text] {
            *result = service.sendhandymessage(number, text);
        },
        [result, ended] {
            *ended = true;
            if (*result != 0) ShowMeldung("Fehler beim Senden der SMS!");
        });
    // False only when the exchange has already ended with a nonzero code. Still running gives
    // true, and so does ended with 0.
    return !*ended || *result == 0;
}

}  // namespace valdoran
