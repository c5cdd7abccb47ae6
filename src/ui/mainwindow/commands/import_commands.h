#pragma once
// Taking elements over from another project: "Prozess importieren.."
// (545) inserts one of its processes with the statements and conditions
// it uses; "Variable.." (546) and "IO-Variable.." (547) read its variable
// (IO-variable) file and append the ones in use there whose names are free
// here.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterImportCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
