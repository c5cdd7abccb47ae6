#pragma once
// The dialogs of a user procedure or function: the small name dialog
// ("Parameter eingeben", dialog 129: name and parameter count, "Weiter")
// and the code dialog (dialog 127: parameters and body, or in head-line
// mode one memo with the head line and the body).
//
// Both work on a copy of the record and write it back only when every
// check passed and, in the code dialog, the body compiled; a failed OK or
// "Abbruch" leaves the caller's record as it was.

#include <functional>
#include <memory>
#include <string>

#include "dialogs/code/code_tools.h"
#include "engine/compiler/compile.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TRoutineNameDlgItem : int {
    rnName = 300,
    rnParamCount = 301,
};

enum TRoutineDlgItem : int {
    rdCode = 300,
    rdParamName = 301,        // 301..308
    rdParamVar = 311,         // 311..318
    rdInsertVariable = 320,
    rdNewVariable = 321,
    rdInsertCall = 322,
    rdDefinition = 323,
    rdRoutines = 324,
    rdSystemElements = 325,
};

class Tprocfunctypnamedlg : public Tvxdialog {
  public:
    // kind: the name check's kind (5 procedure, 6 function); number: the
    // routine's place.
    Tprocfunctypnamedlg(TWindowRef owner, const ProjectModel& model, procfunctyp& rec, int kind,
                        int number);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    procfunctyp& rec_;
    int kind_;
    int number_;
};

// The routine body compiled into the record's code, the compiler told which
// routine it compiles (its result counts for a function); a function that
// never assigns its result fails with the error box "Funktionsresultat
// nicht definiert".
TCompileResult CompileRoutineCode(TCompileContext& context, procfunctyp& routine, bool isFunction,
                                  int number, std::string_view body);

class Tprocfuncdlg : public Tvxdialog {
  public:
    Tprocfuncdlg(TWindowRef owner, ProjectModel& model, procfunctyp& rec,
                 const TCodeDialogServices& services, int number, bool headLine);
    void SetupWindow() override;
    bool canclose() override;

  private:
    void BindTools();
    // The read-back into the copy: false with the error item set.
    bool ValidateProcfunc(procfunctyp& copy, int& errorId);

    ProjectModel& model_;
    procfunctyp& rec_;
    TCodeDialogServices services_;
    int number_;
    bool headLine_;
    int shownParams_;
    TRoutineArgs args_;
};

bool ShowProcFuncNameDlg(TWindowRef owner, const ProjectModel& model, procfunctyp& rec, int kind,
                         int number);
bool ShowProcFuncDlg(TWindowRef owner, ProjectModel& model, procfunctyp& rec,
                     const TCodeDialogServices& services, int number, bool headLine);

// A routine through its dialogs as the list commands open it: a new one
// (number above the count) first through the name dialog unless the head
// line is written in the code; then the code dialog. Cancel in either
// leaves the record as it was.
bool EditRoutine(TWindowRef owner, ProjectModel& model, procfunctyp& rec, bool isFunction,
                 int number, bool headLine, const TCodeDialogServices& services);

}  // namespace valdoran
