// The scripted slave of the transfer tests as a program, for walks of the
// window program: it serves the far end of a paced wire (the path given)
// with the uploads, file checks, status and records, until terminated.
// Usage: transfer_slave TERMINAL [ROWS]
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"

namespace {
volatile sig_atomic_t stop = 0;
void OnTerm(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    signal(SIGTERM, OnTerm);
    valdoran::test::LinePeer line(argv[1]);
    valdoran::test::ScriptedSlave slave(line);
    const int rows = argc > 2 ? std::atoi(argv[2]) : 0;
    for (int i = 0; i < rows; ++i) {
        std::vector<std::uint8_t> row;
        for (int c = 0; c < slave.columns + 1; ++c) {
            const valdoran::TReal6 v = valdoran::TReal6::From(valdoran::Extended(i * 10 + c));
            std::uint8_t b[6];
            std::memcpy(b, &v, 6);
            row.insert(row.end(), b, b + 6);
        }
        slave.rows.push_back(row);
    }
    slave.Start();
    while (!stop) pause();
    slave.Stop();
    return 0;
}
