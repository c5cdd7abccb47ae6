#pragma once
// A model with the routine tables, every theme's routines registered, the
// routine view installed and an interpreter: statements that call routines
// compile and run as in the program. English keywords; process 1 current.

#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/routines/register_routines.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "project/model/model.h"

namespace valdoran::testing_support {

struct RoutineStatementProgram {
    RoutineStatementProgram() {
        InstallSysRoutineView(&view);
        RegisterAllRoutines(routines.dispatcher, context);
        SetKeywordLanguage(klEnglish);
        m.sysvars.SetCount(200);
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
    }
    ~RoutineStatementProgram() { InstallSysRoutineView(nullptr); }
    RoutineStatementProgram(const RoutineStatementProgram&) = delete;
    RoutineStatementProgram& operator=(const RoutineStatementProgram&) = delete;

    ProjectModel m;
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{m, routines};
    RoutineRunFigures figures;
    TProjektFileNameTable fileNames;
    RoutineContext context{
        m, in.counters.divByZeroCount, figures.startTicks, figures.runningProzessCount, fileNames,
        {}};
};

}  // namespace valdoran::testing_support
