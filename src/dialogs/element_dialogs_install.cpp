/*
 * Connects the program's element commands to the dialogs by filling the ElementDialogs() table,
 * and one separate hook, with lambdas. They capture the model function and not a project, so each
 * call that needs the project fetches the one current at that moment. For variables, routines and
 * text variables, the record's name is first turned into its place in the project's list.
 */
#include "dialogs/element_dialogs_install.h"

#include "dialogs/code/condition_dialog.h"
#include "dialogs/code/statement_dialog.h"
#include "dialogs/process/process_settings_dialog.h"
#include "dialogs/storage/storage_process_dialog.h"
#include "dialogs/storage/text_variable_dialog.h"
#include "dialogs/variables/process_variable_dialog.h"
#include "dialogs/variables/variable_dialog.h"
#include "editing/elements/element_commands.h"
#include "engine/language/project_editing.h"
#include "project/model/access_hooks.h"

namespace valdoran {

namespace {

// The element's place: the entry that carries the record's name, else the
// next free one (a new element or a copy).
template <class NameOf>
int PlaceByName(int count, const std::string& name, NameOf nameOf) {
    // Places count from 1 and the first match wins if a name occurs twice. With three entries and
    // no match the result is 4; an empty list gives 1.
    for (int n = 1; n <= count; ++n)
        if (nameOf(n) == name) return n;
    return count + 1;
}

int VariablePlace(const ProjectModel& m, const AVAR& rec) {
    return PlaceByName(int(m.variablen.Count()), rec.name.str(),
                       [&](int n) { return m.variablen[std::size_t(n)].name.str(); });
}

int RoutinePlace(const TProcFuncTable& t, const procfunctyp& rec) {
    // Limits the search to the table's capacity even if its count is larger, since the lambda
    // dereferences the result of Find without a test.
    return PlaceByName(std::min<int>(t.count, kProcFuncCapacity), rec.head.name.str(),
                       [&](int n) { return t.Find(n)->head.name.str(); });
}

int TextVariablePlace(const ProjectModel& m, const TTextVarRec& rec) {
    return PlaceByName(int(m.textvars.Count()), rec.name.str(),
                       [&](int n) { return m.textvars[std::size_t(n)].name.str(); });
}

}  // namespace

void InstallElementDialogs(std::function<ProjectModel&()> model, TElementDialogServices services) {
    TElementDialogs& d = ElementDialogs();
    d.variable = [model](AVAR& rec) {
        ProjectModel& m = model();
        // In user mode a different dialog opens, which needs neither the project nor the
        // variable's place.
        if (UserMode()) return ShowUserVarTypeDlg(nullptr, rec);
        return EditUserVariable(nullptr, m, rec, VariablePlace(m, rec));
    };
    d.anweisung = [model, services](anweisung& rec) {
        // The services were captured by value, so they stay valid after InstallElementDialogs has
        // returned.
        return EditAnweisung(nullptr, model(), rec, services.code);
    };
    d.bedingung = [model](bedingung& rec) { return ShowConditionDlg(nullptr, model(), rec); };
    d.prozessVariable = [](int p, SYSVAR& rec) { return EditProcessVariable(nullptr, p, rec); };
    d.prozess = [](Prozess& rec) { return ShowProcessSettingsDlg(nullptr, rec); };
    d.textVariable = [model](TTextVarRec& rec) {
        // Fetched once, so that the place and the dialog refer to the same project.
        ProjectModel& m = model();
        return ShowTextVarDlg(nullptr, m, TextVariablePlace(m, rec), rec);
    };
    d.speicherprozess = [](TSpeicherprozRec& rec) { return ShowSpeicherprozDlg(false, nullptr, rec); };
    d.neuerSpeicherprozess = [](TSpeicherprozRec& rec) {
        return ShowSpeicherprozDlg(true, nullptr, rec);
    };
    // Unlike the table entries, which pass no owner window, this hook passes on the one its caller
    // gives.
    EditSpeicherprozessDlgHook = [](bool isNew, TWindowRef owner, TSpeicherprozRec& rec) {
        return ShowSpeicherprozDlg(isNew, owner, rec);
    };
    d.routine = [model, services](procfunctyp& rec, bool isFunction) {
        ProjectModel& m = model();
        const TProcFuncTable& t = isFunction ? *m.ufuncs : *m.uprocs;
        // Calling an empty std::function would throw, so a missing setting counts as false. It is
        // asked each time the dialog opens, not once at installation.
        const bool headLine = services.headLineRoutines && services.headLineRoutines();
        return EditRoutine(nullptr, m, rec, isFunction, RoutinePlace(t, rec), headLine,
                           services.code);
    };
    d.routineCode = [model, services](procfunctyp& rec, bool isFunction, int number) {
        const bool headLine = services.headLineRoutines && services.headLineRoutines();
        // ShowProcFuncDlg gets no isFunction argument, so the kind has to be in the record before
        // the call.
        rec.head.isFunction = isFunction ? 1 : 0;
        return ShowProcFuncDlg(nullptr, model(), rec, services.code, number, headLine);
    };
}

}  // namespace valdoran
