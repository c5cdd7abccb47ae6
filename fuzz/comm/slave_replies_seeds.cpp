// The replies of the scripted slave of the tests (our code is its only
// writer) on a pseudo terminal, as the master reads them in the target's
// run: once with an empty store, once with files and records in it.

#include <pty.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "comm/recorded_line.h"
#include "comm/slave_replies_ops.h"
#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

std::string Record(int rows, int loaded, bool files) {
    int master = -1, slave = -1;
    char name[256];
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("no terminal");
    test::LinePeer peer(name);
    ::close(slave);
    test::ScriptedSlave scripted(peer);
    scripted.loaded = loaded;
    for (int i = 0; i < rows; ++i) {
        std::vector<std::uint8_t> row;
        for (int c = 0; c < scripted.columns + 1; ++c) {
            const TReal6 v = TReal6::From(Extended(i * 10 + c));
            std::uint8_t b[6];
            std::memcpy(b, &v, 6);
            row.insert(row.end(), b, b + 6);
        }
        scripted.rows.push_back(row);
    }
    if (files) scripted.files["C:\\OSTREL\\UP1.BIN"] = {1, 2, 3, 4, 5};
    scripted.Start();
    std::string seed;
    {
        fuzz::RecordedLine line([master] { return fuzz::MakeFdDevice(::dup(master)); }, 100);
        fuzz::RunSlaveReplies();
        seed = line.Seed();
    }
    scripted.Stop();
    ::close(master);
    return seed;
}

}  // namespace

VALDORAN_FUZZ_SEEDS(slave_replies) {
    fuzz::WriteSeed(folder, "empty", Record(0, 0, false));
    fuzz::WriteSeed(folder, "records", Record(12, 1, true));
}
