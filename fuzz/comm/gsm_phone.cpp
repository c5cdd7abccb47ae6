// The GSM phone's replies, SMS listings and texts from a scripted phone.

#include "comm/gsm_phone_ops.h"
#include "comm/scripted_line.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScriptedLine line(data, size);
    if (line.Ok()) fuzz::RunPhoneDialogue(100);
    return 0;
}
