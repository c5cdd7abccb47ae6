// The replies of the tests' GSM phone simulator (our code is its only
// writer) on its terminal, as the program reads them in the target's run:
// a SIM that wants the PIN, one that is ready, one locked, one whose PIN
// query fails, and a wrong PIN.

#include <string>
#include <vector>

#include "comm/gsm_phone_ops.h"
#include "comm/recorded_line.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

std::string Record(const std::vector<std::string>& args) {
    return fuzz::RecordWithSimulator("comm_gsm_sim", args, 100, [] { fuzz::RunPhoneDialogue(100); });
}

}  // namespace

VALDORAN_FUZZ_SEEDS(gsm_phone) {
    const std::string allowed = fuzz::kPhoneAllowedSender;
    fuzz::WriteSeed(folder, "pin", Record({"--state", "pin", "--pin", "1234",
                                           "--sms", allowed + ":STATUS PROG=MESS AKTIV=1 PRJNR=5 PRJVERS=2",
                                           "--sms", allowed + ":OSTRELCTL PROG=MESS AUTOSTART=1"}));
    fuzz::WriteSeed(folder, "ready", Record({"--state", "ready", "--loop", "+491709999",
                                             "--sms", "+4930555:Hallo\nzweite Zeile",
                                             "--sms", allowed + ":V1=3;V2=?"}));
    fuzz::WriteSeed(folder, "puk", Record({"--state", "puk"}));
    fuzz::WriteSeed(folder, "query", Record({"--fail-cpin-query"}));
    fuzz::WriteSeed(folder, "wrongpin", Record({"--state", "pin", "--pin", "9999"}));
}
