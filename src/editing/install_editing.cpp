/*
 * Connects the project check, the usage analysis and the add-in result list to the program by
 * filling its hooks with small lambdas; nothing runs until a hook is called.
 */
#include "editing/install_editing.h"

#include "editing/check/project_check.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"

namespace valdoran {

bool CheckProjekt(ValdoranProgram& p) {
    TCheckEnv env{p.Model(), CompilerTables(), [&p](bool& ok) {
                      p.Routines().addins.CheckAddinVars(ok);
                  }};
    return CheckProjektdaten(env);
}

void InstallProjectEditing(ValdoranProgram& program) {
    // The lambdas copy this plain pointer and keep it after the function returns, so the program
    // object must outlive them.
    ValdoranProgram* p = &program;
    p->Clock().hooks.runProjektCheck = [p] { return CheckProjekt(*p); };
    p->Session().services.updateElementUse = [p] {
        ElementUseAnalysis(p->Model()).UpdateElementUse();
    };
    p->Routines().addins.hooks.checkResult = [p](int kind, int number, std::string_view text) {
        p->Model().checkResults.AddCheckResult(static_cast<std::uint8_t>(kind),
                                               static_cast<std::uint16_t>(number), text);
    };
}

}  // namespace valdoran
