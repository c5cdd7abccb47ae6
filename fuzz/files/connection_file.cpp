// A connection record file (.MCM, .SCM, .ACM as the monitoring commands
// load them) and the texts of the record: the numbers, the password, the
// modem's init strings and the SIM PIN.

#include "comm/record/com_param_rec.h"
#include "files/input_scope.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputScope scope;
    const std::string name = WindowsPathOf(fuzz::WriteScratchFile("fuzz.SCM", data, size));
    TComParamRec rec{};
    bool ok = false;
    LoadComParam(name, rec, ok);
    if (ok) {
        const TModemParamRec& m = rec.modem;
        ComText(m.emergencyNumber);
        ComText(m.ownNumber);
        ComText(m.dialNumber);
        ComText(m.password);
        ComText(m.exchangePrefix);
        for (const auto& init : m.initStrings) ComText(init);
        ComPinText(rec);
        TComParamRec copy = ComParamFromBytes(ComParamBytes(rec));
        ComPinText(copy);
    }
    return 0;
}
