// The readers of an SMS text on one message of an allowed sender.

#include "comm/log/com_log.h"
#include "comm/scripted_line.h"
#include "comm/sms_texts_ops.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // no line: a reply the project sends goes to a port that is not open
    fuzz::ResetCommState();
    TTextLineTable log;
    SetComLogTable(&log);
    fuzz::RunSmsTexts(std::string(reinterpret_cast<const char*>(data), size));
    SetComLogTable(nullptr);
    return 0;
}
