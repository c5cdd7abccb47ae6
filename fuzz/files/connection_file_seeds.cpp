// Connection record files as the program saves them: the slave's default
// record, and a modem link with numbers, a password, init strings and a
// PIN.

#include <stdexcept>

#include "comm/record/com_param_rec.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(connection_file) {
    for (const bool modem : {false, true}) {
        TComParamRec rec{};
        ClearComParam(rec);
        if (modem) {
            rec.modem.modembenutzen = lkModem;
            SetComText(rec.modem.dialNumber, "0301234567");
            SetComText(rec.modem.ownNumber, "0897654321");
            SetComText(rec.modem.password, "geheim");
            SetComText(rec.modem.initStrings[0], "AT&F");
            SetComText(rec.modem.initStrings[1], "ATE0V1");
            SetComPinText(rec, "1234");
        }
        const std::string file = fuzz::ScratchPath("seed.SCM");
        if (!SaveComParam(WindowsPathOf(file), rec)) throw std::runtime_error("the record was not saved");
        fuzz::CopySeed(folder, modem ? "modem" : "cleared", file);
    }
}
