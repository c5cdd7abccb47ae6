/*
 * Answers the compiler's questions about names, counts and routine descriptors by reading the
 * model at each call, without keeping a copy. Element numbers start at 1, and a lookup with a
 * number outside the range gives an empty name, a null descriptor or 0. Variables are read from
 * their own tables, while names of routines go through Routine, which takes its upper bound from
 * Count. A change to Count therefore reaches Routine and Name as well. The model is held by
 * reference and must outlive this object.
 */
#include "engine/compiler/model_compile_project.h"

#include <algorithm>

#include "engine/language/element_texts.h"
#include "engine/language/model_element_directory.h"
#include "project/records/storage_process.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {

namespace {

// Numbers index the table directly, without taking off one. The test for n < 1 is what stops 0,
// which the comparison with Count() would let through.
template <class Table>
std::string NameIn(const Table& table, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > table.Count()) return {};
    return table[static_cast<std::size_t>(n)].name.str();
}

// Every kind but UserProcedure selects the functions, so callers pass only the two user kinds. The
// result is null when the model holds no such table.
const TProcFuncTable* UserRoutines(const ProjectModel& m, TNameKind kind) {
    return kind == TNameKind::UserProcedure ? m.uprocs.get() : m.ufuncs.get();
}

}  // namespace

int ModelCompileProject::Count(TNameKind kind) const {
    switch (kind) {
        case TNameKind::SysVar:
            return static_cast<int>(model_.sysvars.Count());
        case TNameKind::UserVar:
            return static_cast<int>(model_.variablen.Count());
        case TNameKind::IOVar:
            return static_cast<int>(model_.iovars.Count());
        case TNameKind::TextVar:
            return static_cast<int>(model_.textvars.Count());
        case TNameKind::SysProcedure:
            return SysRoutineView().Count(TSysRoutineTable::Procedures);
        case TNameKind::SysFunction:
            return SysRoutineView().Count(TSysRoutineTable::Functions);
        case TNameKind::UserProcedure:
        case TNameKind::UserFunction: {
            const TProcFuncTable* t = UserRoutines(model_, kind);
            // A missing table counts as empty, and a stored count above the capacity is cut down
            // to it.
            return t ? std::min<int>(t->count, kProcFuncCapacity) : 0;
        }
        case TNameKind::StorageProcess:
            return std::min<int>(model_.param.speicherprozZahl, kMaxSpeicherprozesse);
    }
    return 0;
}

std::string ModelCompileProject::Name(TNameKind kind, int n) const {
    switch (kind) {
        case TNameKind::SysVar:
            return NameIn(model_.sysvars, n);
        case TNameKind::UserVar:
            return NameIn(model_.variablen, n);
        case TNameKind::IOVar:
            return NameIn(model_.iovars, n);
        case TNameKind::TextVar:
            return NameIn(model_.textvars, n);
        case TNameKind::StorageProcess:
            if (n < 1 || n > Count(kind)) return {};
            return model_.speicherprozesse[static_cast<std::size_t>(n)].name.str();
        default: {
            const TSysRoutineRec* r = Routine(kind, n);
            return r ? r->name.str() : std::string();
        }
    }
}

const TSysRoutineRec* ModelCompileProject::Routine(TNameKind kind, int n) const {
    // This also guards the dereference below: without a user table Count is 0, so each n is
    // refused here before UserRoutines could hand back null.
    if (n < 1 || n > Count(kind)) return nullptr;
    switch (kind) {
        case TNameKind::SysProcedure:
            return SysRoutineView().Routine(TSysRoutineTable::Procedures, n);
        case TNameKind::SysFunction:
            return SysRoutineView().Routine(TSysRoutineTable::Functions, n);
        case TNameKind::UserProcedure:
        case TNameKind::UserFunction: {
            const procfunctyp* rec = UserRoutines(model_, kind)->Find(n);
            return rec ? &rec->head : nullptr;
        }
        default:
            return nullptr;
    }
}

int ModelCompileProject::IOVarKind(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > model_.iovars.Count()) return 0;
    return model_.iovars[static_cast<std::size_t>(n)].ioType;
}

bool ModelCompileProject::AssignmentRefused(int operandClass, int n) const {
    return IsAssignmentRefused(ModelElementDirectory(model_), operandClass, n);
}

bool ModelCompileProject::ParamsAsIOArguments() const {
    return model_.param.procParamAlsIOArgumente != 0;
}

}  // namespace valdoran
