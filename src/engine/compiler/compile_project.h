#pragma once
// What the compiler reads of the project and of the program's routine
// tables: the names of the elements by kind, the descriptors of callable
// routines, the IO kind of IO variables and the settings the grammar
// consults. The base class answers as an empty project does;
// model_compile_project.h reads a ProjectModel.
//
// Hook declared here: AddInLibraries (which loaded add-in library serves a
// library name; default: no add-ins).

#include <string>
#include <string_view>

#include "project/code/routine_descriptor.h"

namespace valdoran {

// The element kinds the resolver searches, in its order after the keywords
// and the parameters of the routine being compiled.
enum class TNameKind : int {
    SysVar,
    UserVar,
    IOVar,
    SysProcedure,  // built-in routines first, add-in routines behind them
    SysFunction,
    UserProcedure,
    UserFunction,
    TextVar,
    StorageProcess,
};
inline constexpr int kNameKindCount = 9;

class TCompileProject {
  public:
    virtual ~TCompileProject() = default;

    // Elements 1..Count of a kind, and the name of element n (Windows-1252).
    virtual int Count(TNameKind /*kind*/) const { return 0; }
    virtual std::string Name(TNameKind /*kind*/, int /*n*/) const { return {}; }

    // The descriptor of routine n of a routine kind; nullptr when there is none.
    virtual const TSysRoutineRec* Routine(TNameKind /*kind*/, int /*n*/) const { return nullptr; }

    // The IO kind of IO variable n (0..11: even numbers inputs, odd outputs).
    virtual int IOVarKind(int /*n*/) const { return 0; }
    // True for a system variable that is a constant and a user variable whose
    // constant flag is set: no value may be assigned to them.
    virtual bool AssignmentRefused(int /*operandClass*/, int /*n*/) const { return false; }
    // The project setting that admits procedure parameters as arguments of
    // the IO procedures.
    virtual bool ParamsAsIOArguments() const { return false; }
};

// The add-in libraries as the compiler sees them.
class TAddInLibraries {
  public:
    virtual ~TAddInLibraries() = default;
    // The slot of the loaded add-in library whose file name, without folder
    // and extension and in upper case, equals the name; 0 when none.
    virtual int LibraryByName(std::string_view /*upperName*/) const { return 0; }
};

// nullptr puts the default (no add-ins) back.
void InstallAddInLibraries(TAddInLibraries* libraries);
TAddInLibraries& AddInLibraries();

}  // namespace valdoran
