#pragma once
// "Definition" in the statement, procedure and function lists: the code of
// the chosen element in a box titled "Definition der " + its title. Other
// views keep the handler registered before (the flow chart shows the
// statement of its chosen action).

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterDefinitionCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
