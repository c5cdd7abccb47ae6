#pragma once
// "Name suchen" (365): a name searched in every source and element name,
// the hits in the search protocol view; "Benutzte Variable" (364) in the
// procedure and function lists: the variables the chosen routine uses,
// with their reads and writes (other views keep the handler before).

#include <string>

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

// The name searched last (at most 20 characters); the next search and the
// replacement in the code start from it.
std::string& SearchName();

void RegisterUsageCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
