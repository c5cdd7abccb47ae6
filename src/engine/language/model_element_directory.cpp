/*
 * Answers name and access queries by number, straight from the project model. Nothing is cached,
 * so each call reads the model as it stands then, and the model must outlive the directory that
 * refers to it. The names mostly come from the shared name helpers; the lookups that index a table
 * themselves first check the number against it.
 */
#include "engine/language/model_element_directory.h"

#include "project/names/element_names.h"

namespace valdoran {

std::string ModelElementDirectory::SysVarName(int n) const { return GetSysVarName(model_, n); }
std::string ModelElementDirectory::UserVarName(int n) const { return GetVariableName(model_, n); }
std::string ModelElementDirectory::IOVarName(int n) const { return GetIOVariableName(model_, n); }
std::string ModelElementDirectory::TextVarName(int n) const { return GetTextVarName(model_, n); }
std::string ModelElementDirectory::AddInVarName(int n) const { return GetAddinVarName(n); }
std::string ModelElementDirectory::ProcedureName(int n) const { return GetUprocName(model_, n); }
std::string ModelElementDirectory::FunctionName(int n) const { return GetUfuncName(model_, n); }

// Numbers start at 1. The test for n < 1 comes first because a negative n cast to size_t would
// turn into a huge index. With three entries, 1 to 3 give a name and 0 or 4 an empty string.
std::string ModelElementDirectory::StorageProcessName(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > model_.speicherprozesse.Count()) return {};
    return model_.speicherprozesse[static_cast<std::size_t>(n)].name.str();
}

std::string ModelElementDirectory::StatementName(int n) const {
    return GetAnweisungName(*model_.anweisungen, n);
}

std::string ModelElementDirectory::ConditionName(int n) const {
    return GetBedingungName(*model_.bedingungen, n);
}

int ModelElementDirectory::SysVarAccess(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > model_.sysvars.Count()) return 0;
    return model_.sysvars[static_cast<std::size_t>(n)].access;
}

bool ModelElementDirectory::UserVarIsConstant(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > model_.variablen.Count()) return false;
    return model_.variablen[static_cast<std::size_t>(n)].istKonstante != 0;
}

}  // namespace valdoran
