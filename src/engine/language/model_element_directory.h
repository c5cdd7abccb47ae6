#pragma once
// The element directory of a loaded project: the names and access flags the
// token texts and checks ask for, read from the model's tables.

#include "engine/language/element_texts.h"
#include "project/model/model.h"

namespace valdoran {

class ModelElementDirectory : public TElementDirectory {
  public:
    explicit ModelElementDirectory(const ProjectModel& model) : model_(model) {}

    std::string SysVarName(int n) const override;
    std::string UserVarName(int n) const override;
    std::string IOVarName(int n) const override;
    std::string TextVarName(int n) const override;
    std::string AddInVarName(int n) const override;
    std::string StorageProcessName(int n) const override;
    std::string ProcedureName(int n) const override;
    std::string FunctionName(int n) const override;
    std::string StatementName(int n) const override;
    std::string ConditionName(int n) const override;
    int SysVarAccess(int n) const override;
    bool UserVarIsConstant(int n) const override;

  private:
    const ProjectModel& model_;
};

}  // namespace valdoran
