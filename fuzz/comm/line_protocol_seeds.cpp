// The line protocol's units as our own sender puts them on the line: a
// child process sends texts, a block, values sent twice and with echo, a
// real and a file, and receives the host's file, while the host runs the
// target's receive paths and keeps what it read.

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "comm/line_protocol_ops.h"
#include "comm/recorded_line.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

struct TSenderCase {
    const char* label;
    std::string first, second;
    int fileSize;
};

void RunSender(const TSenderCase& c, const std::string& file) {
    TComError code = ceOk;
    SendString(c.first, code);
    SendString(c.second, code);
    std::uint8_t block[32];
    for (int i = 0; i < 32; ++i) block[i] = std::uint8_t(i * 9);
    SendBytes(sizeof block, block, code);
    SendByte(7, code);
    SendByte(7, code);
    SendWordTwice(4711, code);
    SendLongTwice(-123456, code);
    SendWordEcho(513, code);
    SendReal(TReal6::From(Extended(3.25)), code);
    TFileBlockBuffer buffer{};
    code = ceOk;
    SendFileFast(file, buffer, code);
    std::uint32_t total = 0;
    code = ceOk;
    ReceiveFileFast(fuzz::ScratchPath("child-received.bin"), buffer, total, code);
}

std::string Record(const TSenderCase& c) {
    const std::string file = fuzz::ScratchPath("child-send.bin");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < c.fileSize; ++i) out.put(char((i * 13 + 1) % 256));
    }
    // a peer that ended early is an error of the seed, not a signal
    ::signal(SIGPIPE, SIG_IGN);
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) throw std::runtime_error("no socket pair");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no child process");
    if (child == 0) {
        ::close(pair[0]);
        try {
            fuzz::RecordedLine line([fd = pair[1]] { return fuzz::MakeFdDevice(fd); }, 100);
            RunSender(c, file);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sender: %s\n", e.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pair[1]);
    std::string seed;
    {
        fuzz::RecordedLine line([fd = pair[0]] { return fuzz::MakeFdDevice(fd); }, 100);
        fuzz::RunLineProtocolReceives();
        seed = line.Seed();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the sender failed");
    return seed;
}

}  // namespace

VALDORAN_FUZZ_SEEDS(line_protocol) {
    const TSenderCase cases[] = {
        {"short", "Projekt 1", "C:\\OSTREL\\PRJ\\TEST.PRJ", 2500},
        {"empty", "", "", 0},
        {"long", std::string(255, 'x'), std::string(300, 'y'), 1000},
        {"block", "A", "B", 999},
    };
    for (const TSenderCase& c : cases) fuzz::WriteSeed(folder, c.label, Record(c));
}
