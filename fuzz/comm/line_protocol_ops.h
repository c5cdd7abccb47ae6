#pragma once
// The receive paths of the line protocol in one run, in the order the
// seed writer's sender serves them: texts, a block, values sent twice and
// with echo, a real, a file received by fast blocks, and the three ways of
// sending a file (what they read is the receiver's answers). What must
// hold whatever the peer sends is checked; a breach aborts.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "comm/protocol/line_protocol.h"
#include "support/fuzz_support.h"

namespace valdoran::fuzz {

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// The file the host sends (three blocks and a bit) and the one a receive
// must leave alone when it fails.
inline std::string LineSendFile() {
    std::string bytes;
    for (int i = 0; i < 3 * int(kFileBlock) + 17; ++i) bytes += char((i * 7 + 3) % 251);
    return bytes;
}
inline const std::string kLineOldFile = "the file as it was before the transfer";

inline void RunLineProtocolReceives() {
    TComError code = ceOk;
    std::string text;
    ReceiveString(text, code);
    Require(text.size() <= 255);
    code = ceOk;
    LineModes().receiveEcho = true;
    ReceiveStringNoEcho(text, code);
    Require(!LineModes().receiveEcho && text.size() <= 255);

    code = ceOk;
    std::uint8_t block[32] = {};
    std::size_t count = 0;
    ReceiveBlock(sizeof block, count, block, code);
    Require(count <= sizeof block);

    code = ceOk;
    std::uint8_t b = 0;
    ReceiveByteTwice(b, code);
    code = ceOk;
    std::uint16_t w = 0;
    ReceiveWordTwice(w, code);
    code = ceOk;
    std::int32_t l = 0;
    ReceiveLongTwice(l, code);
    code = ceOk;
    ReceiveWordEcho(w, code);
    code = ceOk;
    TReal6 r;
    ReceiveReal(r, code);

    const std::string target = ScratchPath("received.bin");
    {
        std::ofstream(target, std::ios::binary | std::ios::trunc) << kLineOldFile;
    }
    TFileBlockBuffer buffer{};
    std::uint32_t total = 0;
    code = ceOk;
    ReceiveFileFast(target, buffer, total, code);
    const std::string after = FileBytes(target);
    if (code != ceOk)
        Require(after == kLineOldFile);
    else
        Require(after.size() == total);

    const std::string source = ScratchPath("send.bin");
    {
        std::ofstream(source, std::ios::binary | std::ios::trunc) << LineSendFile();
    }
    code = ceOk;
    SendFileFast(source, buffer, code);
    code = ceOk;
    SendFileHandshake(1000, source, false, code);
    std::uint16_t repeats = 0, blocks = 0, at = 0;
    code = ceOk;
    SendFileSafe(source, buffer, repeats, code, blocks, at);
    Require(at <= blocks + 1);
    ResetLineModes();
}

}  // namespace valdoran::fuzz
