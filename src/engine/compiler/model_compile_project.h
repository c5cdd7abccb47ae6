#pragma once
// The compiler's view of a loaded project: names, descriptors and settings
// read from a ProjectModel, the system routines from the installed routine
// view (project/code/sys_routine_view.h), built-in routines first and add-in
// routines behind them.

#include "engine/compiler/compile_project.h"
#include "project/model/model.h"

namespace valdoran {

class ModelCompileProject : public TCompileProject {
  public:
    explicit ModelCompileProject(const ProjectModel& model) : model_(model) {}

    int Count(TNameKind kind) const override;
    std::string Name(TNameKind kind, int n) const override;
    const TSysRoutineRec* Routine(TNameKind kind, int n) const override;
    int IOVarKind(int n) const override;
    bool AssignmentRefused(int operandClass, int n) const override;
    bool ParamsAsIOArguments() const override;

  private:
    const ProjectModel& model_;
};

}  // namespace valdoran
