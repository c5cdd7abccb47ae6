// The line protocol's receive paths fed by a scripted peer.

#include "comm/line_protocol_ops.h"
#include "comm/scripted_line.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScriptedLine line(data, size);
    if (line.Ok()) fuzz::RunLineProtocolReceives();
    return 0;
}
