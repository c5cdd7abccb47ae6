#pragma once
// "Mastermessdaten aktualisieren" (725): the measurement files of the
// slave's folder (the folder of the slave project path) that are missing
// in the project folder or newer than their copy there are copied over,
// each asked for first when the user wants to choose.

namespace valdoran {

class TACW;
class ValdoranProgram;
class TCommandRegistry;

void CopyChangedSlaveMessdateien(ValdoranProgram& program, TACW& window);
void RegisterSlaveMessdateiCopy(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
