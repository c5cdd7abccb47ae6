#pragma once
// Taking elements over from another project: "Variable.." (546) and
// "IO-Variable.." (547) read the other project's variable (IO-variable)
// file and append the ones in use there whose names are free here.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterImportCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
