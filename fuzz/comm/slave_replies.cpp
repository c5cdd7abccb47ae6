// The master's slave operations on the replies of a scripted slave.

#include "comm/scripted_line.h"
#include "comm/slave_replies_ops.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScriptedLine line(data, size);
    if (line.Ok()) fuzz::RunSlaveReplies();
    return 0;
}
