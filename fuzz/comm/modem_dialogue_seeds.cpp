// The replies of the tests' modem simulator (our code is its only writer)
// on its terminal, as the program reads them in the target's run: a call
// that connects, a busy number, one nobody answers, and a ring.

#include <string>
#include <vector>

#include "comm/modem_dialogue_ops.h"
#include "comm/recorded_line.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

std::string Record(const std::vector<std::string>& args) {
    return fuzz::RecordWithSimulator("comm_modem_sim", args, 100, [] {
        ModemTiming().percent = 2;  // the escape's guard times, shortened as the simulator's are
        fuzz::RunModemDialogue(1500);
    });
}

}  // namespace

VALDORAN_FUZZ_SEEDS(modem_dialogue) {
    fuzz::WriteSeed(folder, "connect", Record({"--guard", "40"}));
    fuzz::WriteSeed(folder, "busy", Record({"--guard", "40", "--busy", "5551234"}));
    fuzz::WriteSeed(folder, "silent", Record({"--guard", "40", "--silent", "5551234"}));
    fuzz::WriteSeed(folder, "ring", Record({"--guard", "40", "--ring-after", "300", "--caller", "0301234"}));
}
