// The data modem's replies from a scripted modem.

#include "comm/modem_dialogue_ops.h"
#include "comm/scripted_line.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScriptedLine line(data, size);
    if (line.Ok()) fuzz::RunModemDialogue(0);
    return 0;
}
